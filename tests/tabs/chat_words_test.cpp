// Word, nick and mode helpers of the tab.
#include <gtest/gtest.h>
#include "tabs/ChatWords.h"

using namespace chatwords;

namespace {

// Unlike param, word does not fall back to the last field: word("key bob", 3) is empty, so a
// caller can tell that an argument is missing.
TEST(ChatWords, WordIsEmptyWhenMissing) {
  EXPECT_STREQ(word("key bob", 1).text(), "key");
  EXPECT_STREQ(word("key bob", 2).text(), "bob");
  EXPECT_STREQ(word("key bob", 3).text(), "");
  EXPECT_STREQ(word("", 1).text(), "");
  EXPECT_STREQ(word("a  b", 2).text(), "");
  EXPECT_STREQ(word("a  b", 3).text(), "b");
}

TEST(ChatWords, FirstAndRest) {
  EXPECT_STREQ(first("bob hi there").text(), "bob");
  EXPECT_STREQ(rest("bob hi there").text(), "hi there");
  EXPECT_STREQ(first("bob").text(), "bob");
  EXPECT_STREQ(rest("bob").text(), "");
  // rest drops just the one blank that ends the first word; a second blank stays in the result.
  EXPECT_STREQ(rest("bob  x").text(), " x");
  EXPECT_STREQ(first(" x").text(), "");
}

TEST(ChatWords, CreateModes) {
  const struct {
    char sign;
    char mode;
    const char* nicks;
    const char* want;
  } cases[] = {
      {'+', 'o', "bob", "+o bob"},
      {'+', 'o', "bob tom", "+oo bob tom "},
      {'-', 'v', "a b c ", "-vvv a b c "},
      {'+', 'o', "a  b", "+ooo a  b "},  // doubled blank: an empty nick
      {'+', 'o', "", "+o "},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(createModes(c.sign, c.mode, c.nicks).text(), c.want) << c.nicks;
  }
}

TEST(ChatWords, SplitLinesAtCrAndLf) {
  const struct {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"hi", {"hi"}},
      {"", {}},
      {"hi\nQUIT :x", {"hi", "QUIT :x"}},
      {"a\r\nb\rc\n", {"a", "b", "c"}},
      {"\n\n/join #a\r\n", {"/join #a"}},
      {" ", {" "}},
  };
  for (const auto& c : cases) {
    std::vector<FXString> got = splitLines(c.text);
    ASSERT_EQ(got.size(), c.want.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_STREQ(got[i].text(), c.want[i].c_str());
  }
}

TEST(ChatWords, SplitNamesSkipsEmptyNames) {
  std::vector<FXString> got = splitNames("@alice  Bob +carol ");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_STREQ(got[0].text(), "@alice");
  EXPECT_STREQ(got[1].text(), "Bob");
  EXPECT_STREQ(got[2].text(), "+carol");
  EXPECT_TRUE(splitNames("   ").empty());
}

TEST(ChatWords, PrefixIsTheFirstCharacterOnly) {
  const struct {
    const char* name;
    NickStatus status;
    const char* bare;
  } cases[] = {
      {"*own", STATUS_OWNER, "own"},    {"!adm", STATUS_ADMIN, "adm"},
      {"@op", STATUS_OP, "op"},         {"+voice", STATUS_VOICE, "voice"},
      {"%half", STATUS_HALFOP, "half"}, {"plain", STATUS_NORMAL, "plain"},
      {"a+b", STATUS_NORMAL, "a+b"},    {"x@y", STATUS_NORMAL, "x@y"},
      {"@+both", STATUS_OP, "+both"},   {"@", STATUS_OP, ""},
      {"", STATUS_NORMAL, ""},
  };
  for (const auto& c : cases) {
    NickStatus s = STATUS_NORMAL;
    EXPECT_STREQ(bareNick(c.name, &s).text(), c.bare) << c.name;
    EXPECT_EQ(s, c.status) << c.name;
  }
  EXPECT_STREQ(prefixOf(STATUS_OP).text(), "@");
  EXPECT_STREQ(prefixOf(STATUS_NORMAL).text(), "");
}

// Flattens the steps into one string so that a whole walk is compared at once. Each step becomes
// kind, sign, letter and argument, closed by a blank: "+ko" with "key bob" gives "L+k(key)
// U+o(bob) ".
std::string describe(const std::vector<ModeStep>& steps) {
  std::string out;
  for (const ModeStep& s : steps) {
    // Indexed by the numeric value of s.kind, so the letters must stay in the order of the
    // enumerators, and a new kind needs its letter here.
    static const char kinds[] = {'U', 'B', 'T', 'L'};
    out += kinds[s.kind];
    out += s.adding ? '+' : '-';
    out += s.letter;
    out += '(';
    out += s.arg.text();
    out += ") ";
  }
  return out;
}

TEST(ChatWords, ModeWalkGivesEachModeItsOwnArgument) {
  const struct {
    const char* modes;
    const char* args;
    const char* want;
  } cases[] = {
      {"+o", "bob", "U+o(bob) "},
      {"+ko", "key bob", "L+k(key) U+o(bob) "},
      {"-k+o", "key bob", "L-k(key) U+o(bob) "},
      {"+lv", "10 bob", "L+l(10) U+v(bob) "},
      {"-lv", "bob", "L-l() U-v(bob) "},
      {"+nt", "", "L+n() T+t() "},
      {"+oo", "a", "U+o(a) U+o() "},  // a missing argument is none
      {"+b-e+I", "m1 m2 m3", "B+b(m1) L-e(m2) L+I(m3) "},
      {"+qaohv", "q a o h v", "L+q(q) U+a(a) U+o(o) U+h(h) U+v(v) "},
      {"o", "bob", "U-o(bob) "},  // no sign: removing
      {"+ims", "x", "L+i() L+m() L+s() "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(walkModes(c.modes, c.args)), c.want) << c.modes << " " << c.args;
  }
}

}  // namespace
