// The main window under a private X display: construction, the settings it
// reads and corrects, and what quitting writes into the settings file.
#include <gtest/gtest.h>

#include <fx.h>
#include <fxkeys.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Password.h"
#include "app/vomel.h"
#include "dialogs/ConfigDialog.h"
#include "irc/IrcSocket.h"
#include "platform/CodePage.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

// Reaches the window's private members.
struct vomelProbe {
  vomel* w;
  FXArray<ServerInfo>& serverList() { return w->serverList; }
  FXArray<IgnoreUser>& usersIgnore() { return w->usersIgnore; }
  FXbool usersShown() { return w->usersShown; }
  FXbool logging() { return w->logging; }
  FXbool ownServerWindow() { return w->ownServerWindow; }
  FXbool serverWindow() { return w->serverWindow; }
  FXbool sameCmd() { return w->sameCmd; }
  FXbool sameList() { return w->sameList; }
  IrcColor colors() { return w->colors; }
  FXString commandsList() { return w->commandsList; }
  FXString themesList() { return w->themesList; }
  FXString themePath() { return w->themePath; }
  FXString logPath() { return w->logPath; }
  FXint maxAway() { return w->maxAway; }
  FXString nickCompletionChar() { return w->nickCompletionChar; }
  FXFont* ircFont() { return w->ircFont; }
  FXMenuBar* menubar() { return w->menubar; }
  FXStatusBar* statusbar() { return w->statusbar; }
  FXVerticalFrame* mainframe() { return w->mainframe; }
  FXMenuCommand* disconnectEntry() { return w->disconnectEntry; }
  FXMenuCommand* closeTabEntry() { return w->closeTabEntry; }
  FXMenuCommand* clearEntry() { return w->clearEntry; }
  FXMenuCommand* clearAllEntry() { return w->clearAllEntry; }
  FXMenuCheck* usersEntry() { return w->usersEntry; }
  FXArray<IrcSocket*>& servers() { return w->servers; }
  FXArray<FXFont*>& retiredFonts() { return w->retiredFonts; }
};

// Runs a function from the event loop of a modal dialog.
class Later : public FXObject {
  FXDECLARE(Later)
public:
  enum { ID_RUN = 1 };
  Later() {}
  std::function<void()> fn;
  long onRun(FXObject*, FXSelector, void*) {
    if (fn) fn();
    return 1;
  }
};
FXDEFMAP(Later) LaterMap[] = {FXMAPFUNC(SEL_TIMEOUT, Later::ID_RUN, Later::onRun)};
FXIMPLEMENT(Later, FXObject, LaterMap, ARRAYNUMBER(LaterMap))

namespace {

FXApp* theApp() {
  static FXApp* app = nullptr;
  if (!app) {
    static int argc = 1;
    static char name[] = "vomel";
    static char* argv[] = {name, nullptr};
    app = new FXApp("vomel", "");
    app->reg().setAsciiMode(TRUE);
    app->init(argc, argv, TRUE);
    app->create();
  }
  return app;
}

FXString home() {
  return FXSystem::getHomeDirectory();
}
FXString settingsPath() {
  return home() + "/.foxrc/vomel";
}

void writeFile(const FXString& path, const std::string& text) {
  FILE* f = std::fopen(path.text(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

std::string fileText(const FXString& path) {
  std::ifstream in(path.text(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int modeOf(const FXString& path) {
  struct stat st;
  if (stat(path.text(), &st) != 0) return -1;
  return st.st_mode & 0777;
}

class Window : public ::testing::Test {
protected:
  void SetUp() override {
    app = theApp();
    // A fresh working directory: icons/default exists only when a test makes it.
    char tmpl[] = "/tmp/vomel-window-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    workdir = tmpl;
    ASSERT_EQ(chdir(workdir.text()), 0);
    app->reg().clear();
    std::remove(settingsPath().text());
  }
  void TearDown() override {
    delete w;
    w = nullptr;
    ASSERT_EQ(chdir("/"), 0);
    std::string cmd = std::string("rm -rf '") + workdir.text() + "'";
    (void)std::system(cmd.c_str());
  }

  void makeThemeDir() {
    ASSERT_EQ(mkdir("icons", 0755), 0);
    ASSERT_EQ(mkdir("icons/default", 0755), 0);
  }

  // Loads a prepared settings file into the registry, as FXApp::init would.
  void prepare(const std::string& text) {
    FXString path = workdir + "/prepared";
    writeFile(path, text);
    ASSERT_TRUE(app->reg().parseFile(path, true));
  }

  vomelProbe open(FXbool create = TRUE) {
    makeAllIcons(app);
    w = new vomel(app);
    if (create) w->create();
    return vomelProbe{w};
  }

  // Quits through the Quit command and returns what the file holds.
  void quit(FXSelector sel = FXSEL(SEL_COMMAND, vomel::ID_QUIT)) {
    ASSERT_EQ(w->handle(w, sel, nullptr), 1);
    ASSERT_TRUE(written.parseFile(settingsPath(), true)) << "no settings file written";
  }

  IrcTabItem* tab(FXint n) { return (IrcTabItem*)w->getTabBook()->childAtIndex(2 * n); }

  FXApp* app = nullptr;
  vomel* w = nullptr;
  FXString workdir;
  FXSettings written;
};

TEST_F(Window, BuiltWithOneIdleConnectionAndTheServerTab) {
  vomelProbe p = open();
  EXPECT_EQ(w->getTitle(), "vomel");
  EXPECT_EQ(w->getWidth(), 800);
  EXPECT_EQ(w->getHeight(), 600);
  EXPECT_EQ(w->getX(), (app->getRootWindow()->getWidth() - 800) / 2);
  EXPECT_EQ(w->getY(), (app->getRootWindow()->getHeight() - 600) / 2);
  EXPECT_TRUE(w->shown());
  EXPECT_EQ(w->getIcon(), bigIcon);
  EXPECT_EQ(w->getMiniIcon(), smallIcon);

  // children in order; the tab book sits directly in a frame of the window
  EXPECT_EQ(w->getFirst(), (FXWindow*)p.menubar());
  EXPECT_EQ(p.menubar()->getNext(), (FXWindow*)p.statusbar());
  EXPECT_EQ(p.statusbar()->getNext(), (FXWindow*)p.mainframe());
  EXPECT_EQ(w->getTabBook()->getParent(), (FXWindow*)p.mainframe());
  EXPECT_EQ(w->getTabBook()->getParent()->getParent(), (FXWindow*)w);
  EXPECT_EQ(w->getTabBook()->getTabStyle(), (FXuint)TABBOOK_BOTTOMTABS);
  EXPECT_FALSE(w->getTabBook()->getPackingHints() & PACK_UNIFORM_WIDTH);
  EXPECT_TRUE(w->getTabBook()->getPackingHints() & PACK_UNIFORM_HEIGHT);

  ASSERT_EQ(w->getTabBook()->numChildren(), 2);
  IrcTabItem* t = tab(0);
  ASSERT_TRUE(t->isMemberOf(FXMETACLASS(IrcTabItem)));
  EXPECT_EQ(t->getText(), "(server)");
  EXPECT_EQ(t->getIcon(), serverTabIcon);
  EXPECT_EQ(t->getType(), (FXint)IrcTabItem::SERVER);

  ASSERT_EQ(w->getServers().no(), 1);
  IrcSocket* s = w->getServers()[0];
  EXPECT_FALSE(s->getConnected());
  EXPECT_TRUE(s->findTarget(w));
  EXPECT_TRUE(s->findTarget(t));
  EXPECT_EQ(w->getEncoding(), FXString(codecNameFromCodePage(systemCodePage()).c_str()));

  EXPECT_FALSE(p.disconnectEntry()->isEnabled());
  EXPECT_FALSE(p.closeTabEntry()->isEnabled());
  EXPECT_TRUE(p.clearEntry()->isEnabled());
  EXPECT_TRUE(p.clearAllEntry()->isEnabled());
  EXPECT_TRUE(p.usersEntry()->isEnabled());
  EXPECT_TRUE(p.usersEntry()->getCheck());
}

TEST_F(Window, AcceleratorsOfTheMenusAndTheTabKeys) {
  open();
  FXAccelTable* table = w->getAccelTable();
  ASSERT_NE(table, nullptr);
  const FXuint digits[] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
  for (FXuint key : digits) EXPECT_TRUE(table->hasAccel(MKUINT(key, ALTMASK))) << key;
  EXPECT_FALSE(table->hasAccel(MKUINT(KEY_0, ALTMASK)));
  EXPECT_TRUE(table->hasAccel(MKUINT(KEY_Tab, CONTROLMASK)));
  EXPECT_TRUE(table->hasAccel(MKUINT(KEY_n, CONTROLMASK)));
  EXPECT_TRUE(table->hasAccel(MKUINT(KEY_N, CONTROLMASK)));
  for (const char* text :
       {"F2", "Ctrl-K", "Ctrl-D", "Alt-F4", "Ctrl-W", "Ctrl-L", "Ctrl-Shift-L", "Ctrl-U", "F1"})
    EXPECT_TRUE(table->hasAccel(parseAccel(text))) << text;
}

TEST_F(Window, UsersListEntryFollowsTheStoredSetting) {
  prepare("[SETTINGS]\nusersShown=false\n");
  vomelProbe p = open();
  EXPECT_FALSE(p.usersShown());
  EXPECT_FALSE(p.usersEntry()->getCheck());
  // the users command turns it over, and the next save keeps it
  w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_USERS), nullptr);
  EXPECT_TRUE(p.usersShown());
  EXPECT_TRUE(tab(0)->usersShown);
  quit();
  EXPECT_TRUE(written.readBoolEntry("SETTINGS", "usersShown", FALSE));
}

TEST_F(Window, DefaultsWithoutAnySettings) {
  for (bool themeDir : {true, false}) {
    SCOPED_TRACE(themeDir ? "with ./icons/default" : "without ./icons/default");
    if (themeDir)
      makeThemeDir();
    else
      ASSERT_EQ(system("rm -rf icons"), 0);
    app->reg().clear();
    vomelProbe p = open();
    EXPECT_TRUE(p.usersShown());
    EXPECT_EQ(p.usersIgnore().no(), 0);
    EXPECT_EQ(p.commandsList(), "");
    EXPECT_EQ(p.themePath(), "./icons/default");
    EXPECT_EQ(p.themesList(), themeDir ? "./icons/default;" : "internal;./icons/default;");
    IrcColor c = p.colors();
    EXPECT_EQ(c.text, FXRGB(0, 0, 0));
    EXPECT_EQ(c.back, FXRGB(255, 255, 255));
    EXPECT_EQ(c.user, FXRGB(191, 191, 191));
    EXPECT_EQ(c.action, FXRGB(255, 165, 0));
    EXPECT_EQ(c.notice, FXRGB(0, 0, 255));
    EXPECT_EQ(c.error, FXRGB(255, 0, 0));
    EXPECT_EQ(c.hilight, FXRGB(0, 255, 0));
    ASSERT_NE(p.ircFont(), nullptr);
    FXFontDesc normal, irc;
    app->getNormalFont()->getFontDesc(normal);
    p.ircFont()->getFontDesc(irc);
    EXPECT_STREQ(irc.face, normal.face);
    EXPECT_EQ(irc.size, normal.size);
    EXPECT_FALSE(p.sameCmd());
    EXPECT_FALSE(p.sameList());
    EXPECT_EQ(p.maxAway(), 200);
    EXPECT_FALSE(p.logging());
    EXPECT_TRUE(p.ownServerWindow());
    EXPECT_TRUE(p.serverWindow());
    EXPECT_EQ(p.nickCompletionChar(), ":");
    EXPECT_EQ(p.logPath(), "");
    EXPECT_EQ(p.serverList().no(), 0);
    delete w;
    w = nullptr;
  }
}

TEST_F(Window, QuitWritesExactlyTheKeysAndDefaults) {
  makeThemeDir();
  mode_t before = umask(022);
  umask(before);
  open();
  quit();
  EXPECT_EQ(w->getServers().no(), 0);

  EXPECT_EQ(written.readIntEntry("SERVERS", "number", -1), 0);
  EXPECT_EQ(written.readIntEntry("USERS", "number", -1), 0);

  std::set<std::string> keys;
  FXStringDict* settings = written.find("SETTINGS");
  ASSERT_NE(settings, nullptr);
  for (FXint pos = settings->first(); pos < settings->size(); pos = settings->next(pos))
    keys.insert(settings->key(pos));
  std::set<std::string> expected = {
      "usersShown",    "commandsList", "themePath",    "themesList",        "textColor",
      "textBackColor", "userColor",    "actionsColor", "noticeColor",       "errorColor",
      "hilightColor",  "ircFont",      "maxAway",      "logging",           "sameCmd",
      "sameList",      "serverWindow", "logPath",      "nickCompletionChar"};
  EXPECT_EQ(keys, expected);

  const char* S = "SETTINGS";
  EXPECT_STREQ(written.readStringEntry(S, "usersShown", ""), "true");
  EXPECT_STREQ(written.readStringEntry(S, "commandsList", "x"), "");
  EXPECT_STREQ(written.readStringEntry(S, "themePath", ""), "./icons/default");
  EXPECT_STREQ(written.readStringEntry(S, "themesList", ""), "./icons/default;");
  EXPECT_EQ(written.readColorEntry(S, "textColor", 1), FXRGB(0, 0, 0));
  EXPECT_EQ(written.readColorEntry(S, "textBackColor", 1), FXRGB(255, 255, 255));
  EXPECT_EQ(written.readColorEntry(S, "userColor", 1), FXRGB(191, 191, 191));
  EXPECT_EQ(written.readColorEntry(S, "actionsColor", 1), FXRGB(255, 165, 0));
  EXPECT_EQ(written.readColorEntry(S, "noticeColor", 1), FXRGB(0, 0, 255));
  EXPECT_EQ(written.readColorEntry(S, "errorColor", 1), FXRGB(255, 0, 0));
  EXPECT_EQ(written.readColorEntry(S, "hilightColor", 1), FXRGB(0, 255, 0));
  EXPECT_STRNE(written.readStringEntry(S, "ircFont", ""), "");
  EXPECT_STREQ(written.readStringEntry(S, "maxAway", ""), "200");
  EXPECT_STREQ(written.readStringEntry(S, "logging", ""), "false");
  EXPECT_STREQ(written.readStringEntry(S, "sameCmd", ""), "false");
  EXPECT_STREQ(written.readStringEntry(S, "sameList", ""), "false");
  EXPECT_STREQ(written.readStringEntry(S, "serverWindow", ""), "true");
  EXPECT_STREQ(written.readStringEntry(S, "logPath", "x"), "");
  EXPECT_STREQ(written.readStringEntry(S, "nickCompletionChar", ""), ":");

  // the toolkit's own layout, as its writer would have made it
  FXString theirs = workdir + "/toolkit";
  ASSERT_TRUE(app->reg().unparseFile(theirs));
  EXPECT_EQ(fileText(settingsPath()), fileText(theirs));
  // and the toolkit's writer at exit has nothing left to do
  EXPECT_FALSE(app->reg().isModified());

  // private: the file holds passwords
  EXPECT_EQ(modeOf(settingsPath()), 0600);
  EXPECT_EQ(modeOf(home() + "/.foxrc"), 0700);
  mode_t after = umask(022);
  umask(after);
  EXPECT_EQ(after, before);
}

TEST_F(Window, CloseBoxQuitsLikeTheQuitEntry) {
  open();
  quit(FXSEL(SEL_CLOSE, 0));
  EXPECT_EQ(w->getServers().no(), 0);
  EXPECT_EQ(written.readIntEntry("SERVERS", "number", -1), 0);
}

TEST_F(Window, ExistingFoxrcDirectoryIsLeftAsItIs) {
  std::string cmd = std::string("rm -rf '") + home().text() + "/.foxrc'";
  ASSERT_EQ(system(cmd.c_str()), 0);
  ASSERT_EQ(mkdir((home() + "/.foxrc").text(), 0755), 0);
  ASSERT_EQ(chmod((home() + "/.foxrc").text(), 0755), 0);
  // an older file that others could read becomes private
  writeFile(settingsPath(), "[SETTINGS]\nmaxAway=5\n");
  ASSERT_EQ(chmod(settingsPath().text(), 0644), 0);
  open();
  quit();
  EXPECT_EQ(modeOf(home() + "/.foxrc"), 0755);
  EXPECT_EQ(modeOf(settingsPath()), 0600);
}

TEST_F(Window, InternalThemeIsListedOnceEvenWhenAFileHasItsName) {
  vomelProbe p = open();
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
  FXString dir = home() + "/cwd";
  ASSERT_EQ(mkdir(dir.text(), 0700), 0);
  ASSERT_EQ(chdir(dir.text()), 0);
  writeFile("internal", "");
  FXString list = p.w->checkThemesList("internal;");
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(list, "internal;");
}

struct Correction {
  const char* name;
  bool themeDir;
  const char* file;
  std::function<void(vomelProbe&)> check;
};

TEST_F(Window, ReaderCorrectsStoredValues) {
  FXString logdir = FXString("/tmp/vomel-logs-") + FXStringVal((FXint)getpid());
  ASSERT_EQ(mkdir(logdir.text(), 0700), 0);
  std::string existing = std::string("logging=true\nlogPath=") + logdir.text() + "\n";
  const Correction cases[] = {
      {"internal theme stays", false, "themePath=internal\n",
       [](vomelProbe& p) {
         EXPECT_EQ(p.themePath(), "internal");
         EXPECT_EQ(p.themesList(), "internal;");
       }},
      {"missing theme directory", true, "themePath=/no/such/theme\n",
       [](vomelProbe& p) {
         EXPECT_EQ(p.themePath(), "./icons/default");
         EXPECT_EQ(p.themesList(), "./icons/default;");
       }},
      {"themes list drops missing entries", true,
       "themesList=internal;./icons/default;/no/such/dir;\n",
       [](vomelProbe& p) { EXPECT_EQ(p.themesList(), "internal;./icons/default;"); }},
      {"themes list without the default directory", false,
       "themesList=internal;./icons/default;/no/such/dir;\n",
       [](vomelProbe& p) { EXPECT_EQ(p.themesList(), "internal;"); }},
      {"last entry without separator is not looked at", true,
       "themesList=internal;./icons/default\n",
       [](vomelProbe& p) { EXPECT_EQ(p.themesList(), "internal;"); }},
      {"nothing left gives the two defaults", true, "themesList=/no/a;/no/b;\n",
       [](vomelProbe& p) { EXPECT_EQ(p.themesList(), "internal;./icons/default;"); }},
      {"completion character keeps one byte", true, "nickCompletionChar=\", \"\n",
       [](vomelProbe& p) { EXPECT_EQ(p.nickCompletionChar(), ","); }},
      {"completion character keeps one whole UTF-8 character", true,
       "nickCompletionChar=\"\xe2\x86\x92 \"\n",
       [](vomelProbe& p) { EXPECT_EQ(p.nickCompletionChar(), "\xe2\x86\x92"); }},
      {"empty completion character stays empty", true, "nickCompletionChar=\n",
       [](vomelProbe& p) { EXPECT_EQ(p.nickCompletionChar(), ""); }},
      {"logging without a log path", true, "logging=true\n",
       [](vomelProbe& p) { EXPECT_FALSE(p.logging()); }},
      {"logging into a missing directory", true, "logging=true\nlogPath=/no/such/logs\n",
       [](vomelProbe& p) {
         EXPECT_FALSE(p.logging());
         EXPECT_EQ(p.logPath(), "/no/such/logs");
       }},
      {"logging into an existing directory", true, existing.c_str(),
       [](vomelProbe& p) { EXPECT_TRUE(p.logging()); }},
      {"server tab option read once", true, "serverWindow=false\n",
       [](vomelProbe& p) {
         EXPECT_FALSE(p.ownServerWindow());
         EXPECT_FALSE(p.serverWindow());
       }},
      {"stored values are taken", true,
       "usersShown=false\ncommandsList=JOIN;PART;\ntextColor=Red\nmaxAway=7\nsameCmd=true\n"
       "sameList=true\nircFont=\"Sans,120\"\n",
       [](vomelProbe& p) {
         EXPECT_FALSE(p.usersShown());
         EXPECT_EQ(p.commandsList(), "JOIN;PART;");
         EXPECT_EQ(p.colors().text, FXRGB(255, 0, 0));
         EXPECT_EQ(p.maxAway(), 7);
         EXPECT_TRUE(p.sameCmd());
         EXPECT_TRUE(p.sameList());
         ASSERT_NE(p.ircFont(), nullptr);
         FXFontDesc d;
         p.ircFont()->getFontDesc(d);
         EXPECT_STREQ(d.face, "Sans");
         EXPECT_EQ(d.size, 120u);
       }},
  };
  for (const Correction& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(system("rm -rf icons"), 0);
    if (c.themeDir) makeThemeDir();
    app->reg().clear();
    prepare(std::string("[SETTINGS]\n") + c.file);
    vomelProbe p = open(FALSE);
    c.check(p);
    delete w;
    w = nullptr;
  }
  rmdir(logdir.text());
}

TEST_F(Window, NumberedSectionsWithMissingKeys) {
  prepare(
      "[USERS]\nnumber=2\n[USER0]\nnick=troll\nchannel=#a,#b\nserver=irc.example\n"
      "[USER1]\nchannel=#x\n"
      "[SERVERS]\nnumber=2\n[SERVER0]\nautoconnect=false\n[SERVER1]\nhostname=irc.example\n"
      "port=6697\n");
  vomelProbe p = open();
  ASSERT_EQ(p.usersIgnore().no(), 2);
  EXPECT_EQ(p.usersIgnore()[0].nick, "troll");
  EXPECT_EQ(p.usersIgnore()[0].channel, "#a,#b");
  EXPECT_EQ(p.usersIgnore()[0].server, "irc.example");
  EXPECT_EQ(p.usersIgnore()[1].nick, "xxx1");
  EXPECT_EQ(p.usersIgnore()[1].channel, "#x");
  EXPECT_EQ(p.usersIgnore()[1].server, "all");

  ASSERT_EQ(p.serverList().no(), 2);
  const ServerInfo& s0 = p.serverList()[0];
  EXPECT_EQ(s0.hostname, "localhost0");
  EXPECT_EQ(s0.port, 6667);
  EXPECT_EQ(s0.nick, "xxx");
  EXPECT_EQ(s0.realname, "xxx");
  EXPECT_EQ(s0.passwd, "");
  EXPECT_EQ(s0.channels, "");
  EXPECT_FALSE(s0.autoconnect);
  EXPECT_EQ(p.serverList()[1].hostname, "irc.example");
  EXPECT_EQ(p.serverList()[1].port, 6697);
  // nothing marked for auto-connect: the idle connection stays as it was
  EXPECT_EQ(w->getServers().no(), 1);
  EXPECT_EQ(tab(0)->getText(), "(server)");
}

// The stored counts are not trusted: only sections that are there are read,
// and quit writes only those.
TEST_F(Window, CountsReadOnlyTheSectionsThatExist) {
  struct Row {
    const char* name;
    const char* count;
    std::vector<int> present;   // numbered sections in the file
    std::vector<int> expected;  // the sections whose entries are read, in order
  } rows[] = {
      {"zero", "0", {0, 1}, {}},
      {"negative", "-5", {0}, {}},
      {"three with one missing", "3", {0, 2}, {0, 2}},
      {"largest int with two sections", "2147483647", {0, 1}, {0, 1}},
      {"more sections than the count", "1", {0, 1}, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app->reg().clear();
    std::remove(settingsPath().text());
    std::string file =
        std::string("[SERVERS]\nnumber=") + row.count + "\n[USERS]\nnumber=" + row.count + "\n";
    for (int i : row.present) {
      file += "[SERVER" + std::to_string(i) + "]\nhostname=host" + std::to_string(i) + "\n";
      file += "[USER" + std::to_string(i) + "]\nnick=nick" + std::to_string(i) + "\n";
    }
    prepare(file);
    // Start-up does not walk the stored count; quit's file sync is not timed.
    auto start = std::chrono::steady_clock::now();
    vomelProbe p = open();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count();
    quit();
    EXPECT_LT(took, 1000);
    ASSERT_EQ(p.serverList().no(), (FXint)row.expected.size());
    ASSERT_EQ(p.usersIgnore().no(), (FXint)row.expected.size());
    for (size_t k = 0; k < row.expected.size(); k++) {
      EXPECT_EQ(p.serverList()[k].hostname, FXStringFormat("host%d", row.expected[k]));
      EXPECT_EQ(p.usersIgnore()[k].nick, FXStringFormat("nick%d", row.expected[k]));
    }
    // quit wrote the real entries, renumbered from 0, and nothing more
    const FXint n = (FXint)row.expected.size();
    EXPECT_EQ(written.readIntEntry("SERVERS", "number", -1), n);
    EXPECT_EQ(written.readIntEntry("USERS", "number", -1), n);
    for (FXint k = 0; k < n; k++) {
      EXPECT_STREQ(written.readStringEntry(FXStringFormat("SERVER%d", k).text(), "hostname", ""),
                   FXStringFormat("host%d", row.expected[k]).text());
      EXPECT_STREQ(written.readStringEntry(FXStringFormat("USER%d", k).text(), "nick", ""),
                   FXStringFormat("nick%d", row.expected[k]).text());
    }
    EXPECT_LT(fileText(settingsPath()).size(), 4096u);
    delete w;
    w = nullptr;
    written.clear();
  }
}

// Font descriptions the toolkit cannot make a font of give the default font;
// the next save writes a usable one in their place.
TEST_F(Window, UnusableFontDescriptionFallsBackToTheDefault) {
  FXFontDesc normal;
  app->getNormalFont()->getFontDesc(normal);
  for (const char* bad : {",,,,,,", ",", "[Sans],120,bold", ",0,bold,italic"}) {
    SCOPED_TRACE(bad);
    app->reg().clear();
    std::remove(settingsPath().text());
    prepare(std::string("[SETTINGS]\nircFont=\"") + bad + "\"\nmaxAway=7\n");
    vomelProbe p = open();
    ASSERT_NE(p.ircFont(), nullptr);
    EXPECT_NE(p.ircFont()->id(), 0u);
    FXFontDesc irc;
    p.ircFont()->getFontDesc(irc);
    EXPECT_STREQ(irc.face, normal.face);
    EXPECT_EQ(irc.size, normal.size);
    EXPECT_EQ(p.maxAway(), 7);
    quit();
    FXString stored = written.readStringEntry("SETTINGS", "ircFont", "");
    EXPECT_NE(stored, bad);
    FXFont again(app, stored);
    EXPECT_NO_THROW(again.create());
    delete w;
    w = nullptr;
    written.clear();
  }
}

TEST_F(Window, ServersAndIgnoredUsersAreWrittenBack) {
  prepare(
      "[USERS]\nnumber=1\n[USER0]\nnick=troll*\nchannel=all\nserver=all\n"
      "[SERVERS]\nnumber=1\n[SERVER0]\nhostname=irc.example\nport=7000\nnick=me\n"
      "realname=Me Myself\nchannels=#one,#two\nautoconnect=false\n");
  vomelProbe p = open();
  p.serverList()[0].passwd = "s3cret";
  quit();
  EXPECT_EQ(written.readIntEntry("SERVERS", "number", -1), 1);
  EXPECT_STREQ(written.readStringEntry("SERVER0", "hostname", ""), "irc.example");
  EXPECT_EQ(written.readIntEntry("SERVER0", "port", 0), 7000);
  EXPECT_STREQ(written.readStringEntry("SERVER0", "nick", ""), "me");
  EXPECT_STREQ(written.readStringEntry("SERVER0", "realname", ""), "Me Myself");
  EXPECT_STREQ(written.readStringEntry("SERVER0", "channels", ""), "#one,#two");
  EXPECT_STREQ(written.readStringEntry("SERVER0", "autoconnect", ""), "false");
  FXString hes = written.readStringEntry("SERVER0", "hes", "");
  EXPECT_NE(hes, "s3cret");  // not in the clear
  EXPECT_EQ(w->decodePassword(hes), "s3cret");
  EXPECT_EQ(written.readIntEntry("USERS", "number", -1), 1);
  EXPECT_STREQ(written.readStringEntry("USER0", "nick", ""), "troll*");
}

TEST_F(Window, DeletedServerLeavesItsSectionButNoPassword) {
  prepare(
      "[SERVERS]\nnumber=3\n"
      "[SERVER0]\nhostname=a\nhes=x\n[SERVER1]\nhostname=b\nhes=y\n[SERVER2]\nhostname=c\nhes=z\n"
      "[SERVER7]\nhostname=old\nhes=w\n");
  vomelProbe p = open();
  ASSERT_EQ(p.serverList().no(), 3);
  p.serverList().erase(1);
  quit();
  EXPECT_EQ(written.readIntEntry("SERVERS", "number", -1), 2);
  EXPECT_STREQ(written.readStringEntry("SERVER0", "hostname", ""), "a");
  EXPECT_STREQ(written.readStringEntry("SERVER1", "hostname", ""), "c");
  EXPECT_TRUE(written.existingEntry("SERVER0", "hes"));
  EXPECT_TRUE(written.existingEntry("SERVER1", "hes"));
  // the section of index 2 stays, without its password; so does a stray one
  EXPECT_STREQ(written.readStringEntry("SERVER2", "hostname", ""), "c");
  EXPECT_FALSE(written.existingEntry("SERVER2", "hes"));
  EXPECT_STREQ(written.readStringEntry("SERVER7", "hostname", ""), "old");
  EXPECT_FALSE(written.existingEntry("SERVER7", "hes"));
}

TEST_F(Window, PasswordsComeBackThroughTheSettingsFile) {
  vomelProbe p = open();
  FXArray<FXString> passwords;
  for (FXint pos = 0; pos < 8; pos++)
    for (FXint c = 0x20; c <= 0x7e; c++) {
      FXString pw("abcdefghij");
      pw[pos] = (FXchar)c;
      passwords.append(pw);
    }
  passwords.append("");
  passwords.append("p\xc3\xa4ssw\xc3\xb6rd");
  passwords.append("\xe2\x82\xac uro");
  passwords.append("tab\there");
  for (FXint i = 0; i < passwords.no(); i++) {
    ServerInfo s;
    s.hostname = FXStringFormat("host%d", i);
    s.port = 6667;
    s.nick = "n";
    s.realname = "r";
    s.passwd = passwords[i];
    s.autoconnect = FALSE;
    p.serverList().append(s);
  }
  quit();
  delete w;
  w = nullptr;

  app->reg().clear();
  ASSERT_TRUE(app->reg().parseFile(settingsPath(), true));
  vomelProbe back = open();
  ASSERT_EQ(back.serverList().no(), passwords.no());
  for (FXint i = 0; i < passwords.no(); i++)
    EXPECT_EQ(back.serverList()[i].passwd, passwords[i]) << "entry " << i;
}

// A listening socket on 127.0.0.1 that collects what a client sends.
struct Listener {
  int fd = -1;
  int conn = -1;
  int port = 0;
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, (sockaddr*)&a, sizeof a) == 0 && listen(fd, 4) == 0) {
      socklen_t len = sizeof a;
      getsockname(fd, (sockaddr*)&a, &len);
      port = ntohs(a.sin_port);
    }
  }
  ~Listener() {
    if (conn >= 0) close(conn);
    if (fd >= 0) close(fd);
  }
  // Bytes received within a short wait, up to `until` when given.
  std::string read(const std::string& until = "") {
    if (conn < 0) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) return "";
      conn = accept(fd, nullptr, nullptr);
    }
    std::string got;
    for (int i = 0; i < 40; i++) {
      pollfd p{conn, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) {
        if (until.empty() || got.find(until) != std::string::npos) break;
        continue;
      }
      char buf[512];
      ssize_t n = recv(conn, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, n);
    }
    return got;
  }
};

TEST_F(Window, AutoConnectAtStartReusesTheIdleConnectionOnlyForTheFirstEntry) {
  Listener one, two;
  ASSERT_GT(one.port, 0);
  ASSERT_GT(two.port, 0);
  std::string hes = storePassword("pw").text();
  std::string file = "[SERVERS]\nnumber=4\n";
  file += "[SERVER0]\nhostname=127.0.0.1\nport=" + std::to_string(one.port) +
          "\nnick=\nrealname=\nhes=\"" + hes + "\"\nchannels=#\nautoconnect=true\n";
  // same host and port as a connected one: skipped
  file += "[SERVER1]\nhostname=127.0.0.1\nport=" + std::to_string(one.port) +
          "\nnick=bob\nautoconnect=true\n";
  file += "[SERVER2]\nhostname=127.0.0.1\nport=" + std::to_string(two.port) +
          "\nnick=later\nautoconnect=false\n";
  file += "[SERVER3]\nhostname=127.0.0.1\nport=" + std::to_string(two.port) +
          "\nnick=carol\nrealname=\nchannels=#a,#b\nautoconnect=true\n";
  prepare(file);
  vomelProbe p = open(FALSE);
  IrcSocket* idle = w->getServers()[0];
  w->create();
  EXPECT_TRUE(w->shown());
  EXPECT_EQ(p.serverList().no(), 4);
  ASSERT_EQ(w->getServers().no(), 2);
  EXPECT_EQ(w->getServers()[1], idle);  // the first entry took the idle connection
  EXPECT_TRUE(w->getServers()[0]->getConnected());
  EXPECT_TRUE(w->getServers()[1]->getConnected());
  ASSERT_EQ(w->getTabBook()->numChildren(), 4);
  EXPECT_EQ(tab(0)->getText(), "127.0.0.1");
  EXPECT_EQ(tab(1)->getText(), "127.0.0.1");
  EXPECT_EQ(one.read("USER"), "PASS pw\r\nNICK _xxx_\r\nUSER _xxx_ 0 * :_xxx_\r\n");
  EXPECT_EQ(two.read("USER"), "NICK carol\r\nUSER carol 0 * :carol\r\n");

  quit();
  EXPECT_EQ(one.read("QUIT"), "QUIT\r\n");
  EXPECT_EQ(two.read("QUIT"), "QUIT\r\n");
  EXPECT_EQ(w->getServers().no(), 0);
}

// The first shown top-level window of a class, or NULL.
FXWindow* shownOf(FXApp* app, const FXMetaClass* cls) {
  for (FXWindow* c = app->getRootWindow()->getFirst(); c; c = c->getNext())
    if (c->isMemberOf(cls) && c->shown()) return c;
  return nullptr;
}

// Arms later to answer, ms from now, the first shown dialog of a class:
// inspect sees it, then it gets the answer. With none shown, the modal loop
// ends.
void answerLater(FXApp* app, Later& later, const FXMetaClass* cls, FXSelector answer, FXuint ms,
                 std::function<void(FXWindow*)> inspect) {
  later.fn = [app, &later, cls, answer, inspect]() {
    FXWindow* c = shownOf(app, cls);
    if (!c) {
      app->stopModal();
      return;
    }
    inspect(c);
    c->handle(&later, FXSEL(SEL_COMMAND, answer), nullptr);
  };
  app->addTimeout(&later, Later::ID_RUN, ms);
}

// Calls fn for every window below win, depth first.
void forEachBelow(FXWindow* win, const std::function<void(FXWindow*)>& fn) {
  for (FXWindow* c = win->getFirst(); c; c = c->getNext()) {
    fn(c);
    forEachBelow(c, fn);
  }
}

// Every label text below a window, depth first.
void collectLabels(FXWindow* win, std::string& out) {
  for (FXWindow* c = win->getFirst(); c; c = c->getNext()) {
    if (c->isMemberOf(FXMETACLASS(FXLabel))) {
      out += ((FXLabel*)c)->getText().text();
      out += "|";
    }
    collectLabels(c, out);
  }
}

TEST_F(Window, DisconnectAsksWhileConnectedAndClosesTheConnectionsTabs) {
  Listener peer;
  ASSERT_GT(peer.port, 0);
  open();
  w->startConnection("127.0.0.1", peer.port, "", "me", "me", "me", "", TRUE);
  IrcSocket* s = w->getServers()[0];
  ASSERT_TRUE(s->getConnected());
  peer.read("USER");

  // Answers the first dialog box shown, from the dialog's own loop.
  std::string labels;
  Later later;
  auto drive = [&](FXSelector answer) {
    labels.clear();
    answerLater(app, later, FXMETACLASS(FXDialogBox), answer, 150, [&](FXWindow* c) {
      labels = ((FXDialogBox*)c)->getTitle().text();
      labels += "|";
      collectLabels(c, labels);
    });
    w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_DISCONNECT), nullptr);
  };
  // cancelled: nothing changes
  drive(FXDialogBox::ID_CANCEL);
  EXPECT_NE(labels.find("Confirm disconnect|"), std::string::npos) << labels;
  EXPECT_NE(labels.find(FXStringFormat("Disconnect server: 127.0.0.1:%d?", peer.port).text()),
            std::string::npos)
      << labels;
  // a "&" in the name shows as itself, not as a hot-key mark
  s->setServerName("irc&co");
  drive(FXDialogBox::ID_CANCEL);
  EXPECT_NE(labels.find(FXStringFormat("Disconnect server: irc&co:%d?", peer.port).text()),
            std::string::npos)
      << labels;
  EXPECT_TRUE(s->getConnected());
  EXPECT_EQ(w->getTabBook()->numChildren(), 2);

  // accepted: QUIT goes out and the connection's tabs close
  drive(FXDialogBox::ID_ACCEPT);
  EXPECT_FALSE(s->getConnected());
  EXPECT_EQ(peer.read("QUIT"), "QUIT\r\n");
  EXPECT_EQ(w->getTabBook()->numChildren(), 0);
  EXPECT_EQ(w->getServers().no(), 1);  // the connection itself stays

  vomelProbe p{w};
  EXPECT_FALSE(p.disconnectEntry()->isEnabled());
  EXPECT_FALSE(p.closeTabEntry()->isEnabled());
}

TEST_F(Window, DisconnectOfAnIdleConnectionClosesItsTabsWithoutAsking) {
  open();
  // a dialog that opened anyway is noted and cancelled by the timer
  bool asked = false;
  Later later;
  later.fn = [&]() {
    for (FXWindow* c = app->getRootWindow()->getFirst(); c; c = c->getNext())
      if (c->isMemberOf(FXMETACLASS(FXDialogBox)) && c->shown()) {
        asked = true;
        c->handle(&later, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), nullptr);
      }
  };
  app->addTimeout(&later, Later::ID_RUN, 150);
  w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_DISCONNECT), nullptr);
  app->removeTimeout(&later, Later::ID_RUN);
  EXPECT_FALSE(asked);
  EXPECT_EQ(w->getTabBook()->numChildren(), 0);
  // with no tab left it only updates the menus
  w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_DISCONNECT), nullptr);
  EXPECT_EQ(w->getServers().no(), 1);
}

TEST_F(Window, HelpShowsTheKeyBindingsInItsTextView) {
  open();
  std::string text, title;
  Later later;
  answerLater(app, later, FXMETACLASS(FXDialogBox), FXDialogBox::ID_ACCEPT, 150, [&](FXWindow* c) {
    title = ((FXDialogBox*)c)->getTitle().text();
    forEachBelow(c, [&](FXWindow* k) {
      if (k->isMemberOf(FXMETACLASS(FXText))) text = ((FXText*)k)->getText().text();
    });
  });
  w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_HELP), nullptr);
  EXPECT_EQ(title, "Help");
  EXPECT_EQ(text.rfind("   vomel, another IRC client\n", 0), 0u);
  const char* bindings =
      "     o Help - F1\n"
      "     o Server list - F2\n"
      "     o Quick connect - Ctrl-k\n"
      "     o Disconnect - Ctrl-d\n"
      "     o Close current tab - Ctrl-w\n"
      "     o Clear window - Ctrl-l\n"
      "     o Clear all windows - Ctrl-shift-l\n"
      "     o Show/Hide users list - Ctrl-u\n"
      "     o Switch between tabs - Alt-0~9 or Ctrl-tab\n"
      "     o Switch between unreaded tabs - Ctrl-n\n"
      "    o Quit - Alt-F4\n";
  EXPECT_NE(text.find(std::string("   Key bindings:\n   =-=-=-=-=-=-=\n \n") + bindings),
            std::string::npos)
      << text;
  for (const char* heading : {"Description", "Configuration", "Bugs", "Translations", "Patches"})
    EXPECT_NE(text.find(std::string("\n   ") + heading + "\n   =-"), std::string::npos) << heading;
}

TEST_F(Window, AcceptedPreferencesReachEveryTabAndCancelledOnesNothing) {
  prepare("[SETTINGS]\nmaxAway=40\n");
  vomelProbe p = open();
  FXFont* before = p.ircFont();
  for (FXSelector answer :
       {(FXSelector)ConfigDialog::ID_CANCELBUTTON, (FXSelector)ConfigDialog::ID_CLOSEBUTTON}) {
    bool found = false;
    Later later;
    answerLater(app, later, FXMETACLASS(ConfigDialog), answer, 200, [&](FXWindow* c) {
      found = true;
      forEachBelow(c, [](FXWindow* k) {
        if (k->isMemberOf(FXMETACLASS(FXSpinner))) ((FXSpinner*)k)->setValue(55);
      });
    });
    w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_OPTIONS), nullptr);
    ASSERT_TRUE(found);
    if (answer == (FXSelector)ConfigDialog::ID_CANCELBUTTON) {
      EXPECT_FALSE(FXStat::exists(settingsPath())) << "a cancelled dialog wrote the settings";
      EXPECT_EQ(p.maxAway(), 40);
      EXPECT_EQ(tab(0)->maxAway, 40);
      EXPECT_EQ(p.ircFont(), before);
    } else {
      EXPECT_EQ(p.maxAway(), 55);
      EXPECT_EQ(tab(0)->maxAway, 55);
      // a new font object; the old one is kept for widgets that still use it
      EXPECT_NE(p.ircFont(), before);
      EXPECT_EQ(tab(0)->text->getFont(), p.ircFont());
      ASSERT_EQ(p.retiredFonts().no(), 1);
      EXPECT_EQ(p.retiredFonts()[0], before);
      // written at once: a crash or a kill from here on loses nothing
      FXSettings now;
      ASSERT_TRUE(now.parseFile(settingsPath(), true));
      EXPECT_EQ(now.readIntEntry("SETTINGS", "maxAway", 0), 55);
      EXPECT_EQ(modeOf(settingsPath()), 0600);
      EXPECT_FALSE(app->reg().isModified());
    }
  }
  quit();
  EXPECT_EQ(written.readIntEntry("SETTINGS", "maxAway", 0), 55);
}

// Closes the first message box shown from its own loop; its title and labels.
struct MessageCatcher {
  Later later;
  std::string seen;
  int boxes = 0;
  explicit MessageCatcher(FXApp* app) {
    later.fn = [this, app]() {
      FXWindow* c = shownOf(app, FXMETACLASS(FXMessageBox));
      if (!c) {
        app->addTimeout(&later, Later::ID_RUN, 50);
        return;
      }
      boxes++;
      seen += ((FXDialogBox*)c)->getTitle().text();
      seen += "|";
      collectLabels(c, seen);
      c->handle(&later, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), nullptr);
    };
    app->addTimeout(&later, Later::ID_RUN, 50);
  }
};

TEST_F(Window, AFailedWriteIsReportedAndTheFileStaysAsItWas) {
  const std::string old = "[SETTINGS]\nmaxAway=5\n";
  ASSERT_EQ(mkdir((home() + "/.foxrc").text(), 0700) == 0 || errno == EEXIST, true);
  writeFile(settingsPath(), old);
  prepare(old);
  vomelProbe p = open();
  ASSERT_EQ(p.maxAway(), 5);
  // a disk that is full after 100 bytes
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  MessageCatcher box(app);
  ASSERT_EQ(w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_QUIT), nullptr), 1);
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  app->removeTimeout(&box.later, Later::ID_RUN);
  EXPECT_EQ(box.boxes, 1);
  EXPECT_NE(box.seen.find(std::string("Unable to save settings to ") + settingsPath().text() +
                          ": File too large"),
            std::string::npos)
      << box.seen;
  EXPECT_EQ(fileText(settingsPath()), old);
  EXPECT_FALSE(app->reg().isModified());  // the toolkit does not try again at exit
}

TEST_F(Window, AFileThatWasNotReadIsNeverReplaced) {
  for (SettingsFileKind kind : {SettingsFileKind::NotRegular, SettingsFileKind::Unreadable}) {
    SCOPED_TRACE(kind == SettingsFileKind::NotRegular ? "not regular" : "unreadable");
    ASSERT_EQ(mkdir((home() + "/.foxrc").text(), 0700) == 0 || errno == EEXIST, true);
    writeFile(settingsPath(), "keep");
    app->reg().clear();
    makeAllIcons(app);
    w = new vomel(app);
    w->setSettingsFileState(kind, "Permission denied");
    MessageCatcher box(app);
    w->create();
    // the unreadable file is named at start, with the reason
    if (kind == SettingsFileKind::Unreadable) {
      EXPECT_EQ(box.boxes, 1);
      EXPECT_NE(box.seen.find(std::string("Unable to read settings from ") + settingsPath().text() +
                              ": Permission denied"),
                std::string::npos)
          << box.seen;
    }
    app->removeTimeout(&box.later, Later::ID_RUN);
    w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_QUIT), nullptr);
    EXPECT_EQ(fileText(settingsPath()), "keep");
    EXPECT_FALSE(app->reg().isModified());
    delete w;
    w = nullptr;
  }
}

TEST_F(Window, AboutBoxNamesTheToolkitVersionItIsBuiltWith) {
  open();
  std::string labels, title;
  Later later;
  answerLater(app, later, FXMETACLASS(FXDialogBox), FXDialogBox::ID_ACCEPT, 200, [&](FXWindow* c) {
    title = ((FXDialogBox*)c)->getTitle().text();
    collectLabels(c, labels);
  });
  w->handle(w, FXSEL(SEL_COMMAND, vomel::ID_ABOUT), nullptr);
  EXPECT_EQ(title, "About vomel");
  EXPECT_NE(labels.find("vomel " VOMEL_VERSION "\n|"), std::string::npos) << labels;
  std::string version =
      FXStringFormat("version %d.%d.%d (", FOX_MAJOR, FOX_MINOR, FOX_LEVEL).text();
  EXPECT_NE(labels.find("This software uses the FOX Toolkit Library " + version), std::string::npos)
      << labels;
}

}  // namespace
