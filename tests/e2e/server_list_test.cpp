// The whole program under Xvfb, connecting the way a person does: the server
// list opened with F2, left with Escape, entries joined by a double click, one
// on a scripted server and one on ngircd, then quit with Alt-F4.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/desk/Desk.h"
#include "support/net/IrcClient.h"
#include "support/net/NgircdServer.h"
#include "support/net/ScriptedPeer.h"
#include "support/os/Process.h"
#include "support/os/System.h"

using namespace vomeltest;

namespace {

class ServerListSession : public ::testing::Test {
protected:
  NgircdServer ircd;
  ScriptedPeer peer;
  Process program;
  Desk desk;
  std::string home, rcfile, log;

  void SetUp() override {
    ASSERT_TRUE(ircd.running()) << ircd.log();
    ASSERT_TRUE(peer.listening());
    const char* h = getenv("HOME");
    ASSERT_TRUE(h != NULL);
    home = h;
    rcfile = home + "/.foxrc/vomel";
    log = home + "/vomel.log";
    ::mkdir((home + "/.foxrc").c_str(), 0755);
  }
  void TearDown() override {
    if (HasFailure()) {
      desk.shot("server-list-failure");
      std::fprintf(stderr, "--- program output\n%s\n", readFile(log).c_str());
    }
    program.stop();
  }
  // Opens the server list with F2 from the main window.
  std::string openServerList() {
    std::string main = desk.focusWindow("vomel");
    if (main.empty()) return "";
    desk.key("F2");
    return desk.focusWindow("Servers list", 8000);
  }
  // Double-clicks entry n of the server list.
  void joinEntry(const std::string& list, int n) {
    // Dialog padding 10, row padding 4, the list's frame; one item row ~ 19 px.
    desk.click(list, 30, 25 + n * 19, 2);
  }
};

TEST_F(ServerListSession, EscapeThenJoinTwoStoredServers) {
  IrcClient bob;
  ASSERT_TRUE(bob.login(ircd.port(), "bob"));
  bob.send("JOIN #list");
  ASSERT_FALSE(bob.waitFor({" 366 "}).empty());

  writeFile(rcfile, "[SERVERS]\nnumber=2\n\n"
                    "[SERVER0]\nhostname=127.0.0.1\nport=" +
                        std::to_string(peer.port()) +
                        "\nnick=alice\nrealname=Alice\nhes=\nchannels=#side\nautoconnect=false\n\n"
                        "[SERVER1]\nhostname=localhost\nport=" +
                        std::to_string(ircd.port()) +
                        "\nnick=alice\nrealname=\nhes=\nchannels=#list\nautoconnect=false\n");
  ASSERT_TRUE(program.start({VOMEL_PROGRAM}, VOMEL_RUNDIR, log));
  ASSERT_FALSE(desk.find("vomel").empty()) << readFile(log);

  // Escape leaves the list without joining anything (checked at the end:
  // the scripted server has exactly one connection).
  std::string list = openServerList();
  ASSERT_FALSE(list.empty());
  desk.shot("server-list");
  desk.key("Escape");
  ASSERT_TRUE(desk.gone("Servers list"));

  // A double click on the first entry connects it.
  list = openServerList();
  ASSERT_FALSE(list.empty());
  joinEntry(list, 0);
  ASSERT_TRUE(desk.gone("Servers list"));
  ASSERT_TRUE(peer.acceptClient(5000));
  ASSERT_TRUE(peer.waitFor("USER alice 0 * :Alice\r\n", 5000, nullptr)) << peer.received();
  EXPECT_EQ(peer.received(), "NICK alice\r\nUSER alice 0 * :Alice\r\n");
  peer.send(":srv 001 alice :Welcome\r\n:srv 376 alice :End of MOTD\r\n");
  EXPECT_TRUE(peer.waitFor("JOIN #side\r\n", 5000, nullptr)) << peer.received();

  // The second entry, on ngircd: a new connection; its empty realname is the nick.
  list = openServerList();
  ASSERT_FALSE(list.empty());
  joinEntry(list, 1);
  ASSERT_TRUE(desk.gone("Servers list"));
  EXPECT_FALSE(bob.waitFor({":alice!", "JOIN", "#list"}, 10000).empty()) << bob.seenText();
  bob.send("WHOIS alice");
  std::string whois = bob.waitFor({" 311 bob alice "});
  EXPECT_EQ(":alice", whois.substr(whois.rfind(' ') + 1)) << bob.seenText();
  desk.shot("two-servers");

  // Alt-F4 quits: QUIT to both servers, the list written to the settings file.
  ASSERT_FALSE(desk.focusWindow("vomel").empty());
  desk.key("alt+F4");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ(0, program.exitCode());
  EXPECT_TRUE(peer.waitFor("QUIT", 3000, nullptr)) << peer.received();
  EXPECT_FALSE(bob.waitFor({":alice!", " QUIT "}, 5000).empty()) << bob.seenText();
  EXPECT_FALSE(peer.pending()) << "a second connection to the scripted server";
  std::string rc = readFile(rcfile);
  EXPECT_NE(rc.find("[SERVER1]"), std::string::npos) << rc;
  EXPECT_NE(rc.find("hostname=localhost"), std::string::npos) << rc;
  EXPECT_NE(rc.find("channels=#side"), std::string::npos) << rc;
}

}  // namespace
