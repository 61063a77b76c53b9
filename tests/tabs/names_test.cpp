// Pure helpers of the tab: colour-code stripper, control-byte filter,
// label and log-name encoding.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tabs/StripColors.h"
#include "tabs/TabNames.h"

namespace {

FXString S(const std::string& s) {
  FXString out;
  out.assign(s.data(), (FXint)s.size());
  return out;
}

std::string str(const FXString& s) {
  return std::string(s.text(), s.length());
}

struct StripCase {
  const char* what;
  std::string in;
  bool stripOther;
  std::string out;
};

const StripCase STRIP_CASES[] = {
    {"plain text", "hello", true, "hello"},
    {"empty", "", true, ""},
    {"colour and comma form",
     "\x03"
     "4,12word",
     true, "word"},
    {"two-digit colour",
     "\x03"
     "04word",
     true, "word"},
    {"third digit is text",
     "\x03"
     "123",
     true, "3"},
    {"comma without digits",
     "\x03"
     ",x",
     true, "x"},
    {"colour at the start",
     "\x03"
     "12"
     "34",
     true, "34"},
    {"colour later",
     "a\x03"
     "5b",
     true, "ab"},
    {"bare colour ends at a letter", "\x03word", true, "word"},
    {"second comma also dropped",
     "\x03"
     "1,2,3x",
     true, "x"},
    {"comma after three digits",
     "\x03"
     "12,345",
     true, "5"},
    {"comma after two digits at counter 0",
     "\x03"
     "1,23,4x",
     true, "x"},
    {"0x0f ends a code",
     "\x03"
     "\x0f"
     "12",
     true, "12"},
    {"0x0f is dropped",
     "a\x0f"
     "b",
     false, "ab"},
    {"bold and underline kept",
     "\x02"
     "b\x02 \x1fu\x1f",
     false,
     "\x02"
     "b\x02 \x1fu\x1f"},
    {"bold and underline removed",
     "\x02"
     "b\x02 \x1fu\x1f",
     true, "b u"},
    {"dropped bold does not end a code",
     "\x03"
     "1\x02"
     "2",
     true, ""},
    {"bold inside a code, kept",
     "\x03"
     "1\x02"
     "2",
     false,
     "\x02"
     "2"},
    {"stops at NUL", std::string("ab\0cd", 5), true, "ab"},
    {"colour code last", "ab\x03", true, "ab"},
    {"digits then comma at the end",
     "x\x03"
     "12,",
     true, "x"},
    {"other controls stay",
     "a\x07"
     "b",
     true,
     "a\x07"
     "b"},
};

TEST(StripColors, TableOfCases) {
  for (const StripCase& c : STRIP_CASES) {
    EXPECT_EQ(str(ircStripColors(S(c.in), c.stripOther)), c.out) << c.what;
  }
}

TEST(StripControls, RemovesEveryControlByteAndDelete) {
  std::string all;
  for (int c = 1; c < 256; c++) all += (char)c;
  std::string expected;
  for (int c = 0x20; c < 256; c++)
    if (c != 0x7f) expected += (char)c;
  EXPECT_EQ(str(ircStripControls(S(all))), expected);
  EXPECT_EQ(str(ircStripControls(S("\x1b[31mred\x1b[0m"))), "[31mred[0m");
  EXPECT_EQ(str(ircStripControls(S(std::string("a\0b", 3)))), "ab");
}

struct NameCase {
  std::string in;
  std::string out;
};

TEST(LogNameComponent, EncodesSeparatorsControlsAndDotNames) {
  const NameCase cases[] = {
      {"#test", "#test"},
      {"bob", "bob"},
      {"&local", "&local"},
      {"irc.example.net", "irc.example.net"},
      {"a b", "a b"},
      {"", "%"},
      {".", "%2E"},
      {"..", "%2E%2E"},
      {"...", "..."},
      {"../../x", "..%2F..%2Fx"},
      {"a/b", "a%2Fb"},
      {"a\\b", "a%5Cb"},
      {"100%", "100%25"},
      {std::string("a\0b", 3), "a%00b"},
      {"\x1b[0m", "%1B[0m"},
      {"x\x7f", "x%7F"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
  };
  for (const NameCase& c : cases) {
    std::string got = str(logNameComponent(S(c.in)));
    EXPECT_EQ(got, c.out) << "name " << c.in;
    EXPECT_EQ(got.find('/'), std::string::npos);
    EXPECT_EQ(got.find('\0'), std::string::npos);
    EXPECT_NE(got, ".");
    EXPECT_NE(got, "..");
    EXPECT_FALSE(got.empty());
  }
}

TEST(LogNameComponent, DistinctNamesStayDistinct) {
  const char* names[] = {"", "%", ".", "%2E", "..", "%2E%2E", "a/b", "a%2Fb", "a\\b", "a%5Cb"};
  for (const char* a : names)
    for (const char* b : names)
      if (std::string(a) != b) {
        EXPECT_NE(str(logNameComponent(a)), str(logNameComponent(b)));
      }
}

TEST(LabelFromName, DoublesEveryAmpersand) {
  const NameCase cases[] = {
      {"#test", "#test"}, {"&local", "&&local"}, {"#a&b", "#a&&b"}, {"&&", "&&&&"}, {"", ""}};
  for (const NameCase& c : cases) {
    EXPECT_EQ(str(labelFromName(S(c.in))), c.out);
    EXPECT_EQ(str(nameFromLabel(S(c.out))), c.in);
  }
}

}  // namespace

TEST(LogNameComponent, LongNamesAreShortenedStablyAndStayDistinct) {
  std::string e300;
  for (int i = 0; i < 300; i++) e300 += "\xc3\xa9";
  const std::vector<std::string> names = {"#" + std::string(4095, 'a'),
                                          "#" + std::string(4094, 'a') + "b",
                                          "#" + std::string(300, 'a'),
                                          "#" + std::string(254, 'a') + "%2E",
                                          e300,
                                          "#" + std::string(200, '\x01'),
                                          std::string(255, 'x'),
                                          std::string(256, 'x')};
  std::set<std::string> seen;
  for (const std::string& n : names) {
    std::string got = str(logNameComponent(S(n)));
    EXPECT_LE(got.size(), 255u) << n;
    EXPECT_EQ(got, str(logNameComponent(S(n))));  // stable
    EXPECT_EQ(got.find('/'), std::string::npos);
    EXPECT_TRUE(seen.insert(got).second) << "two names share " << got;
    // a prefix of the encoded name, cut at no escape and no UTF-8 character
    std::string encoded = str(encodedLogName(S(n)));
    if (encoded.size() <= 255) {
      EXPECT_EQ(got, encoded);
      continue;
    }
    std::string::size_type mark = got.rfind("%%");
    ASSERT_NE(mark, std::string::npos) << got;
    EXPECT_EQ(got.size() - mark, 18u);
    EXPECT_EQ(encoded.compare(0, mark, got, 0, mark), 0);
    EXPECT_NE((unsigned char)encoded[mark] & 0xC0, 0x80) << "cut inside a character";
    EXPECT_NE(got[mark - 1], '%');
    EXPECT_NE(got[mark - 2], '%');
  }
  EXPECT_EQ(str(logNameComponent(S(std::string(255, 'x')))), std::string(255, 'x'));
}
