#include "irc/IrcWords.h"

#include <cstring>

namespace ircwords {

FXString param(const FXString& text, FXint n, FXbool toEnd, FXchar separator) {
  const FXchar* s = text.text();
  const FXint len = text.length();
  if (n < 1) n = 1;
  if (toEnd) {
    // After the (n-1)-th separator.
    FXint pos = 0;
    for (FXint k = 1; k < n; k++) {
      const FXchar* hit = (const FXchar*)memchr(s + pos, separator, len - pos);
      if (!hit) return FXString();
      pos = (FXint)(hit - s) + 1;
    }
    return FXString(s + pos, len - pos);
  }
  // The n-th word; the last word when there are fewer.
  FXint start = 0;
  for (FXint k = 1; k < n; k++) {
    const FXchar* hit = (const FXchar*)memchr(s + start, separator, len - start);
    if (!hit) break;
    start = (FXint)(hit - s) + 1;
  }
  const FXchar* hit = (const FXchar*)memchr(s + start, separator, len - start);
  FXint stop = hit ? (FXint)(hit - s) : len;
  return FXString(s + start, stop - start);
}

FXbool isChannel(const FXString& name) {
  if (name.empty()) return FALSE;
  FXchar c = name[0];
  return c == '#' || c == '&' || c == '+' || c == '!';
}

}  // namespace ircwords
