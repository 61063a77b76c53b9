// The main window's tab keys pressed for real while the command line has
// the focus and holds typed text: Ctrl-Tab, Alt-2, Ctrl-N and Ctrl-W reach
// the main window, and every tab's command line keeps what was typed in it.
// Which tab is current shows in where the typed lines go.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/desk/Desk.h"
#include "support/net/ScriptedPeer.h"
#include "support/os/Process.h"
#include "support/os/System.h"

using namespace vomeltest;

namespace {

class TabKeys : public ::testing::Test {
protected:
  ScriptedPeer peer;
  Process program;
  Desk desk;
  std::string dir;
  std::string main;  // the main window

  void SetUp() override {
    const char* h = getenv("HOME");
    ASSERT_TRUE(h != NULL);
    dir = h;
    ASSERT_EQ(0, shell("mkdir -p " + shellQuote(dir + "/.foxrc")));
    ASSERT_TRUE(peer.listening());
    peer.serve(ScriptedPeer::ircServer());
    writeFile(dir + "/.foxrc/vomel", "[SETTINGS]\nserverWindow=true\n");
  }

  void TearDown() override {
    if (HasFailure()) {
      std::fprintf(stderr, "--- received\n%s\n--- program output\n%s\n", peer.received().c_str(),
                   readFile(dir + "/vomel.log").c_str());
    }
    program.stop();
  }

  // The lines the client sent that a person's typing causes.
  std::vector<std::string> typedLines() {
    std::vector<std::string> out;
    for (const std::string& line : peer.lines())
      for (const char* word : {"PRIVMSG ", "JOIN ", "PART "})
        if (line.compare(0, strlen(word), word) == 0) out.push_back(line);
    return out;
  }

  bool received(const std::string& bytes) { return peer.waitFor(bytes, 8000, nullptr); }

  void clickCommandLine() {
    Desk::Geometry g = desk.geometry(main);
    ASSERT_GT(g.h, 0);
    desk.click(main, g.w / 2, g.h - 62);
  }
};

TEST_F(TabKeys, TabKeysWhileTyping) {
  ASSERT_TRUE(program.start({VOMEL_PROGRAM}, VOMEL_RUNDIR, dir + "/vomel.log"));
  main = desk.focusWindow("vomel");
  ASSERT_FALSE(main.empty());

  desk.key("ctrl+k");
  std::string dialog = desk.focusWindow("Quick connect");
  ASSERT_FALSE(dialog.empty());
  for (const auto& field : std::vector<std::pair<int, std::string>>{
           {24, "localhost"}, {51, std::to_string(peer.port())}, {105, "kim"}, {159, "#one,#two"}}) {
    desk.click(dialog, 150, field.first);
    desk.key("End shift+Home BackSpace");
    desk.type(field.second);
  }
  desk.key("Return");
  ASSERT_TRUE(received("MODE #two\r\n")) << peer.received();
  ASSERT_TRUE(desk.gone("Quick connect"));
  main = desk.focusWindow("vomel");
  ASSERT_FALSE(main.empty());

  // Tabs: localhost, #one, #two. In #one, "/jo" and Ctrl-Tab: #two.
  desk.key("alt+2");
  clickCommandLine();
  desk.type("/jo");
  desk.key("ctrl+Tab");
  desk.type("hello two");
  desk.key("Return");
  ASSERT_TRUE(received("PRIVMSG #two :hello two\r\n")) << peer.received();

  // Text typed in #two, Alt-2: #one still holds "/jo" as typed.
  desk.type("abc");
  desk.key("alt+2");
  desk.type("in #three");
  desk.key("Return");
  ASSERT_TRUE(received("MODE #three\r\n")) << peer.received();

  // Tabs: localhost, #one, #three, #two. A message marks #two; Ctrl-N
  // reaches it from #one while text is typed there.
  desk.type("zz");
  peer.send(":bob!b@h PRIVMSG #two :psst\r\n");
  peer.send("PING :after-psst\r\n");  // answered once the message is handled
  ASSERT_TRUE(received("PONG :after-psst\r\n")) << peer.received();
  desk.key("ctrl+n");
  desk.type("def");
  desk.key("Return");
  ASSERT_TRUE(received("PRIVMSG #two :abcdef\r\n")) << peer.received();

  // Ctrl-W closes #two with text typed in it; #one kept "zz".
  desk.type("unsent");
  desk.key("ctrl+w");
  ASSERT_TRUE(received("PART #two\r\n")) << peer.received();
  desk.key("alt+2");
  desk.key("Return");
  ASSERT_TRUE(received("PRIVMSG #one :zz\r\n")) << peer.received();

  desk.key("alt+F4");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ((std::vector<std::string>{"JOIN #one,#two", "PRIVMSG #two :hello two", "JOIN #three",
                                      "PRIVMSG #two :abcdef", "PART #two", "PRIVMSG #one :zz"}),
            typedLines());
}

}  // namespace
