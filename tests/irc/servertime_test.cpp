#include <gtest/gtest.h>

#include "irc/ServerTime.h"

namespace {

// The tests run with TZ=UTC and LC_ALL=C.
struct TimeCase {
  const char* value;
  const char* expected;
};

// Reading stops at the first character that is no digit, so "1700000000x" still gives a date and
// "abc" counts as 0. Negative and too large values come back as their own text; 67768100000000000
// fits 64 bits, but its year overflows the int in struct tm.
const TimeCase kCases[] = {
    {"0", "01/01/70 00:00:00"},
    {"86400", "01/02/70 00:00:00"},
    {"1700000000", "11/14/23 22:13:20"},
    {"1700000000x", "11/14/23 22:13:20"},
    {"+86400", "01/02/70 00:00:00"},
    {"", "01/01/70 00:00:00"},
    {"abc", "01/01/70 00:00:00"},
    {"-5", "-5"},
    {"-99999999999999999999", "-99999999999999999999"},
    {"9223372036854775807", "9223372036854775807"},
    {"99999999999999999999", "99999999999999999999"},
    {"67768100000000000", "67768100000000000"},
};

TEST(ServerTime, TableOfCases) {
  for (const TimeCase& c : kCases) {
    EXPECT_STREQ(c.expected, formatServerTime("%x %X", FXString(c.value)).text())
        << "value '" << c.value << "'";
  }
}

TEST(ServerTime, NumericOverload) {
  EXPECT_STREQ("1970-01-01", formatServerTime("%Y-%m-%d", (FXlong)0).text());
  EXPECT_STREQ("-1", formatServerTime("%Y-%m-%d", (FXlong)-1).text());
  EXPECT_STREQ("9223372036854775807", formatServerTime("%Y", (FXlong)9223372036854775807LL).text());
}

}  // namespace
