#include <gtest/gtest.h>

#include <fx.h>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/Password.h"

namespace {

// Writes every value into a real settings file and reads it back.
class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vomel-password-XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    path = tmpl;
  }
  void TearDown() override { std::remove(path.text()); }

  FXString roundTrip(const FXString& stored) {
    FXSettings out;
    out.writeStringEntry("SERVER0", "hes", stored.text());
    EXPECT_TRUE(out.unparseFile(path));
    FXSettings in;
    EXPECT_TRUE(in.parseFile(path, true));
    return in.readStringEntry("SERVER0", "hes", "<missing>");
  }

  FXString path;
};

FXString filler(FXint n) {
  FXString s;
  for (FXint i = 0; i < n; i++) s.append((FXchar)('a' + i % 26));
  return s;
}

TEST_F(SettingsFile, EveryPrintableCharacterAtEveryOffsetComesBack) {
  for (FXint pos = 0; pos < 8; pos++) {
    for (FXint c = 0x20; c <= 0x7e; c++) {
      FXString passwd = filler(9);
      passwd[pos] = (FXchar)c;
      FXString stored = storePassword(passwd);
      // printable ASCII keeps the plain scrambling: same length, only 0x01..0x7D
      ASSERT_EQ(stored.length(), passwd.length());
      for (FXint i = 0; i < stored.length(); i++) {
        FXuchar b = (FXuchar)stored[i];
        ASSERT_TRUE(b >= 0x01 && b <= 0x7d) << "char " << c << " pos " << pos;
      }
      ASSERT_EQ(stored, scramblePassword(passwd));
      EXPECT_EQ(loadPassword(roundTrip(stored)), passwd) << "char " << c << " at " << pos;
    }
  }
}

TEST_F(SettingsFile, PasswordsThePlainScramblingCannotCarryComeBack) {
  const char* cases[] = {
      "p\xc3\xa4ssw\xc3\xb6rd",    // UTF-8 letters
      "\xe6\x97\xa5\xe6\x9c\xac",  // three-byte characters
      "del\x7f"
      "char",              // 0x7F cannot be read back from the file
      "\x03\x11",          // control bytes that scramble to NUL
      "\x04start",         // scrambles to the mark of the other form
      "\x80\xff\xc0\xfd",  // broken UTF-8
      "\x01"
      "0041",  // looks like the marked form itself
  };
  for (const char* c : cases) {
    FXString passwd(c);
    FXString stored = storePassword(passwd);
    EXPECT_TRUE(storableText(stored)) << c;
    EXPECT_EQ(loadPassword(roundTrip(stored)), passwd) << c;
  }
}

TEST(Password, EmptyPasswordIsStoredEmpty) {
  EXPECT_EQ(storePassword(""), "");
  EXPECT_EQ(loadPassword(""), "");
}

TEST(Password, PlainScramblingIsReversibleAndKeepsTheLength) {
  const char* cases[] = {"secret", "a", "with space", "12345678901234567", "~~~~", "    "};
  for (const char* c : cases) {
    FXString s = scramblePassword(c);
    EXPECT_EQ(s.length(), (FXint)std::string(c).size());
    EXPECT_NE(s, FXString(c));
    EXPECT_EQ(unscramblePassword(s), FXString(c));
    EXPECT_EQ(loadPassword(s), FXString(c));
  }
}

TEST(Password, OnlyTheFirstCountBytesAreMoved) {
  // "\xc3\xa4" is one character: count() is 2 for three bytes, so the last
  // byte stays as it is.
  FXString passwd("\xc3\xa4z");
  ASSERT_EQ(passwd.count(), 2);
  FXString s = scramblePassword(passwd);
  ASSERT_EQ(s.length(), 3);
  EXPECT_EQ(s[2], 'z');
  EXPECT_NE(s[0], passwd[0]);
}

TEST(Password, StorableText) {
  EXPECT_TRUE(storableText("abc\x01\x7e\x80"));
  EXPECT_FALSE(storableText("ab\x7f"));
  FXString withNul("a", 1);
  withNul.append('\0');
  EXPECT_FALSE(storableText(withNul));
}

TEST(Password, BrokenMarkedValueFallsBackToThePlainForm) {
  FXString broken("\x01zz");  // not hexadecimal
  EXPECT_EQ(loadPassword(broken), unscramblePassword(broken));
}

}  // namespace
