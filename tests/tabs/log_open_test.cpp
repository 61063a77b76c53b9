// Chat logs on the real connection fed by the scripted peer: names too long
// for one file-name component get a short, stable, unique file; a log that
// cannot be opened is said once in the tab and not tried again on every line.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/os/System.h"
#include "support/tabs/TabSession.h"
#include "tabs/IrcTabItem.h"

namespace {

using vomeltest::readFile;

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.insert(n);
    }
    ::closedir(d);
  }
  return names;
}

size_t count(const std::vector<std::string>& lines, const std::string& part) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class LogOpen : public ::testing::Test {
protected:
  void SetUp() override {
    static int n = 0;
    logs = std::string(getenv("HOME")) + "/logs" + std::to_string(n++);
    ASSERT_EQ(::mkdir(logs.c_str(), 0700), 0);
    server = logs + "/irc.test";
    settings.logging = TRUE;
    settings.logPath = logs.c_str();
  }

  IrcTabItem* open(const std::string& name, IrcTabItem::TYPE type) {
    IrcTabItem* tab = s.addTab(name.c_str(), type, settings);
    s.window->showAndSettle();
    return tab;
  }

  // A line from bob to the tab: to the channel, or to me in bob's query.
  void say(const std::string& target, const std::string& text) {
    if (target[0] == '#')
      s.serverSays(":bob!u@h PRIVMSG " + target + " :" + text);
    else
      s.serverSays(":" + target + "!u@h PRIVMSG me :" + text);
  }

  TabSession s;
  TabSettings settings;
  std::string logs, server;
};

TEST_F(LogOpen, NamesTooLongForOneFileNameGetAStableUniqueShortName) {
  std::string e300;
  for (int i = 0; i < 300; i++) e300 += "\xc3\xa9";
  struct Row {
    const char* what;
    std::string name;
    IrcTabItem::TYPE type;
  } rows[] = {
      {"4 KiB channel", "#" + std::string(4095, 'a'), IrcTabItem::CHANNEL},
      {"same prefix, other end", "#" + std::string(4094, 'a') + "b", IrcTabItem::CHANNEL},
      {"300 x e-acute query", e300, IrcTabItem::QUERY},
      {"control bytes all along", "#" + std::string(200, '\x01'), IrcTabItem::CHANNEL},
      {"just fits", "#" + std::string(254, 'c'), IrcTabItem::CHANNEL},
  };
  std::set<std::string> seen;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    IrcTabItem* tab = open(row.name, row.type);
    say(row.name, "first");
    std::set<std::string> now = filesIn(server);
    ASSERT_EQ(now.size(), seen.size() + 1) << "one new file per name";
    std::string file;
    for (const std::string& f : now)
      if (!seen.count(f)) file = f;
    seen = now;
    EXPECT_LE(file.size(), 255u);
    if (row.name == rows[4].name) {
      EXPECT_EQ(file, row.name);  // a name that fits stays as it is
    }
    // a whole UTF-8 character at the end of a shortened name's prefix
    EXPECT_EQ(FXString(file.c_str()).validate(FXString(file.c_str()).length() - 1),
              FXString(file.c_str()).length() - 1);

    // the same file again after the log was closed
    tab->setLogPath(logs.c_str());
    say(row.name, "second");
    EXPECT_EQ(filesIn(server), seen);
    std::string content = readFile(server + "/" + file);
    EXPECT_NE(content.find("> first\n"), std::string::npos) << content;
    EXPECT_NE(content.find("> second\n"), std::string::npos) << content;
    EXPECT_EQ(count(chatLines(tab), "Unable to open log file"), 0u);
  }
}

TEST_F(LogOpen, ALogThatCannotBeOpenedIsSaidOnceUntilLoggingOrThePathIsSet) {
  ASSERT_EQ(::mkdir(server.c_str(), 0700), 0);
  struct Row {
    const char* name;
    std::string reason;
    void (*plant)(const std::string& path);
  } rows[] = {
      {"#dir", "Is a directory", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
      {"#fifo", "not a regular file", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"#link", "not a regular file",
       [](const std::string& p) { (void)::symlink("/tmp/elsewhere", p.c_str()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = server + "/" + row.name;
    row.plant(path);
    IrcTabItem* tab = open(row.name, IrcTabItem::CHANNEL);
    const std::string message = "Unable to open log file " + path + ": " + row.reason;
    say(row.name, "one");
    EXPECT_EQ(lastChatLine(tab), message);
    EXPECT_EQ(lastChatStyle(tab), (FXint)IrcTabItem::ERROR_STYLE);
    say(row.name, "two");
    say(row.name, "three");
    EXPECT_EQ(count(chatLines(tab), message), 1u);
    EXPECT_EQ(lastChatLine(tab), "<bob> three");

    // not tried again on the next lines, even once the way is free
    ASSERT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
    say(row.name, "four");
    EXPECT_FALSE(FXStat::exists(path.c_str()));

    // setting logging (or the log path) tries again
    row.plant(path);
    tab->setLogging(TRUE);
    say(row.name, "five");
    EXPECT_EQ(count(chatLines(tab), message), 2u);
    ASSERT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
    tab->setLogPath(logs.c_str());
    say(row.name, "six");
    EXPECT_EQ(count(chatLines(tab), message), 2u);
    std::string content = readFile(path);
    EXPECT_EQ(content.find("one"), std::string::npos);
    EXPECT_NE(content.find("] <bob> six\n"), std::string::npos) << content;
  }
}

}  // namespace
