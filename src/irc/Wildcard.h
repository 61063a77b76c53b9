#ifndef VOMEL_WILDCARD_H
#define VOMEL_WILDCARD_H

#include <fx.h>

// Word-anchored wildcard search used by the ignore test and the ban-mask search.
// A '*' in the pattern matches a run (possibly empty) of word characters
// [A-Za-z0-9_]; every other character stands for itself (case-sensitive).
// The pattern may be found anywhere in the text, but a match must end at a word
// end (a word character followed by a non-word character or the end of the text)
// and, when wordStart is set, also begin at a word start.
// Runs in O(len(pattern) * len(text)) time, with no backtracking.
bool wildcardFind(const FXchar* pattern, FXint patternLength,
                  const FXchar* text, FXint textLength, bool wordStart);

inline bool wildcardFind(const FXString& pattern, const FXString& text, bool wordStart) {
  return wildcardFind(pattern.text(), pattern.length(), text.text(), text.length(), wordStart);
}

// True for the word characters of the matcher: ASCII letters, digits and '_'.
inline bool wildcardIsWord(FXuchar c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

#endif
