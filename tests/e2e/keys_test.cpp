// The main window's tab keys pressed for real while the command line has
// the focus and holds typed text: Ctrl-Tab, Alt-2, Ctrl-N and Ctrl-W reach
// the main window, and every tab's command line keeps what was typed in it.
// Which tab is current shows in where the typed lines go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

using namespace e2e;

namespace {

std::string home() {
  const char* h = getenv("HOME");
  return h ? h : "/tmp";
}

class TabKeys : public ::testing::Test {
protected:
  ScriptedServer peer;
  Process program;
  Desk desk;
  std::string dir;

  void SetUp() override {
    dir = home();
    ASSERT_EQ(0, shell("mkdir -p '" + dir + "/.foxrc'"));
    ASSERT_TRUE(peer.start());
    std::ofstream rc((dir + "/.foxrc/vomel").c_str());
    rc << "[SETTINGS]\nserverWindow=true\n";
  }

  void TearDown() override {
    if (HasFailure()) {
      std::fprintf(stderr, "--- received\n%s\n--- program output\n%s\n", peer.received().c_str(),
                   readFile(dir + "/vomel.log").c_str());
    }
    program.stop();
    peer.stop();
  }

  // The lines the client sent that a person's typing causes.
  std::vector<std::string> typedLines() {
    std::vector<std::string> out;
    std::string all = peer.received();
    size_t start = 0, end;
    while ((end = all.find("\r\n", start)) != std::string::npos) {
      std::string line = all.substr(start, end - start);
      start = end + 2;
      for (const char* word : {"PRIVMSG ", "JOIN ", "PART "})
        if (line.compare(0, strlen(word), word) == 0) out.push_back(line);
    }
    return out;
  }

  void clickCommandLine() {
    int x, y, w, h;
    ASSERT_TRUE(desk.geometry(x, y, w, h));
    desk.click(w / 2, h - 62);
  }
};

TEST_F(TabKeys, TabKeysWhileTyping) {
  std::string run = VOMEL_RUNDIR;
  if (!fileExists(run)) run = dir;
  ASSERT_TRUE(program.start({VOMEL_PROGRAM}, run, dir + "/vomel.log"));
  ASSERT_TRUE(desk.findWindow("vomel"));
  desk.focus();

  desk.keys("ctrl+k");
  ASSERT_TRUE(desk.findWindow("Quick connect"));
  desk.focus();
  for (const auto& field : std::vector<std::pair<int, std::string>>{
           {24, "localhost"}, {51, std::to_string(peer.port)}, {105, "kim"}, {159, "#one,#two"}}) {
    desk.click(150, field.first);
    desk.keys("End shift+Home BackSpace");
    desk.type(field.second);
  }
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("MODE #two\r\n")) << peer.received();
  ASSERT_TRUE(desk.findWindow("vomel"));
  desk.focus();

  // Tabs: localhost, #one, #two. In #one, "/jo" and Ctrl-Tab: #two.
  desk.keys("alt+2");
  clickCommandLine();
  desk.type("/jo");
  desk.keys("ctrl+Tab");
  desk.type("hello two");
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("PRIVMSG #two :hello two\r\n")) << peer.received();

  // Text typed in #two, Alt-2: #one still holds "/jo" as typed.
  desk.type("abc");
  desk.keys("alt+2");
  desk.type("in #three");
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("MODE #three\r\n")) << peer.received();

  // Tabs: localhost, #one, #three, #two. A message marks #two; Ctrl-N
  // reaches it from #one while text is typed there.
  desk.type("zz");
  peer.say(":bob!b@h PRIVMSG #two :psst");
  peer.say("PING :after-psst");  // answered once the message is handled
  ASSERT_TRUE(peer.waitReceived("PONG :after-psst\r\n")) << peer.received();
  desk.keys("ctrl+n");
  desk.type("def");
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("PRIVMSG #two :abcdef\r\n")) << peer.received();

  // Ctrl-W closes #two with text typed in it; #one kept "zz".
  desk.type("unsent");
  desk.keys("ctrl+w");
  ASSERT_TRUE(peer.waitReceived("PART #two\r\n")) << peer.received();
  desk.keys("alt+2");
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("PRIVMSG #one :zz\r\n")) << peer.received();

  desk.keys("alt+F4");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ((std::vector<std::string>{"JOIN #one,#two", "PRIVMSG #two :hello two", "JOIN #three",
                                      "PRIVMSG #two :abcdef", "PART #two", "PRIVMSG #one :zz"}),
            typedLines());
}

}  // namespace
