// The wildcard matcher against a plain reading of its rules, and the nick
// table searches with arbitrary patterns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "irc/IrcSocket.h"
#include "irc/Wildcard.h"
#include "irc/WildcardReference.h"

namespace {

class TableSocket : public IrcSocket {
public:
  TableSocket() : IrcSocket(NULL, NULL, 0, "CP1252", "") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool wordStart = data[0] & 1;
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t cut = rest.find('\n');
  const std::string pattern = rest.substr(0, cut);
  const std::string text = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
  if (pattern.size() > 200 || text.size() > 400) return 0;

  const bool got = wildcardFind(pattern.data(), (FXint)pattern.size(), text.data(),
                                (FXint)text.size(), wordStart);
  if (got != WildcardReference::find(pattern, text, wordStart)) abort();
  // Without '*' and with a non-word byte at both ends, a pattern is found
  // exactly where it occurs literally.
  if (!pattern.empty() && pattern.find('*') == std::string::npos &&
      WildcardReference::literalEdge(pattern[0]) &&
      WildcardReference::literalEdge(pattern[pattern.size() - 1]) &&
      got != (text.find(pattern) != std::string::npos))
    abort();

  // The same pieces as a ban mask and an ignore entry.
  TableSocket socket;
  socket.clearTargets();
  socket.addNick(FXString(text.data(), (FXint)text.size()), "user", "", "host.example", FALSE);
  socket.addNick("plain", "~u", "", "2001:db8::1", TRUE);
  FXString mask(pattern.data(), (FXint)pattern.size());
  socket.getNicksMatchingMask(mask);
  FXArray<IgnoreUser> list;
  list.append(IgnoreUser(mask.before('!'), mask.after('!'), "all"));
  socket.setIgnoreList(list);
  socket.isUserIgnored(FXString(text.data(), (FXint)text.size()), "#chan");
  socket.removeNick("plain");
  socket.renameNick(FXString(text.data(), (FXint)text.size()), "plain");
  if (text != "plain" && text.find('\0') == std::string::npos &&
      socket.getNickInfo("plain").user != "user")
    abort();
  return 0;
}
