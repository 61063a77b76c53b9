// The whole program under Xvfb, its preferences dialog used the way a person
// does, with the pointer and the keyboard: opened from the Edit menu, a text
// colour picked in the colour dialog, the IRC font dialog accepted without and
// then with a change, logging switched on without and then with a folder, an
// ignored user added and another nick-icon theme clicked. Checked: the colour
// the tab shows, the chat logs written, that the ignored user reaches the
// connection, and the settings file after each Close, after a kill, after a
// restart and after quit. The positions are those of the dialogs' layout
// with the fonts the test script installs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "support/desk/Desk.h"
#include "support/net/ScriptedPeer.h"
#include "support/os/Process.h"
#include "support/os/System.h"

using namespace vomeltest;

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

// Positions inside the dialogs, relative to their top left corner.
struct At {
  int x, y;
};
// The Edit menu's last entry, Preferences.
const At PREFS_ENTRY = {60, 98};
// The toolkit's selection background, behind the entry under the pointer.
const char* const MENU_HIGHLIGHT = "#0a246a";
// Preferences: the page buttons, the IRC text page, the ignore page, the
// other settings page; Close is 45 and 16 pixels from the right and bottom.
const At PAGE_IRC = {35, 18}, PAGE_IGNORE = {35, 43}, PAGE_OTHER = {35, 68};
const At BACK_WELL = {109, 63}, IRC_FONT = {235, 237};
const At ADD_USER = {597, 248};
const At THEME_ROW0 = {150, 74}, LOG_CHECK = {87, 384}, LOG_PATH = {618, 413};
// The colour dialog's cyan well and Accept; the font dialog's size 12 and
// Accept; the user dialog's nick field and OK; the directory dialog's field and OK.
const At CYAN_WELL = {146, 188}, COLOR_ACCEPT = {412, 224};
const At SIZE_12 = {525, 118}, FONT_ACCEPT = {547, 360};
const At NICK_FIELD = {200, 35}, USER_OK = {94, 123};
const At DIR_FIELD = {230, 245}, DIR_OK = {347, 280};

class Preferences : public ::testing::Test {
protected:
  ScriptedPeer peer;
  Process program;
  Desk desk;
  std::string home;
  std::string rcfile;
  std::string main;

  void SetUp() override {
    const char* h = getenv("HOME");
    ASSERT_TRUE(h != NULL);
    home = h;
    ASSERT_EQ(0,
              shell("mkdir -p " + shellQuote(home + "/.foxrc") + " " + shellQuote(home + "/logs")));
    rcfile = home + "/.foxrc/vomel";
    ASSERT_TRUE(peer.listening());
    peer.serve(ScriptedPeer::ircServer());
  }

  void TearDown() override {
    if (HasFailure()) {
      if (program.running()) desk.shot("preferences-failure");
      std::fprintf(stderr, "--- program output\n%s\n--- settings\n%s\n",
                   readFile(home + "/vomel.log").c_str(), readFile(rcfile).c_str());
    }
    program.stop();
  }

  // Starts the program and waits until it is in #prefs on the scripted server.
  void startProgram() {
    peer.clearReceived();
    ASSERT_TRUE(program.start({VOMEL_PROGRAM}, VOMEL_RUNDIR, home + "/vomel.log"));
    main = desk.focusWindow("vomel");
    ASSERT_FALSE(main.empty()) << readFile(home + "/vomel.log");
    ASSERT_TRUE(peer.waitFor("JOIN #prefs\r\n", 8000, nullptr)) << peer.received();
    // MODE follows the join once the channel has its tab: the server's, then the channel's.
    ASSERT_TRUE(peer.waitFor("MODE #prefs\r\n", 8000, nullptr)) << peer.received();
    desk.key("alt+2");
  }

  void quitProgram() {
    main = desk.focusWindow("vomel");
    desk.key("alt+F4");
    ASSERT_TRUE(program.wait(8000)) << "the program did not quit";
  }

  void click(const std::string& window, At at, int count = 1) {
    desk.click(window, at.x, at.y, count);
  }

  // Edit > Preferences with the pointer; the dialog's id.
  std::string openPreferences() {
    main = desk.focusWindow("vomel");
    EXPECT_FALSE(main.empty());
    EXPECT_TRUE(desk.popup(0).empty()) << "a menu open before the click";
    desk.click(main, 79, 12);
    std::string menu = desk.popup();
    EXPECT_FALSE(menu.empty()) << "no Edit menu";
    if (menu.empty()) return "";
    // Onto the entry until it shows as the chosen one (the pointer nudged
    // while it does not), then the click that chooses it.
    int nudge = 0;
    EXPECT_TRUE(waitUntil(
        [&]() {
          desk.move(menu, PREFS_ENTRY.x - nudge++ % 2, PREFS_ENTRY.y);
          return desk.pixel(menu, 5, PREFS_ENTRY.y) == MENU_HIGHLIGHT;
        },
        5000))
        << "Preferences not highlighted";
    click(menu, PREFS_ENTRY);
    std::string dialog = desk.find("Preferences", 5000);
    EXPECT_FALSE(dialog.empty()) << "no preferences dialog";
    return dialog;
  }

  void closeDialog(const std::string& dialog) {
    Desk::Geometry g = desk.geometry(dialog);
    desk.click(dialog, g.w - 45, g.h - 16);
    EXPECT_TRUE(desk.gone("Preferences"));
  }

  // A small dialog opened by a click in the preferences; its id.
  std::string openFrom(const std::string& dialog, At at, const std::string& title, int count = 1) {
    click(dialog, at, count);
    std::string id = desk.find(title, 5000);
    EXPECT_FALSE(id.empty()) << "no dialog " << title;
    return id;
  }

  // Replaces the text of a field of a dialog.
  void fill(const std::string& dialog, At field, const std::string& text) {
    desk.focus(dialog);
    click(dialog, field);
    desk.key("End shift+Home BackSpace");
    desk.type(text);
  }

  // The colour of one pixel of the chat text of the current tab, "#rrggbb".
  std::string chatPixel() { return desk.pixel(main, 150, 300); }

  // The height of the chat text shown at the top of the current tab (the
  // bounding box of its dark pixels on the cyan background), 0 for none.
  int textHeight() {
    Desk::Geometry g = desk.geometry(main);
    std::string out = shellOutput(
        "import -window root png:- 2>/dev/null | convert - -crop 300x90+" +
        std::to_string(g.x + 15) + "+" + std::to_string(g.y + 62) +
        " +repage -channel G -separate +channel -negate -threshold 50% -trim -format %h info:");
    return atoi(out.c_str());
  }

  void say(const std::string& text) {
    Desk::Geometry g = desk.geometry(main);
    desk.focus(main);
    desk.click(main, g.w / 2, g.h - 62);
    desk.type(text);
    desk.key("Return");
    EXPECT_TRUE(peer.waitFor("PRIVMSG #prefs :" + text + "\r\n", 8000, nullptr)) << peer.received();
  }

  bool logged(const std::string& path, const std::string& text) {
    return waitUntil([&]() { return readFile(path).find(text) != std::string::npos; }, 8000);
  }

  std::map<std::string, std::string> settings() {
    return settingsSection(readFile(rcfile), "SETTINGS");
  }
};

TEST_F(Preferences, ChangedThroughTheDialogReachTabsConnectionAndFile) {
  writeFile(rcfile,
            "[SETTINGS]\n"
            "themePath=./icons/default\n"
            "themesList=internal;./icons/default;\n"
            "\n[SERVERS]\nnumber=1\n"
            "\n[SERVER0]\n"
            "hostname=127.0.0.1\n"
            "port=" +
                std::to_string(peer.port()) +
                "\n"
                "nick=alice\n"
                "realname=Alice\n"
                "channels=#prefs\n"
                "autoconnect=true\n");
  startProgram();
  const std::string channel = "/127.0.0.1/#prefs";
  EXPECT_EQ(chatPixel(), "#ffffff");

  // First visit: a cyan text background, the IRC font dialog accepted as it
  // opened, logging switched on without choosing a folder.
  std::string prefs = openPreferences();
  ASSERT_FALSE(prefs.empty());
  std::string color = openFrom(prefs, BACK_WELL, "Color Dialog", 2);
  ASSERT_FALSE(color.empty());
  click(color, CYAN_WELL);
  click(color, COLOR_ACCEPT);
  ASSERT_TRUE(desk.gone("Color Dialog"));
  std::string font = openFrom(prefs, IRC_FONT, "Select font");
  ASSERT_FALSE(font.empty());
  click(font, FONT_ACCEPT);
  ASSERT_TRUE(desk.gone("Select font"));
  click(prefs, PAGE_OTHER);
  click(prefs, LOG_CHECK);
  desk.shot("preferences-other");
  closeDialog(prefs);

  // The settings are written at the Close.
  ASSERT_TRUE(waitUntil([&]() { return settings()["logging"] == "true"; }, 5000))
      << readFile(rcfile);
  std::map<std::string, std::string> first = settings();
  EXPECT_EQ(first["logPath"], home);
  EXPECT_TRUE(lower(first["textBackColor"]) == "cyan" || lower(first["textBackColor"]) == "#00ffff")
      << first["textBackColor"];
  const std::string unchangedFont = first["ircFont"];
  EXPECT_EQ(unchangedFont.find("extralight"), std::string::npos) << unchangedFont;
  EXPECT_EQ(first.count("normalfont"), 1u);

  // The tab shows the colour; chatting logs under the home directory.
  EXPECT_TRUE(waitUntil([&]() { return chatPixel() == "#00ffff"; }, 5000)) << chatPixel();
  say("logged at home");
  EXPECT_TRUE(logged(home + channel, "logged at home"));

  // Quit and start again: logging stays on, at home.
  quitProgram();
  EXPECT_EQ(settings()["logging"], "true");
  EXPECT_EQ(settings()["logPath"], home);
  startProgram();
  say("still at home");
  EXPECT_TRUE(logged(home + channel, "still at home"));
  const int smallText = textHeight();
  EXPECT_GT(smallText, 5);

  // Second visit: a bigger IRC font, a log folder, an ignored user, another theme.
  prefs = openPreferences();
  ASSERT_FALSE(prefs.empty());
  click(prefs, PAGE_IRC);
  font = openFrom(prefs, IRC_FONT, "Select font");
  ASSERT_FALSE(font.empty());
  click(font, SIZE_12);
  click(font, FONT_ACCEPT);
  ASSERT_TRUE(desk.gone("Select font"));
  click(prefs, PAGE_IGNORE);
  std::string user = openFrom(prefs, ADD_USER, "Add ignore user");
  ASSERT_FALSE(user.empty());
  fill(user, NICK_FIELD, "troll*");
  click(user, USER_OK);
  ASSERT_TRUE(desk.gone("Add ignore user"));
  click(prefs, PAGE_OTHER);
  click(prefs, THEME_ROW0);
  std::string dir = openFrom(prefs, LOG_PATH, "Select log directory");
  ASSERT_FALSE(dir.empty());
  fill(dir, DIR_FIELD, home + "/logs");
  click(dir, DIR_OK);
  ASSERT_TRUE(desk.gone("Select log directory"));
  desk.shot("preferences-second");
  closeDialog(prefs);

  ASSERT_TRUE(waitUntil([&]() { return settings()["logPath"] == home + "/logs"; }, 5000))
      << readFile(rcfile);
  // The tab shows the bigger font.
  EXPECT_TRUE(waitUntil([&]() { return textHeight() > smallText; }, 5000))
      << textHeight() << " after " << smallText;
  std::map<std::string, std::string> second = settings();
  EXPECT_NE(second["ircFont"], unchangedFont);
  EXPECT_NE(second["ircFont"].find(",120"), std::string::npos) << second["ircFont"];
  EXPECT_EQ(second["themePath"], "internal");
  EXPECT_EQ(second["logging"], "true");
  EXPECT_EQ(settingsSection(readFile(rcfile), "USER0")["nick"], "troll*");

  // The ignore list reached the connection, the log path the tab.
  say("logged in the folder");
  EXPECT_TRUE(logged(home + "/logs" + channel, "logged in the folder"));
  peer.send(":trollface!t@h PRIVMSG #prefs :ignore me\r\n:bob!b@h PRIVMSG #prefs :hear me\r\n");
  EXPECT_TRUE(logged(home + "/logs" + channel, "hear me"));
  EXPECT_EQ(readFile(home + "/logs" + channel).find("ignore me"), std::string::npos);

  // Killed: what the Close wrote stays.
  ::kill(program.id(), SIGKILL);
  ASSERT_TRUE(program.wait(5000));
  std::map<std::string, std::string> killed = settings();
  for (const char* key : {"logging", "logPath", "ircFont", "themePath", "textBackColor"}) {
    EXPECT_EQ(killed[key], second[key]) << key;
  }

  // Started again: logging is still on, in the chosen folder; then quit.
  startProgram();
  say("after the restart");
  EXPECT_TRUE(logged(home + "/logs" + channel, "after the restart"));
  quitProgram();
  std::map<std::string, std::string> quit = settings();
  for (const char* key : {"logging", "logPath", "ircFont", "themePath", "textBackColor"}) {
    EXPECT_EQ(quit[key], second[key]) << key;
  }
  EXPECT_EQ(settingsSection(readFile(rcfile), "USER0")["nick"], "troll*");
}

}  // namespace
