#ifndef VOMEL_TESTS_WILDCARDREFERENCE_H
#define VOMEL_TESTS_WILDCARDREFERENCE_H

#include <string>
#include <vector>

// A plain recursive reading of the wildcard rules, memoised, to check the
// matcher against: '*' is a run of [A-Za-z0-9_], other bytes are literal, the
// match ends at a word end and, with wordStart, begins at a word start; a
// pattern edge that is a literal non-word byte needs no word edge there.
class WildcardReference {
public:
  static bool isWord(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  // A literal non-word byte at an end of the pattern.
  static bool literalEdge(unsigned char c) { return c != '*' && !isWord(c); }

  static bool find(const std::string& pattern, const std::string& text, bool wordStart) {
    WildcardReference r(pattern, text);
    if (!pattern.empty() && literalEdge(pattern[0])) wordStart = false;
    for (size_t s = 0; s <= text.size(); ++s) {
      if (wordStart && !((s == 0 || !isWord(text[s - 1])) && s < text.size() && isWord(text[s])))
        continue;
      if (r.match(0, s)) return true;
    }
    return false;
  }

private:
  WildcardReference(const std::string& p, const std::string& t)
      : p(p),
        t(t),
        wordEnd(p.empty() || !literalEdge(p[p.size() - 1])),
        memo((p.size() + 1) * (t.size() + 1), -1) {}

  bool match(size_t k, size_t i) {
    signed char& m = memo[k * (t.size() + 1) + i];
    if (m >= 0) return m;
    bool r;
    if (k == p.size())
      r = !wordEnd || (i > 0 && isWord(t[i - 1]) && (i == t.size() || !isWord(t[i])));
    else if (p[k] == '*')
      r = match(k + 1, i) || (i < t.size() && isWord(t[i]) && match(k, i + 1));
    else
      r = i < t.size() && t[i] == p[k] && match(k + 1, i + 1);
    m = r;
    return r;
  }

  const std::string& p;
  const std::string& t;
  const bool wordEnd;
  std::vector<signed char> memo;
};

#endif
