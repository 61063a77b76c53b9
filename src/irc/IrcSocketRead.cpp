#include "irc/IrcSocket.h"

#include <FX885910Codec.h>
#include <FX885911Codec.h>
#include <FX885913Codec.h>
#include <FX885914Codec.h>
#include <FX885915Codec.h>
#include <FX885916Codec.h>
#include <FX88591Codec.h>
#include <FX88592Codec.h>
#include <FX88593Codec.h>
#include <FX88594Codec.h>
#include <FX88595Codec.h>
#include <FX88596Codec.h>
#include <FX88597Codec.h>
#include <FX88598Codec.h>
#include <FX88599Codec.h>
#include <FXCP1250Codec.h>
#include <FXCP1251Codec.h>
#include <FXCP1252Codec.h>
#include <FXCP1253Codec.h>
#include <FXCP1254Codec.h>
#include <FXCP1255Codec.h>
#include <FXCP1256Codec.h>
#include <FXCP1257Codec.h>
#include <FXCP1258Codec.h>
#include <FXCP437Codec.h>
#include <FXCP850Codec.h>
#include <FXCP852Codec.h>
#include <FXCP855Codec.h>
#include <FXCP856Codec.h>
#include <FXCP857Codec.h>
#include <FXCP860Codec.h>
#include <FXCP861Codec.h>
#include <FXCP862Codec.h>
#include <FXCP863Codec.h>
#include <FXCP864Codec.h>
#include <FXCP865Codec.h>
#include <FXCP866Codec.h>
#include <FXCP869Codec.h>
#include <FXCP874Codec.h>
#include <FXKOI8RCodec.h>
#include <cstring>

#include "platform/Gettext.h"

namespace {

// Longest line kept; the rest of a longer line is dropped up to its line feed.
const size_t MAX_LINE = 65536;

// Gives every codec class a plain function of one signature, so the table below can hold pointers
// to them. The caller owns the new object.
template <class C>
FXTextCodec* makeCodec() {
  return new C;
}

struct CodecEntry {
  const char* name;
  FXTextCodec* (*make)();
};

const CodecEntry codecs[] = {
    {"885910", makeCodec<FX885910Codec>}, {"885911", makeCodec<FX885911Codec>},
    {"885913", makeCodec<FX885913Codec>}, {"885914", makeCodec<FX885914Codec>},
    {"885915", makeCodec<FX885915Codec>}, {"885916", makeCodec<FX885916Codec>},
    {"88591", makeCodec<FX88591Codec>},   {"88592", makeCodec<FX88592Codec>},
    {"88593", makeCodec<FX88593Codec>},   {"88594", makeCodec<FX88594Codec>},
    {"88595", makeCodec<FX88595Codec>},   {"88596", makeCodec<FX88596Codec>},
    {"88597", makeCodec<FX88597Codec>},   {"88598", makeCodec<FX88598Codec>},
    {"88599", makeCodec<FX88599Codec>},   {"CP1250", makeCodec<FXCP1250Codec>},
    {"CP1251", makeCodec<FXCP1251Codec>}, {"CP1252", makeCodec<FXCP1252Codec>},
    {"CP1253", makeCodec<FXCP1253Codec>}, {"CP1254", makeCodec<FXCP1254Codec>},
    {"CP1255", makeCodec<FXCP1255Codec>}, {"CP1256", makeCodec<FXCP1256Codec>},
    {"CP1257", makeCodec<FXCP1257Codec>}, {"CP1258", makeCodec<FXCP1258Codec>},
    {"CP437", makeCodec<FXCP437Codec>},   {"CP850", makeCodec<FXCP850Codec>},
    {"CP852", makeCodec<FXCP852Codec>},   {"CP855", makeCodec<FXCP855Codec>},
    {"CP856", makeCodec<FXCP856Codec>},   {"CP857", makeCodec<FXCP857Codec>},
    {"CP860", makeCodec<FXCP860Codec>},   {"CP861", makeCodec<FXCP861Codec>},
    {"CP862", makeCodec<FXCP862Codec>},   {"CP863", makeCodec<FXCP863Codec>},
    {"CP864", makeCodec<FXCP864Codec>},   {"CP865", makeCodec<FXCP865Codec>},
    {"CP866", makeCodec<FXCP866Codec>},   {"CP869", makeCodec<FXCP869Codec>},
    {"CP874", makeCodec<FXCP874Codec>},   {"KOI8R", makeCodec<FXKOI8RCodec>},
};

// Length of the valid UTF-8 sequence at s (at most n bytes), 0 when malformed or cut short.
// Rejects overlong forms, surrogates and code points above U+10FFFF.
inline size_t utf8SequenceLength(const unsigned char* s, size_t n) {
  unsigned char c = s[0];
  if (c < 0x80) return 1;
  if (c < 0xC2) return 0;
  if (c < 0xE0) {
    if (n < 2 || (s[1] & 0xC0) != 0x80) return 0;
    return 2;
  }
  if (c < 0xF0) {
    if (n < 3 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80) return 0;
    if (c == 0xE0 && s[1] < 0xA0) return 0;
    if (c == 0xED && s[1] > 0x9F) return 0;
    return 3;
  }
  if (c < 0xF5) {
    if (n < 4 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80 || (s[3] & 0xC0) != 0x80) return 0;
    if (c == 0xF0 && s[1] < 0x90) return 0;
    if (c == 0xF4 && s[1] > 0x8F) return 0;
    return 4;
  }
  return 0;
}

bool validUtf8(const unsigned char* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    // Plain ASCII runs, eight bytes at a time.
    while (i + 8 <= n) {
      unsigned long long w;
      // memcpy works at any alignment of s + i. The mask tests the top bit of each byte, so byte
      // order does not matter.
      memcpy(&w, s + i, 8);
      if (w & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    if (s[i] < 0x80) {
      i++;
      continue;
    }
    size_t k = utf8SequenceLength(s + i, n - i);
    if (!k) return false;
    i += k;
  }
  return true;
}

// Drops an incomplete UTF-8 sequence at the end of a cut-off line.
void trimIncompleteTail(std::string& s) {
  // Three steps back are enough, as a cut-off sequence has at most three bytes. With the tail E2
  // 82, back = 2 finds E2, which needs 3 bytes, so both go; a complete E2 82 AC is found at back =
  // 3 and stays.
  size_t n = s.size();
  for (size_t back = 1; back <= 3 && back <= n; back++) {
    unsigned char c = (unsigned char)s[n - back];
    if ((c & 0xC0) == 0x80) continue;  // continuation byte, look further back
    if (c >= 0xC0) {
      size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (need > back) s.resize(n - back);
    }
    return;
  }
}

}  // namespace

void IrcSocket::readData() {
  FXchar buffer[1024];
  long count = vomelnet::receiveSome(socketHandle, buffer, 1023);
  // The two special results are sorted out before the general negative test, so neither can be
  // reported as a read error.
  if (count == vomelnet::RECV_AGAIN) return;
  if (count == vomelnet::RECV_CLOSED) {
    disconnect();
    return;
  }
  if (count < 0) {
    sendEvent(IRC_ERROR, FXStringFormat(_("Error in reading data from %s"), serverName.text()));
    return;
  }
  // The read asks for 1023 bytes at most, which leaves room for this terminator.
  buffer[count] = '\0';
  receiveBytes(buffer, (FXint)count);
}

// Cuts the received bytes into lines; each complete line is decoded on its own and parsed.
// NUL bytes are dropped, the bytes after the last line feed wait for the next read.
void IrcSocket::receiveBytes(const FXchar* data, FXint length) {
  if (!data || length <= 0) return;
  const FXchar* p = data;
  const FXchar* end = data + length;
  while (p < end) {
    const FXchar* lf = (const FXchar*)memchr(p, '\n', end - p);
    const FXchar* stop = lf ? lf : end;
    const FXchar* nul = (const FXchar*)memchr(p, '\0', stop - p);
    // The short way is open only when nothing is carried over and nothing must be dropped. With
    // "PING :a\r\nNOT" the first line is parsed from here, while "NOT" goes to receiveRest below.
    if (lf && receiveRest.empty() && !receiveDiscarding && !nul && (size_t)(stop - p) <= MAX_LINE) {
      // Whole line inside this read: no copy needed.
      size_t n = stop - p;
      const FXchar* cr = (const FXchar*)memchr(p, '\r', n);
      // The line ends at its first CR, wherever that is: "ab\rcd\r\n" gives "ab". The longer way
      // below does the same.
      if (cr) n = cr - p;
      FXString line;
      if (isUtf8(p, (FXint)n)) {
        line.assign(p, (FXint)n);
      } else {
        // convertToUtf8 needs a NUL-terminated string, but the bytes at p run on into the next
        // line.
        std::string copy(p, n);
        line = convertToUtf8(copy.c_str());
      }
      parseLine(line);
      p = lf + 1;
      continue;
    }
    if (!receiveDiscarding) {
      for (const FXchar* q = p; q < stop; q++) {
        if (*q == '\0') continue;
        // NUL bytes are skipped before this test and do not count. Once set, the flag lasts over
        // later reads until the line feed comes.
        if (receiveRest.size() >= MAX_LINE) {
          receiveDiscarding = TRUE;
          break;
        }
        receiveRest.push_back(*q);
      }
    }
    if (!lf) break;
    std::string raw;
    // The swap also empties receiveRest, so the next line starts afresh.
    raw.swap(receiveRest);
    // A cut in the middle of a character would make isUtf8 fail and send the whole line through
    // the legacy codec.
    if (receiveDiscarding) trimIncompleteTail(raw);
    receiveDiscarding = FALSE;
    size_t cr = raw.find('\r');
    if (cr != std::string::npos) raw.resize(cr);
    FXString line;
    if (isUtf8(raw.data(), (FXint)raw.size()))
      line.assign(raw.data(), (FXint)raw.size());
    else
      line = convertToUtf8(raw.c_str());
    parseLine(line);
    p = lf + 1;
  }
}

// True when the bytes (up to the first NUL, at most length) are well-formed UTF-8.
// A leading byte-order mark is accepted as part of valid text, never in front of
// malformed bytes.
FXbool IrcSocket::isUtf8(const FXchar* buffer, FXint length) {
  // Empty input counts as valid, so an empty line is never converted.
  if (!buffer || length <= 0) return TRUE;
  const FXchar* nul = (const FXchar*)memchr(buffer, '\0', length);
  size_t n = nul ? (size_t)(nul - buffer) : (size_t)length;
  return validUtf8((const unsigned char*)buffer, n) ? TRUE : FALSE;
}

FXString IrcSocket::convertToUtf8(const FXchar* buffer) {
  if (!buffer) return FXString();
  FXTextCodec* codec = NULL;
  for (FXuint i = 0; i < ARRAYNUMBER(codecs); i++) {
    if (equalCStrings(encoding.text(), codecs[i].name)) {
      codec = codecs[i].make();
      break;
    }
  }
  // An unknown encoding name falls back to ISO 8859-15. The comparison is exact, so "cp1252" ends
  // here although "CP1252" is in the table.
  if (!codec) codec = new FX885915Codec;
  FXString result = codec->mb2utf(buffer);
  delete codec;
  return result;
}

// A null pointer equals nothing, not even another null.
FXbool IrcSocket::equalCStrings(const FXchar* a, const FXchar* b) {
  return (a && b && strcmp(a, b) == 0) ? TRUE : FALSE;
}
