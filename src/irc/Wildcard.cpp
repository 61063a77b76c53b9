#include "irc/Wildcard.h"

#include <cstring>
#include <vector>

namespace {

// Pattern without '*': compare at each possible start.
bool findLiteral(const FXuchar* p, FXint n, const FXuchar* t, FXint textLength, bool wordStart,
                 bool wordEnd) {
  for (FXint i = 0; i + n <= textLength; ++i) {
    if (t[i] != p[0]) continue;
    if (wordStart && i > 0 && wildcardIsWord(t[i - 1])) continue;
    if (memcmp(t + i, p, (size_t)n) != 0) continue;
    if (wordEnd && i + n < textLength && wildcardIsWord(t[i + n])) continue;
    return true;
  }
  return false;
}

bool contains(const FXuchar* t, FXint textLength, const FXuchar* p, FXint n) {
  for (FXint i = 0; i + n <= textLength; ++i)
    if (t[i] == p[0] && memcmp(t + i, p, (size_t)n) == 0) return true;
  return false;
}

// The pattern is a chain of states 0..n (n = pattern length): state k waits for
// pattern[k]; a '*' state loops on word characters and may also be skipped.
// The set of live states is simulated over the text, so every text position is
// visited once per state at most.
bool findStates(const FXuchar* p, FXint n, const FXuchar* t, FXint textLength, bool wordStart,
                bool wordEnd) {
  // Live state lists for the current and the next position, with a stamp per
  // state so that each state enters a list once per position.
  FXint smallBuffer[3 * 64];
  std::vector<FXint> bigBuffer;
  FXint* buffer = smallBuffer;
  if (n + 1 > 64) {
    bigBuffer.resize(3 * (size_t)(n + 1));
    buffer = bigBuffer.data();
  }
  FXint* cur = buffer;
  FXint* next = buffer + (n + 1);
  FXint* stamp = buffer + 2 * (n + 1);
  for (FXint k = 0; k <= n; ++k) stamp[k] = -1;
  FXint curCount = 0;

  for (FXint i = 0; i <= textLength; ++i) {
    const bool prevWord = i > 0 && wildcardIsWord(t[i - 1]);
    const bool nextWord = i < textLength && wildcardIsWord(t[i]);

    // A match may start here.
    if (!wordStart || (!prevWord && nextWord)) {
      if (stamp[0] != i) {
        stamp[0] = i;
        cur[curCount++] = 0;
      }
    }
    // Skip over '*' states (they may match nothing).
    for (FXint j = 0; j < curCount; ++j) {
      FXint s = cur[j];
      while (s < n && p[s] == '*') {
        ++s;
        if (stamp[s] == i) break;
        stamp[s] = i;
        cur[curCount++] = s;
      }
    }
    if (curCount == 0) continue;
    // Accept, at a word end where the pattern asks for one.
    if (stamp[n] == i && (!wordEnd || (prevWord && !nextWord))) return true;
    if (i == textLength) break;

    const FXuchar c = t[i];
    const bool word = wildcardIsWord(c);
    FXint nextCount = 0;
    for (FXint j = 0; j < curCount; ++j) {
      const FXint s = cur[j];
      if (s >= n) continue;
      FXint to;
      if (p[s] == '*') {
        if (!word) continue;
        to = s;
      } else {
        if (p[s] != c) continue;
        to = s + 1;
      }
      if (stamp[to] != i + 1) {
        stamp[to] = i + 1;
        next[nextCount++] = to;
      }
    }
    FXint* swap = cur;
    cur = next;
    next = swap;
    curCount = nextCount;
  }
  return false;
}

// A pattern end that is a literal non-word character marks the edge of the
// match itself: the word anchor on that side is dropped.
bool literalEdge(FXuchar c) {
  return c != '*' && !wildcardIsWord(c);
}

// Counts what the quick checks need and settles the anchors.
void prepare(const FXuchar* p, FXint n, bool* wordStart, bool* wordEnd, FXint* literals,
             FXint* firstStar) {
  *literals = 0;
  *firstStar = -1;
  *wordEnd = true;
  if (n == 0) return;
  if (literalEdge(p[0])) *wordStart = false;
  if (literalEdge(p[n - 1])) *wordEnd = false;
  for (FXint k = 0; k < n; ++k) {
    if (p[k] != '*')
      ++*literals;
    else if (*firstStar < 0)
      *firstStar = k;
  }
}

bool findPrepared(const FXuchar* p, FXint n, FXint literals, FXint firstStar, const FXuchar* t,
                  FXint textLength, bool wordStart, bool wordEnd) {
  if (literals > textLength) return false;
  if (n > 0 && firstStar < 0) return findLiteral(p, n, t, textLength, wordStart, wordEnd);
  // The text before the first '*' must occur somewhere.
  if (firstStar > 0 && !contains(t, textLength, p, firstStar)) return false;
  return findStates(p, n, t, textLength, wordStart, wordEnd);
}

}  // namespace

bool wildcardFind(const FXchar* pattern, FXint patternLength, const FXchar* text, FXint textLength,
                  bool wordStart) {
  if (patternLength < 0 || textLength < 0) return false;
  const FXuchar* p = reinterpret_cast<const FXuchar*>(pattern);
  FXint literals, firstStar;
  bool wordEnd;
  prepare(p, patternLength, &wordStart, &wordEnd, &literals, &firstStar);
  return findPrepared(p, patternLength, literals, firstStar, reinterpret_cast<const FXuchar*>(text),
                      textLength, wordStart, wordEnd);
}

WildcardPattern::WildcardPattern(const FXchar* text, FXint length, bool anchored)
    : pattern(text, length < 0 ? 0 : (size_t)length),
      literals(0),
      firstStar(-1),
      never(false),
      wordStart(anchored),
      wordEnd(true),
      onlyStars(false) {
  prepare(reinterpret_cast<const FXuchar*>(pattern.data()), (FXint)pattern.size(), &wordStart,
          &wordEnd, &literals, &firstStar);
  onlyStars = !pattern.empty() && literals == 0;
}

bool WildcardPattern::find(const FXchar* text, FXint length) const {
  if (never || length < 0) return false;
  // Stars alone match a whole word, from its start to its end: any word
  // character will do. Ban masks are mostly made of such parts.
  if (onlyStars) {
    for (FXint i = 0; i < length; ++i)
      if (wildcardIsWord((FXuchar)text[i])) return true;
    return false;
  }
  return findPrepared(reinterpret_cast<const FXuchar*>(pattern.data()), (FXint)pattern.size(),
                      literals, firstStar, reinterpret_cast<const FXuchar*>(text), length,
                      wordStart, wordEnd);
}
