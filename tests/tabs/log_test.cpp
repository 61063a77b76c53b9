// Chat logs written by the tabs, checked byte for byte in a temporary
// directory: names, the log directory rule, permissions, links and
// control bytes.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "support/os/System.h"
#include "support/tabs/TabSession.h"
#include "tabs/IrcTabItem.h"

namespace {

using vomeltest::readFile;

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Every path under dir, relative to it.
void listTree(const std::string& dir, const std::string& rel, std::set<std::string>& out) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string r = rel.empty() ? name : rel + "/" + name;
    out.insert(r);
    struct stat st;
    if (::lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      listTree(dir + "/" + name, r, out);
  }
  ::closedir(d);
}

// Checks that `content` is exactly these lines, each behind a log stamp.
::testing::AssertionResult logHolds(const std::string& content,
                                    const std::vector<std::string>& lines) {
  static const std::regex stamp("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] $");
  size_t pos = 0;
  for (const std::string& l : lines) {
    if (content.size() < pos + 22 || !std::regex_match(content.substr(pos, 22), stamp))
      return ::testing::AssertionFailure() << "no stamp at " << pos << " in: " << content;
    pos += 22;
    if (content.compare(pos, l.size() + 1, l + "\n") != 0)
      return ::testing::AssertionFailure()
             << "expected '" << l << "' at " << pos << " in: " << content;
    pos += l.size() + 1;
  }
  if (pos != content.size())
    return ::testing::AssertionFailure() << "extra bytes: " << content.substr(pos);
  return ::testing::AssertionSuccess();
}

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    app = tabTestApp();
    char tmpl[] = "/tmp/vomel-logtest.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    base = tmpl;
    logs = base + "/logs";
    ASSERT_EQ(::mkdir(logs.c_str(), 0755), 0);
    session = new TabSession();
    win = session->window;
    sock = session->socket;
    settings.logging = TRUE;
    settings.logPath = logs.c_str();
  }
  void TearDown() override {
    delete session;
    std::string cmd = "rm -rf '" + base + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  std::set<std::string> tree(const std::string& dir) {
    std::set<std::string> out;
    listTree(dir, "", out);
    return out;
  }

  // Another connection, to a server of this name, on the same window.
  TabSession* otherSession(const char* serverName) {
    TabSession::Options o;
    o.serverName = serverName;
    o.window = win;
    return new TabSession(o);
  }

  FXApp* app;
  TabSession* session;
  RecorderWindow* win;
  IrcSocket* sock;
  TabSettings settings;
  std::string base, logs;
};

TEST_F(LogTest, QueryAndChannelLinesGoToTheirFiles) {
  IrcTabItem* query = win->addTab(sock, "bob", IrcTabItem::QUERY, settings);
  win->addTab(sock, "#test", IrcTabItem::CHANNEL, settings);
  win->addTab(sock, "irc.test", IrcTabItem::SERVER, settings);  // never logged
  session->serverSays(
      {":bob!u@h PRIVMSG me :\x02hi\x02 \x1fthere\x1f \x03"
       "4,5red",
       ":alice!u@h PRIVMSG #test :hello", ":irc.test 002 me :server line"});
  query->appendIrcStyledText("bob has quit", IrcTabItem::USER_STYLE);

  EXPECT_EQ(tree(logs), std::set<std::string>({"irc.test", "irc.test/bob", "irc.test/#test"}));
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/bob"), {"<bob> hi there red", "bob has quit"}));
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/#test"), {"<alice> hello"}));

  struct stat st;
  ASSERT_EQ(::stat((logs + "/irc.test").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat((logs + "/irc.test/bob").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(LogTest, LoggedLinesHoldNoControlBytes) {
  IrcTabItem* query = win->addTab(sock, "bob", IrcTabItem::QUERY, settings);
  query->appendIrcText(
      "\x1b]0;owned\x07\x1b[2Jclear\rnext\x7f\x0f"
      "end\ttab");
  query->appendIrcStyledText("\x1b[31mred", IrcTabItem::ERROR_STYLE);
  std::string content = readFile(logs + "/irc.test/bob");
  EXPECT_TRUE(logHolds(content, {"]0;owned[2Jclearnextendtab", "[31mred"}));
  // The chat text itself keeps what the Part shows.
  EXPECT_NE(std::string(query->text->getText().text()).find("\x1b[31mred"), std::string::npos);
}

TEST_F(LogTest, HostileNamesStayInsideTheLogDirectory) {
  // Messages from users with such nicks, each in its query tab.
  struct Case {
    const char* label;
    const char* nick;
    const char* file;
  } cases[] = {
      {"../../x", "../../x", "..%2F..%2Fx"},
      {"..", "..", "%2E%2E"},
      {".", ".", "%2E"},
      {"a/b", "a/b", "a%2Fb"},
      {"&&local", "&local", "&local"},
      {"c\\d", "c\\d", "c%5Cd"},
  };
  std::set<std::string> expected = {"irc.test"};
  for (const Case& c : cases) {
    win->addTab(sock, c.label, IrcTabItem::QUERY, settings);
    session->serverSays(std::string(":") + c.nick + "!u@h PRIVMSG me :line");
    expected.insert(std::string("irc.test/") + c.file);
    EXPECT_TRUE(
        logHolds(readFile(logs + "/irc.test/" + c.file), {std::string("<") + c.nick + "> line"}))
        << c.label;
  }
  TabSession* evil = otherSession("../evil");
  IrcTabItem* tab = evil->addTab("bob", IrcTabItem::QUERY, settings);
  evil->serverSays(":bob!u@h PRIVMSG me :evil");
  EXPECT_TRUE(logHolds(readFile(logs + "/..%2Fevil/bob"), {"<bob> evil"}));
  expected.insert("..%2Fevil");
  expected.insert("..%2Fevil/bob");
  EXPECT_EQ(tree(logs), expected);
  EXPECT_EQ(tree(base), [&] {
    std::set<std::string> s = {"logs"};
    for (const std::string& e : expected) s.insert("logs/" + e);
    return s;
  }());
  win->removeTab(tab);
  delete evil;
}

TEST_F(LogTest, NothingWrittenWithoutAnExistingLogDirectory) {
  ASSERT_EQ(::chdir(base.c_str()), 0);
  TabSettings none = settings;
  none.logPath = "";
  IrcTabItem* a = win->addTab(sock, "bob", IrcTabItem::QUERY, none);
  a->appendIrcText("nowhere");
  TabSettings missing = settings;
  missing.logPath = (base + "/missing").c_str();
  IrcTabItem* b = win->addTab(sock, "carl", IrcTabItem::QUERY, missing);
  b->appendIrcText("nowhere");
  EXPECT_FALSE(exists("/irc.test"));
  EXPECT_FALSE(exists(base + "/missing"));
  EXPECT_EQ(tree(base), std::set<std::string>({"logs"}));
  EXPECT_EQ(a->logstream, nullptr);
  // Once the directory exists the next line goes there.
  b->setLogPath(logs.c_str());
  b->appendIrcText("now");
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/carl"), {"now"}));
}

TEST_F(LogTest, SymbolicLinksAreNotFollowed) {
  std::string outside = base + "/outside";
  { std::ofstream(outside) << "keep"; }
  ASSERT_EQ(::mkdir((logs + "/irc.test").c_str(), 0700), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (logs + "/irc.test/bob").c_str()), 0);
  IrcTabItem* tab = win->addTab(sock, "bob", IrcTabItem::QUERY, settings);
  tab->appendIrcText("secret");
  EXPECT_EQ(readFile(outside), "keep");

  // A server directory that is a link to elsewhere is not used either.
  std::string elsewhere = base + "/elsewhere";
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(elsewhere.c_str(), (logs + "/other.net").c_str()), 0);
  TabSession* other = otherSession("other.net");
  IrcTabItem* tab2 = other->addTab("carl", IrcTabItem::QUERY, settings);
  other->serverSays(":carl!u@h PRIVMSG me :secret");
  EXPECT_EQ(tree(elsewhere), std::set<std::string>());
  win->removeTab(tab2);
  delete other;
}

TEST_F(LogTest, AFifoUnderTheLogNameDoesNotBlock) {
  ASSERT_EQ(::mkdir((logs + "/irc.test").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo((logs + "/irc.test/bob").c_str(), 0600), 0);
  IrcTabItem* tab = win->addTab(sock, "bob", IrcTabItem::QUERY, settings);
  tab->appendIrcText("line");  // returns: nobody reads the FIFO
  EXPECT_EQ(tab->logstream, nullptr);
}

TEST_F(LogTest, RetypeLabelChangeAndLoggingSwitch) {
  IrcTabItem* tab = win->addTab(sock, "bob", IrcTabItem::QUERY, settings);
  tab->appendIrcText("one");
  tab->setType(IrcTabItem::QUERY, "bobby");
  EXPECT_EQ(tab->logstream, nullptr);
  tab->appendIrcText("two");
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/bob"), {"one"}));
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/bobby"), {"two"}));

  // A new label without a file yet: the old log closes, the new file opens.
  tab->setName("robert");
  tab->appendIrcText("three");
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/robert"), {"three"}));
  // A new label whose file exists: lines keep going to the open file.
  tab->setName("bob");
  tab->appendIrcText("four");
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/robert"), {"three", "four"}));
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/bob"), {"one"}));

  // Logging off: the stream stays open, nothing is written.
  tab->setLogging(FALSE);
  tab->appendIrcText("five");
  EXPECT_NE(tab->logstream, nullptr);
  EXPECT_TRUE(logHolds(readFile(logs + "/irc.test/robert"), {"three", "four"}));
  tab->setLogPath(logs.c_str());
  EXPECT_EQ(tab->logstream, nullptr);

  // A server tab is never logged.
  tab->setLogging(TRUE);
  tab->setType(IrcTabItem::SERVER, "irc.test");
  tab->appendIrcText("six");
  EXPECT_EQ(tab->logstream, nullptr);
  EXPECT_FALSE(exists(logs + "/irc.test/irc.test"));
}

TEST_F(LogTest, ExistingLogIsAppendedAndMadePrivate) {
  ASSERT_EQ(::mkdir((logs + "/irc.test").c_str(), 0700), 0);
  std::string path = logs + "/irc.test/#test";
  { std::ofstream(path) << "earlier\n"; }
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  IrcTabItem* tab = win->addTab(sock, "#test", IrcTabItem::CHANNEL, settings);
  tab->appendIrcText("later");
  std::string content = readFile(path);
  ASSERT_EQ(content.compare(0, 8, "earlier\n"), 0);
  EXPECT_TRUE(logHolds(content.substr(8), {"later"}));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
