#ifndef VOMEL_WILDCARD_H
#define VOMEL_WILDCARD_H

#include <fx.h>

#include <string>
#include <vector>

// Word-anchored wildcard search used by the ignore test and the ban-mask search.
// A '*' in the pattern matches a run (possibly empty) of word characters
// [A-Za-z0-9_]; every other character stands for itself (case-sensitive).
// The pattern may be found anywhere in the text, but a match must end at a word
// end (a word character followed by a non-word character or the end of the text)
// and, when wordStart is set, also begin at a word start. A pattern whose last
// (first) character is neither a word character nor '*' marks that edge itself:
// there the match needs no word end (start), so "[Bob]" is found in "[Bob]".
// Runs in O(len(pattern) * len(text)) time, with no backtracking.
bool wildcardFind(const FXchar* pattern, FXint patternLength, const FXchar* text, FXint textLength,
                  bool wordStart);

inline bool wildcardFind(const FXString& pattern, const FXString& text, bool wordStart) {
  return wildcardFind(pattern.text(), pattern.length(), text.text(), text.length(), wordStart);
}

// A pattern prepared once for many searches (same rules as wildcardFind).
class WildcardPattern {
public:
  WildcardPattern()
      : literals(0),
        firstStar(-1),
        never(true),
        wordStart(false),
        wordEnd(true),
        onlyStars(false) {}
  WildcardPattern(const FXchar* pattern, FXint length, bool wordStart);
  bool find(const FXchar* text, FXint length) const;
  bool find(const FXString& text) const { return find(text.text(), text.length()); }

private:
  std::string pattern;
  FXint literals;   // characters other than '*'
  FXint firstStar;  // position of the first '*', -1 when none
  bool never;       // no text can match
  bool wordStart;   // the match begins at a word start
  bool wordEnd;     // the match ends at a word end
  bool onlyStars;   // "*", "**" ...: any text with a word character matches
};

// One ignore entry with its patterns prepared.
struct WildcardIgnoreEntry {
  WildcardPattern nick;
  bool anyChannel = false;                // channel "all"
  std::vector<WildcardPattern> channels;  // any of them must be found
  bool anyServer = false;                 // server "all"
  WildcardPattern server;
};

// True for the word characters of the matcher: ASCII letters, digits and '_'.
inline bool wildcardIsWord(FXuchar c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

#endif
