// Parameter forms of a server line, shared by the command and CTCP handlers.
#ifndef VOMEL_IRCPARAMS_H
#define VOMEL_IRCPARAMS_H

#include <fx.h>

namespace ircparams {

// The last parameter of a parameter text: after a leading ":" or after the
// first " :" (the trailing form); a text with neither is a bare word and
// is taken whole, ":" inside a word included.
inline FXString trailing(const FXString& text) {
  if (text.length() > 0 && text[0] == ':') return text.mid(1, text.length() - 1);
  const FXint at = text.find(" :");
  if (at >= 0) return text.mid(at + 2, text.length() - at - 2);
  return text;
}

// Drops one leading ":".
inline FXString withoutColon(const FXString& text) {
  if (text.length() > 0 && text[0] == ':') return text.mid(1, text.length() - 1);
  return text;
}

// Words of a parameter text with the ":" of its trailing parameter dropped,
// wherever that parameter stands: "bob :carol" gives "bob carol".
inline FXString wordsWithoutColon(const FXString& text) {
  if (text.length() > 0 && text[0] == ':') return text.mid(1, text.length() - 1);
  const FXint at = text.find(" :");
  if (at < 0) return text;
  return text.left(at + 1) + text.mid(at + 2, text.length() - at - 2);
}

}  // namespace ircparams

#endif
