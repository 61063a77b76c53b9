// Server lines built to be expensive, through the real connection into a
// channel tab: the text a MODE line adds is in proportion to the line, and
// a line that concerns many users is handled in a bounded time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <algorithm>
#include <string>
#include <vector>

#include "support/tabs/TabSession.h"
#include "tabs/IrcTabItem.h"

namespace {

// The sanitizer build (Debug, unoptimised) runs these some 20 to 30 times slower.
#if defined(__SANITIZE_ADDRESS__)
const double kSlowdown = 40.0;
#else
const double kSlowdown = 1.0;
#endif

// Processor time of this thread in milliseconds: the machine may be busy.
double cpuMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

class HostileLines : public ::testing::Test {
protected:
  void SetUp() override {
    chan = s.addTab("#x", IrcTabItem::CHANNEL);
    s.window->showAndSettle();
    s.serverSays(":irc.test 353 me = #x :@me bob carol");
    s.sent();
  }

  size_t lineCount() { return chatLines(chan).size(); }

  TabSession s;
  IrcTabItem* chan;
};

// One MODE line, one mode text, whatever letters it holds; the user and ban
// steps keep their own effects.
TEST_F(HostileLines, ModeTextShownOncePerLine) {
  struct Case {
    const char* line;
    std::vector<std::string> added;
  } cases[] = {
      {":op!u@h MODE #x +nt", {"op set Mode: +nt "}},
      {":op!u@h MODE #x +imsn-p", {"op set Mode: +imsn-p "}},
      {":op!u@h MODE #x +kov key bob carol", {"op set Mode: +kov key bob carol"}},
      {":op!u@h MODE #x +ov bob carol", {}},
      {":op!u@h MODE #x +bn *!*@carol.host", {"op set Mode: +bn *!*@carol.host"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> before = chatLines(chan);
    s.serverSays(c.line);
    std::vector<std::string> after = chatLines(chan);
    std::vector<std::string> added(after.begin() + (long)before.size(), after.end());
    EXPECT_EQ(c.added, added);
  }
  EXPECT_FALSE(chan->editableTopic);  // +nt protected the topic
  EXPECT_EQ("bob carol me", userListText(chan));
}

// 20,000 letters and 40,000 bytes of arguments: one line of that size.
TEST_F(HostileLines, SixtyKilobyteModeLineAddsOneLine) {
  std::string modes = "+" + std::string(20000, 'n');
  std::string args;
  while (args.size() < 40000) args += "argument" + std::to_string(args.size()) + " ";
  args.pop_back();
  size_t before = lineCount();
  s.serverSays(":op!u@h MODE #x " + modes + " " + args);
  std::vector<std::string> lines = chatLines(chan);
  ASSERT_EQ(before + 1, lines.size());
  EXPECT_EQ("op set Mode: " + modes + " " + args, lines.back());
}

// A channel of 10,000 users whose hosts the connection knows, and one line
// with 1,000 ban masks: every user matched is told once, within the bound.
TEST_F(HostileLines, ThousandBanMasksAgainstTenThousandUsers) {
  const int users = 10000;
  std::string names, who;
  std::vector<std::string> lines;
  for (int i = 0; i < users; i++) {
    std::string nick = "user" + std::to_string(i);
    if (names.size() > 400) {
      lines.push_back(":irc.test 353 me = #x :" + names);
      names.clear();
    }
    names += nick + " ";
  }
  lines.push_back(":irc.test 353 me = #x :" + names);
  lines.push_back(":irc.test 366 me #x :End of /NAMES list.");
  for (const std::string& l : lines) s.serverSays(l);
  std::string whoBytes;
  for (int i = 0; i < users; i++) {
    std::string nick = "user" + std::to_string(i);
    whoBytes += ":irc.test 352 me #x ~" + nick + " host" + std::to_string(i) +
                ".example irc.test " + nick + " H :0 Real\r\n";
  }
  whoBytes += ":irc.test 352 me #x ~me myhost irc.test me H@ :0 Me\r\n";
  whoBytes += ":irc.test 315 me #x :End of /WHO list.\r\n";
  s.serverSends(whoBytes);
  ASSERT_EQ(users + 3, chan->users->getNumItems());

  // Most masks ban hosts nobody has; two ban one user each; two ban everyone.
  std::string modes = "+", masks;
  for (int i = 0; i < 1000; i++) {
    modes += "b";
    if (i == 10)
      masks += " *!*@host42.example";
    else if (i == 20)
      masks += " user7!*@*";
    else if (i == 30 || i == 40)
      masks += " *!*@*";
    else
      masks += " *!*@nowhere" + std::to_string(i) + ".example";
  }
  size_t before = lineCount();
  double t0 = cpuMs();
  s.serverSays(":op!u@h MODE #x " + modes + masks);
  double ms = cpuMs() - t0;
  std::vector<std::string> all = chatLines(chan);
  std::vector<std::string> added(all.begin() + (long)before, all.end());
  // Each user the connection knows once, however many masks match it; the
  // own nick in its own words.
  ASSERT_EQ((size_t)users + 1, added.size());
  EXPECT_EQ("user42 was banned by op", added[0]);
  EXPECT_EQ("user7 was banned by op", added[1]);
  EXPECT_EQ(1, std::count(added.begin(), added.end(), "You was banned by op"));
  EXPECT_LT(ms, 250.0 * kSlowdown);
  RecordProperty("mode_line_cpu_ms", std::to_string(ms));
}

// A HOME-independent folder of its own for a test's chat logs.
struct LogFolder {
  LogFolder() {
    char tmpl[] = "/tmp/vomel-hostile.XXXXXX";
    if (::mkdtemp(tmpl)) path = tmpl;
  }
  ~LogFolder() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
  std::string read(const std::string& file) {
    std::ifstream in(path + "/" + file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::string path;
};

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// Lines near the reader's limit: the tab keeps at most its byte limit, the
// oldest lines leave from the top, a megabyte or so at a time, and the
// chat log still holds every line.
TEST(BoundedText, LongLinesKeepTheNewestWithinTheByteLimit) {
  LogFolder logs;
  ASSERT_FALSE(logs.path.empty());
  TabSettings settings;
  settings.logging = TRUE;
  settings.logPath = logs.path.c_str();
  TabSession s;
  IrcTabItem* chan = s.addTab("#big", IrcTabItem::CHANNEL, settings);
  s.window->showAndSettle();
  const int count = 700;  // 700 lines of 60,000 bytes: 42 MB
  std::string body;
  while (body.size() < 60000) body += "word" + std::to_string(body.size() % 97) + " ";
  body.resize(60000);
  std::string bytes;
  for (int i = 0; i < count; i++) {
    bytes += ":bob!u@h PRIVMSG #big :line" + std::to_string(i) + " " + body + "\r\n";
    if (bytes.size() > (256u << 10) || i == count - 1) {
      s.serverSends(bytes);
      bytes.clear();
    }
  }
  // Reading the lines writes out those still queued, and the limit holds
  // once they are in (the length counts queued bytes too).
  std::vector<std::string> lines = chatLines(chan);
  FXint length = chan->text->getLength();
  EXPECT_LE(length, ChatText::MAX_BYTES);
  EXPECT_GE(length, ChatText::KEEP_BYTES - 61000);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("<bob> line" + std::to_string(count - 1) + " " + body, lines.back());
  // Whole lines only: the first one kept starts as every line does.
  EXPECT_EQ(0u, lines.front().find("<bob> line"));
  const std::string log = logs.read("irc.test/#big");
  EXPECT_EQ((size_t)count, countOf(log, "] <bob> line"));
  EXPECT_NE(std::string::npos, log.find("] <bob> line0 "));
}

// Ordinary chat: 100,000 lines are all kept; past the line limit the oldest
// go, some thousands at a time.
TEST(BoundedText, ShortLinesKeptUpToTheLineLimit) {
  TabSession s;
  IrcTabItem* chan = s.addTab("#busy", IrcTabItem::CHANNEL);
  s.window->showAndSettle();
  auto feed = [&](int from, int to) {
    std::string bytes;
    for (int i = from; i < to; i++) {
      bytes += ":bob!u@h PRIVMSG #busy :" + std::to_string(i) + "\r\n";
      if (bytes.size() > (256u << 10) || i == to - 1) {
        s.serverSends(bytes);
        bytes.clear();
      }
    }
  };
  feed(0, 100000);
  std::vector<std::string> lines = chatLines(chan);
  ASSERT_EQ(100000u, lines.size());
  EXPECT_EQ("<bob> 0", lines.front());
  feed(100000, ChatText::MAX_LINES + 1);
  lines = chatLines(chan);
  ASSERT_EQ((size_t)ChatText::KEEP_LINES, lines.size());
  EXPECT_EQ("<bob> " + std::to_string(ChatText::MAX_LINES), lines.back());
}

}  // namespace
