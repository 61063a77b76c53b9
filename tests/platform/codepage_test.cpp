#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/CodePage.h"

namespace {

struct CodecCase {
  int codePage;
  const char* codec;
};

const CodecCase codecCases[] = {
    {437, "CP437"},
    {850, "CP850"},
    {852, "CP852"},
    {855, "CP855"},
    {856, "CP856"},
    {857, "CP857"},
    {860, "CP860"},
    {861, "CP861"},
    {862, "CP862"},
    {863, "CP863"},
    {864, "CP864"},
    {865, "CP865"},
    {866, "CP866"},
    {869, "CP869"},
    {874, "CP874"},
    {1250, "CP1250"},
    {1251, "CP1251"},
    {1252, "CP1252"},
    {1253, "CP1253"},
    {1254, "CP1254"},
    {1255, "CP1255"},
    {1256, "CP1256"},
    {1257, "CP1257"},
    {1258, "CP1258"},
    {20866, "KOI8R"},
    // neighbours of listed pages and unrelated pages fall to the default
    {851, "CP1252"},
    {858, "CP1252"},
    {859, "CP1252"},
    {867, "CP1252"},
    {868, "CP1252"},
    {870, "CP1252"},
    {1249, "CP1252"},
    {1259, "CP1252"},
    {932, "CP1252"},
    {21866, "CP1252"},
    {20127, "CP1252"},
    {65001, "CP1252"},
    {0, "CP1252"},
    {-1, "CP1252"},
};

TEST(CodePage, CodecNameForEveryTableRowAndDefault) {
  for (const CodecCase& c : codecCases)
    EXPECT_EQ(codecNameFromCodePage(c.codePage), c.codec) << "code page " << c.codePage;
}

struct CodesetCase {
  const char* codeset;
  const char* language;
  int codePage;
};

const CodesetCase codesetCases[] = {
    // numbered Windows and DOS codesets in their usual spellings
    {"CP1251", "", 1251},
    {"cp1250", "", 1250},
    {"WINDOWS-1257", "", 1257},
    {"windows-1253", "de", 1253},
    {"IBM850", "", 850},
    {"CP866", "ru", 866},
    // ISO and other codesets by script
    {"ISO-8859-1", "", 1252},
    {"ISO-8859-15", "", 1252},
    {"ISO-8859-2", "", 1250},
    {"iso8859-5", "", 1251},
    {"ISO-8859-7", "", 1253},
    {"ISO-8859-9", "", 1254},
    {"ISO-8859-8", "", 1255},
    {"ISO-8859-6", "", 1256},
    {"ISO-8859-13", "", 1257},
    {"TIS-620", "", 874},
    {"KOI8-R", "", 20866},
    {"koi8r", "", 20866},
    {"KOI8-U", "uk", 21866},
    {"ANSI_X3.4-1968", "", 20127},
    {"EUC-JP", "ja", 932},
    // UTF-8: the language decides
    {"UTF-8", "ru", 1251},
    {"utf8", "cs", 1250},
    {"UTF-8", "pl", 1250},
    {"UTF-8", "el", 1253},
    {"UTF-8", "tr", 1254},
    {"UTF-8", "he", 1255},
    {"UTF-8", "ar", 1256},
    {"UTF-8", "lt", 1257},
    {"UTF-8", "vi", 1258},
    {"UTF-8", "th", 874},
    {"UTF-8", "ja", 932},
    {"UTF-8", "en", 1252},
    {"UTF-8", "", 1252},
    {"UTF-8", "RU", 1252},
    // nonsense
    {"", "", 1252},
    {"CP", "", 1252},
    {"CPabc", "", 1252},
    {"CP12a", "", 1252},
    {"WINDOWS-", "", 1252},
    {"CP99999999999", "", 1252},
    {"BOGUS", "ru", 1252},
};

TEST(CodePage, CodePageFromCodesetAndLanguage) {
  for (const CodesetCase& c : codesetCases)
    EXPECT_EQ(codePageFromCodeset(c.codeset, c.language), c.codePage)
        << "codeset '" << c.codeset << "' language '" << c.language << "'";
}

TEST(CodePage, BothStepsTogether) {
  // the connection's codec from what a Linux locale reports
  EXPECT_EQ(codecNameFromCodePage(codePageFromCodeset("UTF-8", "ru")), "CP1251");
  EXPECT_EQ(codecNameFromCodePage(codePageFromCodeset("KOI8-R", "ru")), "KOI8R");
  EXPECT_EQ(codecNameFromCodePage(codePageFromCodeset("EUC-JP", "ja")), "CP1252");
  EXPECT_EQ(codecNameFromCodePage(codePageFromCodeset("ISO-8859-2", "hu")), "CP1250");
  EXPECT_EQ(codecNameFromCodePage(codePageFromCodeset("UTF-8", "uk")), "CP1251");
}

TEST(CodePage, LanguageOfLocaleName) {
  const struct {
    const char* name;
    const char* language;
  } cases[] = {
      {"ru_RU.UTF-8", "ru"},
      {"cs_CZ", "cs"},
      {"sr_RS@latin", "sr"},
      {"de", "de"},
      {"de.UTF-8", "de"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"en_US.ISO-8859-1", "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(localeLanguage(c.name), c.language) << c.name;
}

TEST(CodePage, SystemCodePageFollowsTheCurrentLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  EXPECT_EQ(systemCodePage(), 20127);  // plain ASCII
  EXPECT_EQ(codecNameFromCodePage(systemCodePage()), "CP1252");
  if (std::setlocale(LC_ALL, "C.UTF-8")) {
    EXPECT_EQ(systemCodePage(), 1252);  // UTF-8 without a language
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
