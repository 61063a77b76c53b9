#ifndef VOMEL_TESTS_WILDCARDREFERENCE_H
#define VOMEL_TESTS_WILDCARDREFERENCE_H

#include <string>
#include <vector>

// A plain recursive reading of the wildcard rules, memoised, to check the
// matcher against: '*' is a run of [A-Za-z0-9_], other bytes are literal, the
// match ends at a word end and, with wordStart, begins at a word start.
class WildcardReference {
public:
  static bool isWord(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }

  static bool find(const std::string& pattern, const std::string& text, bool wordStart) {
    WildcardReference r(pattern, text);
    for (size_t s = 0; s <= text.size(); ++s) {
      if (wordStart && !((s == 0 || !isWord(text[s - 1])) && s < text.size() && isWord(text[s])))
        continue;
      if (r.match(0, s)) return true;
    }
    return false;
  }

private:
  WildcardReference(const std::string& p, const std::string& t)
      : p(p), t(t), memo((p.size() + 1) * (t.size() + 1), -1) {}

  bool match(size_t k, size_t i) {
    signed char& m = memo[k * (t.size() + 1) + i];
    if (m >= 0) return m;
    bool r;
    if (k == p.size())
      r = i > 0 && isWord(t[i - 1]) && (i == t.size() || !isWord(t[i]));
    else if (p[k] == '*')
      r = match(k + 1, i) || (i < t.size() && isWord(t[i]) && match(k, i + 1));
    else
      r = i < t.size() && t[i] == p[k] && match(k + 1, i + 1);
    m = r;
    return r;
  }

  const std::string& p;
  const std::string& t;
  std::vector<signed char> memo;
};

#endif
