#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "irc/Wildcard.h"
#include "irc/WildcardReference.h"

namespace {

struct WildcardCase {
  const char* pattern;
  const char* text;
  bool wordStart;
  bool expected;
};

const WildcardCase kCases[] = {
    // Whole-word nick patterns.
    {"bob", "bob", true, true},
    {"bob", "bob-away", true, true},
    {"bob", "bobby", true, false},
    {"bob", "Bob", true, false},
    {"bob", "x-bob", true, true},
    {"bob", "xbob", true, false},
    {"b*", "bob", true, true},
    {"b*", "b", true, true},
    {"b*", "xbob", true, false},
    {"a*b", "axxb", true, true},
    {"a*b", "ab", true, true},
    {"a*b", "axxbx", true, false},
    {"a*c", "a-c", true, false},
    {"a*", "a-b", true, true},
    {"**", "x", true, true},
    // A lone star needs at least one word character.
    {"*", "abc", true, true},
    {"*", "~x", true, true},
    {"*", "~", true, false},
    {"*", "", true, false},
    // Characters special to regular expressions are plain characters here.
    {"a|b", "a|b", true, true},
    {"a|b", "a", true, false},
    {"a|b", "b", true, false},
    {"a.c", "abc", true, false},
    {"a.c", "a.c", true, true},
    {"x\\y", "x\\y", true, true},
    {"n^k", "n^k", true, true},
    {"a{2}", "aa", true, false},
    {"a[b]c", "a[b]c", true, true},
    {"a[b]c", "abc", true, false},
    {"a+", "aaa", true, false},
    {"(a)", "a", true, false},
    {"a?", "a", true, false},
    // A pattern edge that is not a word character matches literally there,
    // with no word edge: nicks such as [Bob], ^x^ and |away|.
    {"[x]", "[x]", true, true},
    {"x]", "x]", false, true},
    {"[Bob]", "[Bob]", true, true},
    {"[Bob]", "Bob", true, false},
    {"[Bob]", "[Bobby]", true, false},
    {"[Bob]", "x[Bob]", true, true},
    {"[Bob]", "[Bob]_", true, true},
    {"[Bob]", "[bob]", true, false},
    {"^x^", "^x^", true, true},
    {"^x^", "x", true, false},
    {"^x^", "^xx^", true, false},
    {"|away|", "|away|", true, true},
    {"|away|", "away", true, false},
    {"{a}", "{a}", true, true},
    {"\\x", "\\x", true, true},
    {"\\x", "\\xy", true, false},
    {"`x`", "`x`", true, true},
    {"`x`", "`x", true, false},
    // The other edge keeps its word anchor.
    {"[a", "[ab", true, false},
    {"[a", "[a-b", true, true},
    {"a]", "ba]", true, false},
    {"a]", "b-a]", true, true},
    // A '*' at the edge is no literal: its word anchor stays.
    {"[*", "[", true, false},
    {"[*", "[ab", true, true},
    {"*]", "]", true, false},
    // Empty pattern: never at a word start, otherwise any word end.
    {"", "bob", true, false},
    {"", "#x", false, true},
    {"", "##", false, false},
    {"", "", false, false},
    // Channel patterns: no word-start anchor.
    {"#a", "#a", false, true},
    {"#a", "#a-x", false, true},
    {"#a", "#ab", false, false},
    {"#a", "x#a", false, true},
    {"#*", "#chan", false, true},
    {"ALL", "all", false, false},
    // User part of a ban mask: a leading '~' can match.
    {"~*", "~user", false, true},
    {"~*", "user", false, false},
    // Host parts, IPv6 included.
    {"2001:db8::1", "2001:db8::1", true, true},
    {"2001:db8:*", "2001:db8:1", true, true},
    {"2001:db8:*", "2001:db8::", true, false},
    {"*.example.com", "host.example.com", true, true},
    {"*.example.com", "host.example.community", true, false},
    // Non-ASCII bytes are not word characters.
    {"caf*", "caf\xc3\xa9", true, true},
    // ... so a pattern edge made of one matches literally.
    {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", true, true},
    {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t", true, false},
};

TEST(Wildcard, TableOfCases) {
  for (const WildcardCase& c : kCases) {
    EXPECT_EQ(c.expected, wildcardFind(FXString(c.pattern), FXString(c.text), c.wordStart))
        << "pattern '" << c.pattern << "' text '" << c.text << "' wordStart " << c.wordStart;
  }
}

// Random short patterns and texts over a small alphabet, against the reference.
TEST(Wildcard, AgreesWithReference) {
  std::mt19937 random(11);
  const std::string patternChars = "ab_-*.|";
  const std::string textChars = "ab_-.|";
  for (int round = 0; round < 20000; ++round) {
    std::string pattern, text;
    for (int i = (int)(random() % 9); i > 0; --i)
      pattern += patternChars[random() % patternChars.size()];
    for (int i = (int)(random() % 13); i > 0; --i) text += textChars[random() % textChars.size()];
    const bool wordStart = random() % 2;
    ASSERT_EQ(WildcardReference::find(pattern, text, wordStart),
              wildcardFind(pattern.c_str(), (FXint)pattern.size(), text.c_str(), (FXint)text.size(),
                           wordStart))
        << "pattern '" << pattern << "' text '" << text << "' wordStart " << wordStart;
    // The prepared form, with its shortcuts, finds the same.
    const WildcardPattern prepared(pattern.c_str(), (FXint)pattern.size(), wordStart);
    ASSERT_EQ(WildcardReference::find(pattern, text, wordStart),
              prepared.find(text.c_str(), (FXint)text.size()))
        << "prepared pattern '" << pattern << "' text '" << text << "' wordStart " << wordStart;
  }
}

TEST(Wildcard, LongPatternUsesHeapStates) {
  std::string pattern(300, 'a');
  std::string text = "x-" + pattern + "-y";
  EXPECT_TRUE(
      wildcardFind(pattern.c_str(), (FXint)pattern.size(), text.c_str(), (FXint)text.size(), true));
  pattern += "b";
  EXPECT_FALSE(
      wildcardFind(pattern.c_str(), (FXint)pattern.size(), text.c_str(), (FXint)text.size(), true));
}

// Sanitizer builds run several times slower; a backtracking matcher would
// still take far longer than either bound.
#if defined(__SANITIZE_ADDRESS__)
const double kPathologicalBoundMs = 20.0;
#else
const double kPathologicalBoundMs = 1.0;
#endif

// A mask built to make a backtracking matcher explode.
TEST(Wildcard, PathologicalMaskIsFast) {
  std::string mask;
  for (int i = 0; i < 60; ++i) mask += "*a";
  mask += "*b";
  std::string host(63, 'a');  // the longest host name
  double best = 1e9;
  bool result = true;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    result = wildcardFind(mask.c_str(), (FXint)mask.size(), host.c_str(), (FXint)host.size(), true);
    auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
  }
  EXPECT_FALSE(result);
  EXPECT_LT(best, kPathologicalBoundMs) << "milliseconds";
  host += "b";
  EXPECT_TRUE(
      wildcardFind(mask.c_str(), (FXint)mask.size(), host.c_str(), (FXint)host.size(), true));
}

}  // namespace
