// Word picking and the channel-name test, as the parser and the tabs use them.
#include <gtest/gtest.h>

#include "irc/IrcWords.h"

namespace {

struct ParamCase {
  const char* text;
  int n;
  bool toEnd;
  char separator;
  const char* want;
};

TEST(Words, ParamFieldsAndRests) {
  const ParamCase cases[] = {
      {"a b c", 1, false, ' ', "a"},
      {"a b c", 2, false, ' ', "b"},
      {"a b c", 3, false, ' ', "c"},
      {"a b c", 5, false, ' ', "c"},  // fewer fields: the last one
      {"a b c", 7, false, ' ', "c"},
      {"abc", 2, false, ' ', "abc"},
      {"one", 3, false, ' ', "one"},
      {"a  b", 2, false, ' ', ""},  // adjacent separators: an empty field
      {"a  b", 3, false, ' ', "b"},
      {"a b ", 3, false, ' ', ""},
      {"", 1, false, ' ', ""},
      {"a b", 0, false, ' ', "a"},  // below 1 counts as 1
      {"a b c", 1, true, ' ', "a b c"},
      {"a b c", 2, true, ' ', "b c"},
      {"a b c", 3, true, ' ', "c"},
      {"a b c", 4, true, ' ', ""},  // fewer separators: nothing
      {"a b c", 5, true, ' ', ""},
      {"a b ", 3, true, ' ', ""},
      {"a  b", 2, true, ' ', " b"},
      {"x", 2, true, ' ', ""},
      {"", 2, true, ' ', ""},
      {"a b", -3, true, ' ', "a b"},
      {"#a,#b,#c", 2, false, ',', "#b"},
      {"#a,", 2, false, ',', ""},
      {"#a,#b", 2, true, ',', "#b"},
  };
  for (const ParamCase& c : cases) {
    EXPECT_STREQ(ircwords::param(c.text, c.n, c.toEnd, c.separator).text(), c.want)
        << "'" << c.text << "' n=" << c.n << " toEnd=" << c.toEnd << " sep='" << c.separator << "'";
  }
}

TEST(Words, IsChannelLooksAtTheFirstCharacterOnly) {
  const struct {
    const char* text;
    bool want;
  } cases[] = {
      {"#x", true}, {"&x", true},  {"+x", true},   {"!x", true},  {"#", true},
      {"", false},  {"x#", false}, {" #x", false}, {"@x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ircwords::isChannel(c.text) != FALSE, c.want) << c.text;
}

}  // namespace
