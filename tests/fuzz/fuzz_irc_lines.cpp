// Arbitrary server bytes through the reader, the parser and the handlers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "irc/IrcSocket.h"

// A target that checks every text it receives is well-formed and bounded.
class FuzzTarget : public FXObject {
  FXDECLARE(FuzzTarget)
public:
  FuzzTarget() {}
  long onEvent(FXObject*, FXSelector, void* data) {
    const IrcEvent* e = static_cast<const IrcEvent*>(data);
    const FXString* params[] = {&e->param1, &e->param2, &e->param3, &e->param4};
    for (const FXString* p : params) {
      if (p->length() > 4 * 65536 + 256) abort();
      for (FXint i = 0; i < p->length(); i++) sum += (unsigned char)(*p)[i];
    }
    return 1;
  }
  unsigned long sum = 0;
};

FXDEFMAP(FuzzTarget) FuzzTargetMap[] = {
    FXMAPFUNC(SEL_COMMAND, IrcSocket::ID_SERVER, FuzzTarget::onEvent),
};
FXIMPLEMENT(FuzzTarget, FXObject, FuzzTargetMap, ARRAYNUMBER(FuzzTargetMap))

namespace {

class FuzzSocket : public IrcSocket {
public:
  FuzzSocket(FXObject* tgt, const FXString& enc) : IrcSocket(NULL, tgt, 0, enc, "#start") {}
  using IrcSocket::receiveRest;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const encodings[] = {"CP1252", "CP1251", "KOI8R", "CP437", "885915", "x"};
  FuzzTarget target;
  // The first byte picks the code page and how the input is cut into reads.
  unsigned char control = size ? data[0] : 0;
  FuzzSocket sock(&target, encodings[control % 6]);
  sock.setNickName("me");
  FXArray<IgnoreUser> list;
  list.append(IgnoreUser("bad*", "all", "all"));
  sock.setIgnoreList(list);
  const char* bytes = reinterpret_cast<const char*>(data) + (size ? 1 : 0);
  size_t left = size ? size - 1 : 0;
  size_t chunk = 1 + (control >> 3) * 37;
  while (left > 0) {
    size_t n = left < chunk ? left : chunk;
    if (n > 1023) n = 1023;
    sock.receiveBytes(bytes, (FXint)n);
    if (sock.receiveRest.size() > 65536) abort();
    bytes += n;
    left -= n;
  }
  sock.receiveBytes("\r\n", 2);
  return 0;
}
