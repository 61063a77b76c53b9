#include <gtest/gtest.h>

#include "dialogs/ColorThemes.h"
#include "dialogs/ConfigLists.h"
#include "dialogs/ServerInfo.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> items(const char* list) {
  std::vector<std::string> out;
  FXString s(list);
  for (FXint i = 0; i < listItemCount(s); i++) out.push_back(listItem(s, i).text());
  return out;
}

TEST(ConfigLists, SemicolonListItems) {
  using V = std::vector<std::string>;
  EXPECT_EQ(items(""), V());
  EXPECT_EQ(items("ban;"), V({"ban"}));
  EXPECT_EQ(items("ban;me;join;"), V({"ban", "me", "join"}));
  // Text after the last ";" is not an item.
  EXPECT_EQ(items("ban;me"), V({"ban"}));
  EXPECT_EQ(items("lonely"), V());
  // Empty sections are empty items.
  EXPECT_EQ(items(";;x;"), V({"", "", "x"}));
  EXPECT_EQ(items("./icons/default;internal;"), V({"./icons/default", "internal"}));
}

FXString missing(std::initializer_list<const char*> listed) {
  FXArray<FXString> a;
  for (const char* s : listed) a.append(s);
  return missingCommandWords(a);
}

TEST(ConfigLists, OfferedCommandWords) {
  EXPECT_EQ(missing({}), "ban\nctcp\njoin\nme\nnick\nnotice\npart\nquit\n");
  EXPECT_EQ(missing({"ban", "me"}), "ctcp\njoin\nnick\nnotice\npart\nquit\n");
  EXPECT_EQ(missing({"ban", "ctcp", "join", "me", "nick", "notice", "part", "quit"}), "");
  // Case counts, and unknown words do not matter.
  EXPECT_EQ(missing({"BAN", "whois", "quit"}), "ban\nctcp\njoin\nme\nnick\nnotice\npart\n");
}

struct CaptionCase {
  FXuint size, weight, slant;
  const char* expected;
};

TEST(ConfigLists, FontCaptions) {
  const CaptionCase cases[] = {
      {90, 40, 5, "Face, 9"},
      {90, 0, 0, "Face, 9"},
      {95, 40, 5, "Face, 9"},
      {120, 70, 8, "Face, 12, bold, italic"},
      {100, 70, 8, "Face, 10, bold, italic"},
      {100, 45, 5, "Face, 10, "},
      {100, 40, 3, "Face, 10, "},
      {100, 90, 1, "Face, 10, heavy, reverse oblique"},
      {100, 10, 9, "Face, 10, thin, oblique"},
      {100, 60, 2, "Face, 10, demibold, reverse italic"},
      {5, 20, 5, "Face, 0, extralight"},
  };
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(std::string(fontCaption("Face", c.size, c.weight, c.slant).text()), c.expected)
        << c.size << "/" << c.weight << "/" << c.slant;
  }
}

TEST(ConfigLists, WeightAndSlantWords) {
  const FXuint weights[] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  const char* weightWords[] = {"thin",     "extralight", "light",     "normal", "medium",
                               "demibold", "bold",       "extrabold", "heavy"};
  for (int i = 0; i < 9; i++) EXPECT_EQ(fontWeightWord(weights[i]), weightWords[i]);
  EXPECT_EQ(fontWeightWord(0), "");
  EXPECT_EQ(fontWeightWord(45), "");
  const FXuint slants[] = {1, 2, 5, 8, 9};
  const char* slantWords[] = {"reverse oblique", "reverse italic", "regular", "italic", "oblique"};
  for (int i = 0; i < 5; i++) EXPECT_EQ(fontSlantWord(slants[i]), slantWords[i]);
  EXPECT_EQ(fontSlantWord(0), "");
  EXPECT_EQ(fontSlantWord(3), "");
}

TEST(ConfigLists, CompletionCharacter) {
  EXPECT_EQ(completionCharOf(""), "");
  EXPECT_EQ(completionCharOf(":"), ":");
  EXPECT_EQ(completionCharOf(",x"), ",");
  EXPECT_EQ(completionCharOf(" "), " ");
  // A pasted line break or a control character would go out on the wire.
  EXPECT_EQ(completionCharOf("\n"), "");
  EXPECT_EQ(completionCharOf("\r:"), "");
  EXPECT_EQ(completionCharOf("\x7f"), "");
  // A multi-byte character is kept whole, or not at all.
  EXPECT_EQ(completionCharOf("\xc3\xa9x"), "\xc3\xa9");
  EXPECT_EQ(completionCharOf("\xe2\x86\x92 "), "\xe2\x86\x92");
  EXPECT_EQ(completionCharOf("\xc3"), "");
  EXPECT_EQ(completionCharOf("\xa9x"), "");
  EXPECT_EQ(completionCharOf("\xe2\x86x"), "");
}

TEST(ConfigLists, ThemeDirectoriesAndSingleLines) {
  EXPECT_TRUE(fitsThemeList("/usr/share/vomel/icons/default"));
  EXPECT_TRUE(fitsThemeList("internal"));
  EXPECT_FALSE(fitsThemeList(""));
  EXPECT_FALSE(fitsThemeList("/tmp/a;b"));
  EXPECT_FALSE(fitsThemeList("/tmp/a" PATHLISTSEPSTRING "b"));
  EXPECT_EQ(singleLine("nick!*@*"), "nick!*@*");
  EXPECT_EQ(singleLine("a\nb\r\tc"), "abc");
  EXPECT_EQ(singleLine("#caf\xc3\xa9"), "#caf\xc3\xa9");
}

TEST(ConfigLists, LineBreaksInSentValues) {
  EXPECT_FALSE(hasLineBreak(""));
  EXPECT_FALSE(hasLineBreak("irc.example.org\t#caf\xc3\xa9"));
  EXPECT_TRUE(hasLineBreak("nick\r\nQUIT"));
  EXPECT_TRUE(hasLineBreak("#a\n"));
  EXPECT_TRUE(hasLineBreak(FXString("pass\0word", 9)));
}

TEST(ColorThemeTable, RowsAndLookup) {
  ASSERT_EQ(COLOR_THEME_COUNT, 30);
  EXPECT_STREQ(ColorThemes[0].name, "FOX");
  EXPECT_STREQ(ColorThemes[29].name, "Sea Sky");
  EXPECT_EQ(ColorThemes[0].base, FXRGB(0xd4, 0xd0, 0xc8));
  EXPECT_EQ(ColorThemes[7].selback, FXRGB(0x5c, 0xb3, 0xff));
  EXPECT_EQ(ColorThemes[7].menufore, FXRGB(0, 0, 0));
  EXPECT_EQ(ColorThemes[27].back, FXRGB(0x93, 0x97, 0xa5));
  for (FXint i = 0; i < COLOR_THEME_COUNT; i++) {
    const ColorTheme& t = ColorThemes[i];
    EXPECT_EQ(t.border, FXRGB(0, 0, 0)) << t.name;
    EXPECT_EQ(t.tipback, FXRGB(0xff, 0xff, 0xe1)) << t.name;
    EXPECT_EQ(t.tipfore, FXRGB(0, 0, 0)) << t.name;
    EXPECT_EQ(t.menuback, t.selback) << t.name;
    EXPECT_EQ(t.menufore, t.selfore) << t.name;
    EXPECT_EQ(FXALPHAVAL(t.base), 255u) << t.name;
  }
  // Rows with the same colours: the first in table order wins.
  for (FXint i : {4, 10, 17, 19, 22}) EXPECT_EQ(findColorTheme(ColorThemes[i]), 4);
  EXPECT_EQ(findColorTheme(ColorThemes[0]), 0);
  EXPECT_EQ(findColorTheme(ColorThemes[25]), 25);
  ColorTheme other = ColorThemes[0];
  other.tipfore = FXRGB(1, 0, 0);
  EXPECT_EQ(findColorTheme(other), -1);
  // The whole value counts, alpha included.
  other = ColorThemes[0];
  other.base = FXRGBA(0xd4, 0xd0, 0xc8, 0);
  EXPECT_EQ(findColorTheme(other), -1);
}

// One row of color_themes.txt: a name and ten "#rrggbb" colours, "|" between.
struct ThemeRow {
  std::string name;
  FXColor colors[10];
};

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<ThemeRow> themeRows() {
  std::vector<ThemeRow> rows;
  std::ifstream in(VOMEL_SOURCE_DIR "/tests/dialogs/color_themes.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '|')) fields.push_back(trimmed(cell));
    EXPECT_EQ(fields.size(), 11u) << line;
    if (fields.size() != 11) continue;
    ThemeRow row;
    row.name = fields[0];
    for (int i = 0; i < 10; i++) {
      unsigned long rgb = std::strtoul(fields[i + 1].c_str() + 1, NULL, 16);
      row.colors[i] = FXRGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ColorThemeTable, EveryValueOfEveryTheme) {
  std::vector<ThemeRow> rows = themeRows();
  ASSERT_EQ(rows.size(), 30u);
  ASSERT_EQ(COLOR_THEME_COUNT, 30);
  const char* fields[10] = {"base",    "border",  "back",    "fore",     "selback",
                            "selfore", "tipback", "tipfore", "menuback", "menufore"};
  for (FXint i = 0; i < COLOR_THEME_COUNT; i++) {
    const ColorTheme& t = ColorThemes[i];
    EXPECT_EQ(t.name, rows[i].name) << "row " << i;
    const FXColor got[10] = {t.base,    t.border,  t.back,    t.fore,     t.selback,
                             t.selfore, t.tipback, t.tipfore, t.menuback, t.menufore};
    for (int f = 0; f < 10; f++) {
      EXPECT_EQ(got[f], rows[i].colors[f]) << rows[i].name << " " << fields[f];
    }
  }
}

}  // namespace
