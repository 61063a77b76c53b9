// Pastes through the X clipboard into a channel tab's real command line on
// the real connection: ten megabytes on one line or on many lines neither
// crash the program nor hold up its event loop, and reach the server as IRC
// lines, long ones in pieces.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "support/net/FoxLoop.h"
#include "support/net/StallProbe.h"
#include "support/os/System.h"
#include "support/tabs/TabSession.h"
#include "tabs/CommandLine.h"
#include "tabs/IrcTabItem.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
const int kSlowdown = 8;
#else
const int kSlowdown = 1;
#endif

class Paste : public ::testing::Test {
protected:
  void SetUp() override {
    if (vomeltest::shell("command -v xclip >/dev/null && command -v xdotool >/dev/null") != 0)
      GTEST_SKIP() << "needs xclip and xdotool";
    chan = s.addTab("#x", IrcTabItem::CHANNEL);
    s.window->showAndSettle();
    s.sent();
    char tmpl[] = "/tmp/vomel-paste.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    if (clipboard > 0) kill(clipboard, SIGTERM);
    if (!dir.empty()) vomeltest::shell("rm -rf " + vomeltest::shellQuote(dir));
  }

  // Puts text on the clipboard (xclip serves it until it is ended) and
  // presses Ctrl-V in the tab's command line.
  void paste(const std::string& text) {
    const std::string file = dir + "/paste";
    ASSERT_TRUE(vomeltest::writeFile(file, text));
    std::string pid =
        vomeltest::shellOutput("xclip -quiet -selection clipboard -i " +
                               vomeltest::shellQuote(file) + " >/dev/null 2>&1 & echo $!");
    clipboard = std::stoi(pid);
    // The clipboard is ours once xclip answers for it.
    ASSERT_TRUE(vomeltest::waitUntil(
        [] {
          return vomeltest::shell(
                     "xclip -selection clipboard -o 2>/dev/null | head -c 1 | grep -q .") == 0;
        },
        5000));
    const std::string win = std::to_string((unsigned long)s.window->id());
    ASSERT_EQ(0, vomeltest::shell("xdotool windowfocus --sync " + win));
    chan->commandline->setFocus();
    vomeltest::pumpFor(s.app, 50);
    ASSERT_EQ(0, vomeltest::shell("xdotool key ctrl+v"));
  }

  // Runs the event loop until the server has n PRIVMSG lines; their texts.
  std::vector<std::string> serverGets(size_t n) {
    std::vector<std::string> texts;
    std::string rest;
    const std::string prefix = "PRIVMSG #x :";
    vomeltest::pumpUntil(
        s.app,
        [&] {
          s.peer.readAvailable(0);
          rest += s.peer.received();
          s.peer.clearReceived();
          for (const std::string& line : vomeltest::splitCrLf(rest, &rest))
            if (line.compare(0, prefix.size(), prefix) == 0)
              texts.push_back(line.substr(prefix.size()));
          return texts.size() >= n;
        },
        60000 * kSlowdown);
    return texts;
  }

  TabSession s;
  IrcTabItem* chan = NULL;
  std::string dir;
  int clipboard = 0;
};

TEST_F(Paste, TenMegabytesOnOneLine) {
  std::string text;
  while (text.size() < 10000000) text += "word" + std::to_string(text.size() % 1000) + " ";
  vomeltest::StallProbe probe(s.app);
  probe.start();
  paste(text);
  // Cut into pieces of at most 400 bytes, in order, nothing lost.
  const size_t pieces = (text.size() + 399) / 400;
  std::vector<std::string> got = serverGets(pieces);
  probe.stop();
  ASSERT_EQ(pieces, got.size());
  std::string joined;
  for (const std::string& piece : got) {
    EXPECT_LE(piece.size(), 400u);
    joined += piece;
  }
  EXPECT_TRUE(joined == text);
  EXPECT_EQ("", std::string(chan->commandline->getText().text()));
  EXPECT_LT(probe.longestGapMs(), 1000 * kSlowdown);
}

TEST_F(Paste, TenMegabytesOfManyLines) {
  std::string text;
  std::vector<std::string> lines;
  while (text.size() < 10000000) {
    lines.push_back("line " + std::to_string(lines.size()) + " of a long paste, " +
                    std::string(lines.size() % 120, 'x'));
    text += lines.back() + "\n";
  }
  vomeltest::StallProbe probe(s.app);
  probe.start();
  paste(text);
  std::vector<std::string> got = serverGets(lines.size());
  probe.stop();
  ASSERT_EQ(lines.size(), got.size());
  EXPECT_TRUE(got == lines);
  EXPECT_LT(probe.longestGapMs(), 1000 * kSlowdown);
}

// A small paste with a line break stays in the field as before; Enter sends its lines.
TEST_F(Paste, ShortPasteWaitsForEnter) {
  paste("one\ntwo");
  ASSERT_TRUE(vomeltest::pumpUntil(
      s.app, [&] { return chan->commandline->getText() == "one\ntwo"; }, 5000));
  enterLine(chan, chan->commandline->getText());
  EXPECT_EQ(s.sent(), (std::vector<std::string>{"PRIVMSG #x :one", "PRIVMSG #x :two"}));
}

// Line breaks split; plain text goes in pieces of the limit, between
// characters; a slash command is cut there.
TEST(PastedLines, SplitCutAndPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb\r\nc", {"a", "b", "c"}},
      {"\n\nabcdefgh\n", {"abcd", "efgh"}},
      {"abcdefghij", {"abcd", "efgh", "ij"}},
      {"/msg bob hello", {"/msg"}},
      {"ab\xc3\xa9\xc3\xa9", {"ab\xc3\xa9", "\xc3\xa9"}},
      {"\xe2\x82\xac\xe2\x82\xac", {"\xe2\x82\xac", "\xe2\x82\xac"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    for (const FXString& l : pastedLines(c.text, 4)) got.push_back(l.text());
    EXPECT_EQ(c.lines, got);
  }
}

}  // namespace
