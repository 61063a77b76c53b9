// Flag file names from host names: only plain names become file names.
#include <gtest/gtest.h>

#include <fx.h>

#include <cstdlib>
#include <string>

#include "tabs/FlagName.h"

namespace {

struct NameCase {
  const char* host;
  const char* name;
};

TEST(HostFlagName, LastLabelWhenPlain) {
  const NameCase cases[] = {
      {"h1.example.nl", "nl"},
      {"gw.provider.DE", "de"},    // host names carry no case
      {"localhost", "localhost"},  // no '.': the whole host
      {"10.0.0.17", "17"},         // numeric host: its last number
      {"", ""},
      {"host.example.", ""},  // nothing after the last '.'
      {"2001:db8::1", ""},    // IPv6 address
      {"a.sub/evil", ""},     // would name a path
      {"a.\\evil", ""},
      {"a.%s%n", ""},
      {"a.n l", ""},
      {"a.\xc3\xa9t", ""},  // non-ASCII letters
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(std::string(c.name), hostFlagName(c.host).text()) << "host '" << c.host << "'";
}

class FlagFileName : public ::testing::Test {
protected:
  void SetUp() override {
    const char* home = getenv("HOME");
    dir = FXString(home ? home : "/tmp") + "/flags-test";
    ASSERT_TRUE(FXDir::create(dir) || FXStat::isDirectory(dir));
    ASSERT_TRUE(FXDir::create(dir + "/sub") || FXStat::isDirectory(dir + "/sub"));
    touch(dir + "/nl.png");
    touch(dir + "/gw.png");
    touch(dir + "/sub/evil.png");
  }
  static void touch(const FXString& file) {
    FXFile f(file, FXIO::Writing);
    ASSERT_TRUE(f.isOpen());
  }
  FXString dir;
};

TEST_F(FlagFileName, ExistingPlainNameElseUnknown) {
  const NameCase cases[] = {
      {"x.example.nl", "nl.png"},      {"X.EXAMPLE.NL", "nl.png"}, {"gw", "gw.png"},
      {"x.example.se", "unknown.png"}, {"", "unknown.png"},        {"x.sub/evil", "unknown.png"},
      {"1.2.3.4", "unknown.png"},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(std::string(c.name), flagFileName(dir, c.host).text()) << "host '" << c.host << "'";
}

}  // namespace
