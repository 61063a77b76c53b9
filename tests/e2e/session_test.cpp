// The whole program under Xvfb, used the way a person does: it auto-connects
// to an ngircd from its settings file, chats with a second client, parts,
// gets kicked, answers a query, quick-connects to a scripted server and
// quits. Checked: the bytes the servers received, the chat logs and the
// settings file written at quit. With VOMEL_SCREENSHOTS set to a directory
// the test leaves screenshots of the main window and the dialogs there.
#include <gtest/gtest.h>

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

class Session : public ::testing::Test {
protected:
  NgircdServer ircd;
  ScriptedPeer peer;
  Process program;
  Desk desk;
  std::string dir;
  std::string logs;
  std::string rcfile;
  std::string main;  // the main window

  void SetUp() override {
    const char* h = getenv("HOME");
    ASSERT_TRUE(h != NULL);
    dir = h;
    logs = dir + "/logs";
    ASSERT_EQ(0, shell("mkdir -p " + shellQuote(logs) + " " + shellQuote(dir + "/.foxrc")));
    ASSERT_TRUE(ircd.running()) << ircd.log();
    ASSERT_TRUE(peer.listening());
    peer.serve(ScriptedPeer::ircServer());
    rcfile = dir + "/.foxrc/vomel";
  }

  void TearDown() override {
    if (HasFailure()) {
      if (program.running()) desk.shot("failure");
      std::fprintf(stderr, "--- program output\n%s\n", readFile(dir + "/vomel.log").c_str());
    }
    program.stop();
  }

  void startProgram() {
    ASSERT_TRUE(program.start({VOMEL_PROGRAM}, VOMEL_RUNDIR, dir + "/vomel.log"));
    main = desk.focusWindow("vomel");
    ASSERT_FALSE(main.empty()) << readFile(dir + "/vomel.log");
  }

  // Gives the main window the focus again (after a dialog).
  void backToMain() {
    main = desk.focusWindow("vomel");
    ASSERT_FALSE(main.empty());
  }

  // Types a line into the command line of the current tab (right above the tabs).
  void say(const std::string& text) {
    Desk::Geometry g = desk.geometry(main);
    ASSERT_GT(g.h, 0);
    desk.click(main, g.w / 2, g.h - commandLineFromBottom);
    desk.type(text);
    desk.key("Return");
  }

  // Replaces the text of the dialog's input whose row centre is y pixels
  // below its top edge (the inputs start 95 pixels from its left edge).
  void fillField(const std::string& dialog, int y, const std::string& text) {
    desk.click(dialog, 150, y);
    desk.key("End shift+Home BackSpace");
    desk.type(text);
  }

  // The chat log of a tab of the server host contains text.
  bool logged(const std::string& host, const std::string& tab, const std::string& text) {
    return waitUntil(
        [&]() { return readFile(logs + "/" + host + "/" + tab).find(text) != std::string::npos; },
        8000);
  }

  // Rows of the quick-connect dialog.
  static const int QC_HOST = 24, QC_PORT = 51, QC_PASSWORD = 78, QC_NICK = 105, QC_CHANNELS = 159;

  int commandLineFromBottom = 62;
};

TEST_F(Session, ChatAcrossTwoServersAndQuit) {
  IrcClient bob;
  ASSERT_TRUE(bob.login(ircd.port(), "bob"));
  bob.send("JOIN #e2e");
  ASSERT_FALSE(bob.waitFor({" 366 ", "#e2e"}).empty());
  bob.send("JOIN #kick");
  ASSERT_FALSE(bob.waitFor({" 366 ", "#kick"}).empty());

  writeFile(rcfile,
            "[SETTINGS]\n"
            "logging=true\n"
            "logPath=" +
                logs +
                "\n"
                "serverWindow=true\n"
                "\n[SERVERS]\nnumber=1\n"
                "\n[SERVER0]\n"
                "hostname=127.0.0.1\n"
                "port=" +
                std::to_string(ircd.port()) +
                "\n"
                "nick=alice\n"
                "realname=Alice Tester\n"
                "hes=\n"
                "channels=#e2e,#kick\n"
                "autoconnect=true\n");
  startProgram();

  // Auto-connect registers and joins both channels.
  ASSERT_FALSE(bob.waitFor({":alice!", "JOIN", "#e2e"}, 15000).empty()) << bob.seenText();
  ASSERT_FALSE(bob.waitFor({":alice!", "JOIN", "#kick"}).empty()) << bob.seenText();

  // Tabs: 127.0.0.1, #e2e, #kick. Talk in #e2e.
  bob.send("PRIVMSG #e2e :hello alice");
  ASSERT_TRUE(logged("127.0.0.1", "#e2e", "hello alice"));
  desk.key("alt+2");
  say("hi bob");
  EXPECT_FALSE(bob.waitFor({":alice!", "PRIVMSG #e2e :hi bob"}).empty()) << bob.seenText();

  // Kicked from #kick: its tab goes.
  bob.send("KICK #kick alice :out you go");
  ASSERT_FALSE(bob.waitFor({"KICK #kick alice"}).empty());

  // A query from bob opens a tab; next-unread reaches it.
  bob.send("PRIVMSG alice :psst, alice");
  ASSERT_TRUE(logged("127.0.0.1", "bob", "psst, alice"));
  desk.key("ctrl+n");
  say("what is it");
  EXPECT_FALSE(bob.waitFor({":alice!", "PRIVMSG bob :what is it"}).empty()) << bob.seenText();

  // Quick connect to the scripted server: a second server tab.
  desk.key("ctrl+k");
  std::string dialog = desk.focusWindow("Quick connect");
  ASSERT_FALSE(dialog.empty());
  desk.shot("quick-connect");
  fillField(dialog, QC_HOST, "localhost");
  fillField(dialog, QC_PORT, std::to_string(peer.port()));
  fillField(dialog, QC_NICK, "alice2");
  fillField(dialog, QC_CHANNELS, "#side");
  desk.shot("quick-connect-filled");
  desk.key("Return");
  ASSERT_TRUE(peer.waitFor("USER alice2 0 * :alice2\r\n", 8000, nullptr)) << peer.received();
  // MODE follows the join, once the channel has its tab.
  ASSERT_TRUE(peer.waitFor("JOIN #side\r\nMODE #side\r\n", 8000, nullptr)) << peer.received();
  ASSERT_TRUE(desk.gone("Quick connect"));
  backToMain();
  desk.shot("two-servers");

  // Leave #e2e with /part from its tab: 127.0.0.1, #e2e, bob, localhost, #side.
  desk.key("alt+2");
  say("/part");
  EXPECT_FALSE(bob.waitFor({":alice!", "PART #e2e"}).empty()) << bob.seenText();
  // The program has closed the tab once a line bob sends after the part is in its log.
  bob.send("PRIVMSG alice :after the part");
  ASSERT_TRUE(logged("127.0.0.1", "bob", "after the part"));

  // The quit command in the second server's tab: QUIT, then the connection
  // closes with its tabs. Tabs: 127.0.0.1, bob, localhost, #side.
  desk.key("alt+3");
  say("/quit see you");
  EXPECT_TRUE(peer.waitFor("QUIT :see you\r\n", 8000, nullptr)) << peer.received();
  EXPECT_TRUE(peer.waitClosed(8000));
  desk.shot("after-quit-command");

  // F2 shows the server list; Escape leaves it.
  desk.key("F2");
  ASSERT_FALSE(desk.focusWindow("Servers list", 8000).empty());
  desk.shot("server-list");
  desk.key("Escape");
  ASSERT_TRUE(desk.gone("Servers list"));
  backToMain();

  desk.key("alt+F4");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ(0, program.exitCode());
  // alice has left the server.
  EXPECT_TRUE(waitUntil(
      [&]() {
        bob.send("ISON alice");
        std::string reply = bob.waitFor({" 303 bob :"}, 1000);
        return !reply.empty() && reply.find("alice") == std::string::npos;
      },
      8000));

  // Bytes the scripted server saw, in order; nothing after its QUIT.
  EXPECT_EQ(
      "NICK alice2\r\nUSER alice2 0 * :alice2\r\nJOIN #side\r\nMODE #side\r\n"
      "QUIT :see you\r\n",
      peer.received());

  // Chat logs of the channel and the query, none for the server tab.
  std::string chan = readFile(logs + "/127.0.0.1/#e2e");
  EXPECT_NE(std::string::npos, chan.find("hello alice")) << chan;
  EXPECT_NE(std::string::npos, chan.find("hi bob")) << chan;
  std::string query = readFile(logs + "/127.0.0.1/bob");
  EXPECT_NE(std::string::npos, query.find("psst, alice")) << query;
  EXPECT_NE(std::string::npos, query.find("what is it")) << query;
  EXPECT_FALSE(fileExists(logs + "/127.0.0.1/127.0.0.1"));

  // The settings written at quit keep the stored server.
  std::string rc = readFile(rcfile);
  EXPECT_NE(std::string::npos, rc.find("[SERVER0]")) << rc;
  EXPECT_NE(std::string::npos, rc.find("hostname=127.0.0.1")) << rc;
  EXPECT_NE(std::string::npos, rc.find("port=" + std::to_string(ircd.port()))) << rc;
  EXPECT_NE(std::string::npos, rc.find("autoconnect=true")) << rc;
  EXPECT_NE(std::string::npos, rc.find("logging=true")) << rc;
  EXPECT_NE(std::string::npos, rc.find("ircFont=")) << rc;
}

// Only the scripted server, with the server-tab option off: the server tab
// becomes the first channel, closing tabs parts, and after the server drops
// the connection Disconnect is greyed out and the last tab stays.
TEST_F(Session, TabsOfOneServerWithoutServerTab) {
  writeFile(rcfile, "[SETTINGS]\nserverWindow=false\n");
  startProgram();

  desk.key("ctrl+k");
  std::string dialog = desk.focusWindow("Quick connect");
  ASSERT_FALSE(dialog.empty());
  fillField(dialog, QC_HOST, "localhost");
  fillField(dialog, QC_PORT, std::to_string(peer.port()));
  fillField(dialog, QC_NICK, "carol");
  fillField(dialog, QC_CHANNELS, "#one,#two");
  desk.key("Return");
  ASSERT_TRUE(peer.waitFor("JOIN #one,#two\r\n", 8000, nullptr)) << peer.received();
  ASSERT_TRUE(desk.gone("Quick connect"));
  backToMain();
  // The first channel took the server tab, which is current: #one, #two.
  ASSERT_TRUE(peer.waitFor("MODE #two\r\n", 8000, nullptr)) << peer.received();
  desk.shot("no-server-tab");

  desk.key("ctrl+w");  // #one: parted and closed; #two becomes current
  ASSERT_TRUE(peer.waitFor("PART #one\r\n", 8000, nullptr)) << peer.received();
  desk.key("ctrl+w");  // #two, the only tab: parted, back to the server tab
  ASSERT_TRUE(peer.waitFor("PART #two\r\n", 8000, nullptr)) << peer.received();
  desk.shot("server-tab-back");

  // The server goes away: the program answers with QUIT and closes its end.
  // Ctrl-D then must not close the tab.
  ASSERT_TRUE(peer.hangUp(8000));
  desk.key("ctrl+d");
  // A line typed in the remaining tab asks for a new connection.
  say("anyone there");
  dialog = desk.focusWindow("Quick connect", 8000);
  ASSERT_FALSE(dialog.empty());
  desk.shot("reconnect-asked");
  desk.key("Escape");
  ASSERT_TRUE(desk.gone("Quick connect"));
  backToMain();

  desk.key("alt+F4");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ(0, program.exitCode());

  // The QUIT answers the end of the stream; the typed line and the quit
  // of the program send nothing, and nothing connected again.
  EXPECT_EQ(
      "NICK carol\r\nUSER carol 0 * :carol\r\nJOIN #one,#two\r\nMODE #one\r\nMODE #two\r\n"
      "PART #one\r\nPART #two\r\nQUIT\r\n",
      peer.received());
  EXPECT_FALSE(peer.pending());

  std::string rc = readFile(rcfile);
  EXPECT_NE(std::string::npos, rc.find("serverWindow=false")) << rc;
  EXPECT_NE(std::string::npos, rc.find("[SERVERS]")) << rc;
}

}  // namespace
