// The whole program under Xvfb, used the way a person does: it auto-connects
// to an ngircd from its settings file, chats with a second client, parts,
// gets kicked, answers a query, quick-connects to a scripted server and
// quits. Checked: the bytes the servers received, the chat logs and the
// settings file written at quit. With VOMEL_SCREENSHOTS set to a directory
// the test leaves screenshots of the main window and the dialogs there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/e2e_support.h"

using namespace e2e;

namespace {

std::string home() {
  const char* h = getenv("HOME");
  return h ? h : "/tmp";
}

std::string shotDir() {
  const char* d = getenv("VOMEL_SCREENSHOTS");
  return d ? d : "";
}

class Session : public ::testing::Test {
protected:
  Ngircd ircd;
  ScriptedServer peer;
  Process program;
  Desk desk;
  std::string dir;
  std::string logs;
  std::string rcfile;

  void SetUp() override {
    dir = home();
    logs = dir + "/logs";
    ASSERT_EQ(0, shell("mkdir -p '" + logs + "' '" + dir + "/ngircd' '" + dir + "/.foxrc'"));
    ASSERT_TRUE(ircd.start(dir + "/ngircd")) << readFile(dir + "/ngircd/ngircd.log");
    ASSERT_TRUE(peer.start());
    rcfile = dir + "/.foxrc/vomel";
  }

  void TearDown() override {
    if (HasFailure()) {
      if (program.running()) shot("failure");
      std::fprintf(stderr, "--- program output\n%s\n", readFile(dir + "/vomel.log").c_str());
    }
    program.stop();
    peer.stop();
    ircd.stop();
  }

  void writeSettings(const std::string& text) {
    std::ofstream out(rcfile.c_str());
    out << text;
  }

  void startProgram() {
    std::string run = VOMEL_RUNDIR;
    if (!fileExists(run)) run = dir;
    ASSERT_TRUE(program.start({VOMEL_PROGRAM}, run, dir + "/vomel.log"));
    ASSERT_TRUE(desk.findWindow("vomel")) << readFile(dir + "/vomel.log");
    desk.focus();
  }

  void shot(const std::string& name) {
    std::string d = shotDir();
    if (d.empty()) return;
    desk.screenshot(d + "/" + name + ".png");
  }

  // Clicks into the command line of the current tab (right above the tabs).
  void clickCommandLine() {
    int x, y, w, h;
    ASSERT_TRUE(desk.geometry(x, y, w, h));
    desk.click(w / 2, h - commandLineFromBottom);
  }

  void say(const std::string& text) {
    clickCommandLine();
    desk.type(text);
    desk.keys("Return");
  }

  // Replaces the text of the input whose row centre is y pixels below the
  // dialog's top edge (the inputs start 95 pixels from its left edge).
  void fillField(int y, const std::string& text) {
    desk.click(150, y);
    desk.keys("End shift+Home BackSpace");
    desk.type(text);
  }

  // Rows of the quick-connect dialog.
  static const int QC_HOST = 24, QC_PORT = 51, QC_PASSWORD = 78, QC_NICK = 105, QC_CHANNELS = 159;

  int commandLineFromBottom = 62;
};

TEST_F(Session, ChatAcrossTwoServersAndQuit) {
  Person bob;
  ASSERT_TRUE(bob.login(ircd.port, "bob"));
  bob.send("JOIN #e2e");
  ASSERT_FALSE(bob.waitFor({" 366 ", "#e2e"}).empty());
  bob.send("JOIN #kick");
  ASSERT_FALSE(bob.waitFor({" 366 ", "#kick"}).empty());

  writeSettings(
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
      std::to_string(ircd.port) +
      "\n"
      "nick=alice\n"
      "realname=Alice Tester\n"
      "hes=\n"
      "channels=#e2e,#kick\n"
      "autoconnect=true\n");
  startProgram();

  // Auto-connect registers and joins both channels.
  ASSERT_FALSE(bob.waitFor({":alice!", "JOIN", "#e2e"}, 15000).empty());
  ASSERT_FALSE(bob.waitFor({":alice!", "JOIN", "#kick"}).empty());

  // Tabs: 127.0.0.1, #e2e, #kick. Talk in #e2e.
  bob.send("PRIVMSG #e2e :hello alice");
  desk.keys("alt+2");
  say("hi bob");
  EXPECT_FALSE(bob.waitFor({":alice!", "PRIVMSG #e2e :hi bob"}).empty());

  // Kicked from #kick: its tab goes.
  bob.send("KICK #kick alice :out you go");
  ASSERT_FALSE(bob.waitFor({"KICK #kick alice"}).empty());

  // A query from bob opens a tab; next-unread reaches it.
  bob.send("PRIVMSG alice :psst, alice");
  ASSERT_TRUE(waitUntil([&]() { return fileExists(logs + "/127.0.0.1/bob"); }, 8000));
  desk.keys("ctrl+n");
  say("what is it");
  EXPECT_FALSE(bob.waitFor({":alice!", "PRIVMSG bob :what is it"}).empty());

  // Quick connect to the scripted server: a second server tab.
  desk.keys("ctrl+k");
  ASSERT_TRUE(desk.findWindow("Quick connect"));
  desk.focus();
  shot("quick-connect");
  fillField(QC_HOST, "localhost");
  fillField(QC_PORT, std::to_string(peer.port));
  fillField(QC_NICK, "alice2");
  fillField(QC_CHANNELS, "#side");
  shot("quick-connect-filled");
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("USER alice2 0 * :alice2\r\n")) << peer.received();
  EXPECT_TRUE(peer.waitReceived("JOIN #side\r\n")) << peer.received();
  ASSERT_TRUE(desk.findWindow("vomel"));
  desk.focus();
  usleep(500000);
  shot("two-servers");

  // Leave #e2e with /part from its tab: 127.0.0.1, #e2e, bob, localhost, #side.
  desk.keys("alt+2");
  say("/part");
  EXPECT_FALSE(bob.waitFor({":alice!", "PART #e2e"}).empty());

  // The quit command in the second server's tab: QUIT, then its tabs close.
  // Tabs: 127.0.0.1, bob, localhost, #side.
  desk.keys("alt+3");
  say("/quit see you");
  EXPECT_TRUE(peer.waitReceived("QUIT :see you\r\n")) << peer.received();
  usleep(300000);
  shot("after-quit-command");

  desk.keys("F2");
  if (desk.findWindow("Servers list", 3000) || desk.findWindow("Server list", 1000)) {
    desk.focus();
    shot("server-list");
    desk.keys("Escape");
  }
  ASSERT_TRUE(desk.findWindow("vomel"));
  desk.focus();

  desk.keys("alt+F4");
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
  std::string got = peer.received();
  EXPECT_EQ(
      "NICK alice2\r\nUSER alice2 0 * :alice2\r\nJOIN #side\r\nMODE #side\r\n"
      "QUIT :see you\r\n",
      got);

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
  EXPECT_NE(std::string::npos, rc.find("port=" + std::to_string(ircd.port))) << rc;
  EXPECT_NE(std::string::npos, rc.find("autoconnect=true")) << rc;
  EXPECT_NE(std::string::npos, rc.find("logging=true")) << rc;
  EXPECT_NE(std::string::npos, rc.find("ircFont=")) << rc;
}

}  // namespace

namespace {

// Only the scripted server, with the server-tab option off: the server tab
// becomes the first channel, closing tabs parts, and after the server drops
// the connection Disconnect is greyed out and the last tab stays.
TEST_F(Session, TabsOfOneServerWithoutServerTab) {
  writeSettings("[SETTINGS]\nserverWindow=false\n");
  startProgram();

  desk.keys("ctrl+k");
  ASSERT_TRUE(desk.findWindow("Quick connect"));
  desk.focus();
  fillField(QC_HOST, "localhost");
  fillField(QC_PORT, std::to_string(peer.port));
  fillField(QC_NICK, "carol");
  fillField(QC_CHANNELS, "#one,#two");
  desk.keys("Return");
  ASSERT_TRUE(peer.waitReceived("JOIN #one,#two\r\n")) << peer.received();
  ASSERT_TRUE(desk.findWindow("vomel"));
  desk.focus();
  // The first channel took the server tab, which is current: #one, #two.
  ASSERT_TRUE(peer.waitReceived("MODE #two\r\n")) << peer.received();
  usleep(300000);
  shot("no-server-tab");

  desk.keys("ctrl+w");  // #one: parted and closed; #two becomes current
  ASSERT_TRUE(peer.waitReceived("PART #one\r\n")) << peer.received();
  desk.keys("ctrl+w");  // #two, the only tab: parted, back to the server tab
  ASSERT_TRUE(peer.waitReceived("PART #two\r\n")) << peer.received();
  usleep(300000);
  shot("server-tab-back");

  // The server goes away; Ctrl-D then must not close the tab.
  peer.drop();
  usleep(800000);
  desk.keys("ctrl+d");
  usleep(300000);
  // A line typed in the remaining tab asks for a new connection.
  say("anyone there");
  ASSERT_TRUE(desk.findWindow("Quick connect", 5000));
  shot("reconnect-asked");
  desk.focus();
  desk.keys("Escape");
  ASSERT_TRUE(desk.findWindow("vomel"));
  desk.focus();

  desk.keys("alt+F4");
  ASSERT_TRUE(program.wait(10000));
  EXPECT_EQ(0, program.exitCode());

  std::string got = peer.received();
  EXPECT_EQ(0u, got.find("NICK carol\r\nUSER carol 0 * :carol\r\nJOIN #one,#two\r\n")) << got;
  EXPECT_EQ(std::string::npos, got.find("QUIT")) << got;  // gone before the quit
  EXPECT_EQ(std::string::npos, got.find("anyone there")) << got;

  std::string rc = readFile(rcfile);
  EXPECT_NE(std::string::npos, rc.find("serverWindow=false")) << rc;
  EXPECT_NE(std::string::npos, rc.find("[SERVERS]")) << rc;
}

}  // namespace
