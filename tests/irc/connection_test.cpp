// The connection against a scripted peer on 127.0.0.1: exact bytes both ways.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Version.h"
#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"

using vomeltest::EventRecorder;
using vomeltest::RecordedEvent;
using vomeltest::ScriptedPeer;
using vomeltest::TestSocket;

namespace {

class PeerTest : public ::testing::Test {
protected:
  FXApp* app = vomeltest::headlessApp();
  EventRecorder rec;
  ScriptedPeer peer;
  TestSocket sock{app, &rec, "CP1252", "#start"};

  void SetUp() override {
    ASSERT_TRUE(peer.listening());
    sock.setServerName("127.0.0.1");
    sock.setServerPort(peer.port());
    sock.setNickName("me");
    sock.setUserName("meuser");
    sock.setRealName("Real Name");
  }
  void TearDown() override {
    if (sock.getConnected()) sock.disconnect();
  }
  // Connects, accepts and reads the registration lines.
  void connectAndRegister() {
    ASSERT_EQ(1, sock.connectServer());
    ASSERT_TRUE(peer.acceptClient());
    ASSERT_TRUE(waitPeer("USER "));
    ASSERT_TRUE(waitPeer("\r\n", peer.received().find("USER ")));
    peer.clearReceived();
    rec.clear();
  }
  bool waitPeer(const std::string& needle, size_t from = 0) {
    return peer.waitFor(needle, 3000, [&] { vomeltest::pumpFor(app, 1); }) &&
           peer.received().find(needle, from) != std::string::npos;
  }
  bool waitEvent(int type, int timeoutMs = 3000) {
    return vomeltest::pumpUntil(
        app, [&] { return rec.has(type); }, timeoutMs);
  }
  // What the peer has received after a short settle time.
  std::string settle() {
    vomeltest::pumpFor(app, 20);
    peer.readAvailable(20);
    return peer.received();
  }
};

TEST_F(PeerTest, RegistrationWithoutPassword) {
  ASSERT_EQ(1, sock.connectServer());
  EXPECT_TRUE(sock.getConnected());
  ASSERT_TRUE(peer.acceptClient());
  ASSERT_TRUE(waitPeer("\r\nUSER"));
  EXPECT_EQ("NICK me\r\nUSER meuser 0 * :Real Name\r\n", settle());
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_CONNECT, rec.events[0].type);
  EXPECT_EQ("Connecting to 127.0.0.1", rec.events[0].p1);
  EXPECT_EQ(IRC_CONNECT, rec.events[1].type);
  EXPECT_EQ("Connected to 127.0.0.1", rec.events[1].p1);
}

TEST_F(PeerTest, RegistrationWithPasswordSendsPassFirst) {
  sock.setServerPassword("s3cret");
  ASSERT_EQ(1, sock.connectServer());
  ASSERT_TRUE(peer.acceptClient());
  ASSERT_TRUE(waitPeer("USER"));
  EXPECT_EQ("PASS s3cret\r\nNICK me\r\nUSER meuser 0 * :Real Name\r\n", settle());
}

TEST_F(PeerTest, PingIsAnsweredWithExactParametersAndNoEvent) {
  connectAndRegister();
  peer.send("PI");
  vomeltest::pumpFor(app, 20);
  peer.send("NG :irc.example 123\r\nPING x\r\n");
  ASSERT_TRUE(waitPeer("PONG x\r\n"));
  EXPECT_EQ("PONG :irc.example 123\r\nPONG x\r\n", settle());
  EXPECT_TRUE(rec.events.empty()) << rec.dump();
}

TEST_F(PeerTest, BurstLongerThanOneReadArrivesCompleteAndInOrder) {
  connectAndRegister();
  std::string burst;
  for (int i = 0; i < 400; i++) burst += ":a!u@h PRIVMSG #c :line " + std::to_string(i) + "\r\n";
  peer.send(burst);
  ASSERT_TRUE(vomeltest::pumpUntil(app, [&] { return rec.count(IRC_PRIVMSG) == 400; }));
  for (int i = 0; i < 400; i++) EXPECT_EQ("line " + std::to_string(i), rec.events[i].p3);
}

TEST_F(PeerTest, DisconnectSendsQuitAndReportsWhileStillConnected) {
  connectAndRegister();
  bool connectedDuringEvent = false;
  rec.hook = [&](const IrcEvent& e) {
    if (e.eventType == IRC_DISCONNECT) connectedDuringEvent = sock.getConnected();
  };
  sock.disconnect("bye: now");
  EXPECT_FALSE(sock.getConnected());
  EXPECT_TRUE(connectedDuringEvent);
  ASSERT_EQ(1u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_DISCONNECT, rec.events[0].type);
  EXPECT_EQ("Server 127.0.0.1 was disconnected", rec.events[0].p1);
  EXPECT_TRUE(sock.startChannels.empty());
  peer.readAvailable(200);
  EXPECT_EQ("QUIT :bye: now\r\n", peer.received());
  EXPECT_TRUE(peer.clientClosed() || !peer.readAvailable(500));
  EXPECT_FALSE(sock.sendMsg("#c", "late"));

  // Plain QUIT on the next session.
  ASSERT_EQ(1, sock.connectServer());
  ASSERT_TRUE(peer.acceptClient());
  ASSERT_TRUE(waitPeer("USER"));
  peer.clearReceived();
  sock.disconnect();
  peer.readAvailable(200);
  EXPECT_EQ("QUIT\r\n", peer.received());
}

TEST_F(PeerTest, ServerCloseDisconnectsAfterTheLastLines) {
  connectAndRegister();
  peer.send("ERROR :Closing Link: me (bye)\r\n");
  peer.closeClient();
  ASSERT_TRUE(waitEvent(IRC_DISCONNECT));
  vomeltest::pumpFor(app, 20);
  EXPECT_FALSE(sock.getConnected());
  EXPECT_EQ(1u, rec.count(IRC_DISCONNECT)) << rec.dump();
  int err = rec.find(IRC_SERVERERROR, "Closing Link");
  ASSERT_GE(err, 0);
  EXPECT_LT(err, rec.find(IRC_DISCONNECT));
  EXPECT_TRUE(sock.startChannels.empty());
}

TEST_F(PeerTest, FailedSendReportsOnceAndLeavesTheConnectionIdle) {
  connectAndRegister();
  peer.resetClient();
  peer.closeClient();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the reset arrives
  EXPECT_FALSE(sock.sendMsg("#c", "into the void"));
  EXPECT_FALSE(sock.getConnected());
  EXPECT_EQ(1u, rec.count(IRC_ERROR)) << rec.dump();
  EXPECT_EQ("Unable send data", rec.ofType(IRC_ERROR)[0].p1);
  EXPECT_EQ(1u, rec.count(IRC_DISCONNECT));
  EXPECT_LT(rec.find(IRC_ERROR), rec.find(IRC_DISCONNECT));
  // No second report, no further close-down.
  EXPECT_FALSE(sock.sendMsg("#c", "again"));
  vomeltest::pumpFor(app, 30);
  EXPECT_EQ(1u, rec.count(IRC_ERROR));
  EXPECT_EQ(1u, rec.count(IRC_DISCONNECT));
}

TEST_F(PeerTest, FailedQuitDuringDisconnectClosesDownOnce) {
  connectAndRegister();
  peer.resetClient();
  peer.closeClient();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  sock.disconnect();
  EXPECT_FALSE(sock.getConnected());
  EXPECT_EQ(1u, rec.count(IRC_ERROR)) << rec.dump();
  EXPECT_EQ(1u, rec.count(IRC_DISCONNECT));
}

TEST_F(PeerTest, ResetByThePeerIsReportedAndEndsTheConnection) {
  connectAndRegister();
  peer.resetClient();
  peer.closeClient();
  ASSERT_TRUE(waitEvent(IRC_DISCONNECT)) << rec.dump();
  vomeltest::pumpFor(app, 50);
  EXPECT_FALSE(sock.getConnected());
  EXPECT_EQ(1u, rec.count(IRC_DISCONNECT));
  // The reset shows as a read error first; the connection is left only by the close after it.
  int readError = rec.find(IRC_ERROR, "Error in reading data from 127.0.0.1");
  ASSERT_GE(readError, 0) << rec.dump();
  EXPECT_LT(readError, rec.find(IRC_DISCONNECT));
  EXPECT_LE(rec.count(IRC_ERROR), 2u) << rec.dump();
}

TEST_F(PeerTest, DestroyingAConnectedConnectionSendsQuit) {
  EventRecorder other;
  TestSocket* s = new TestSocket(app, &other);
  s->setServerName("127.0.0.1");
  s->setServerPort(peer.port());
  ASSERT_EQ(1, s->connectServer());
  ASSERT_TRUE(peer.acceptClient());
  ASSERT_TRUE(waitPeer("USER"));
  delete s;
  ASSERT_TRUE(peer.waitFor("QUIT\r\n", 2000, nullptr));
  EXPECT_EQ(1u, other.count(IRC_DISCONNECT));
  vomeltest::pumpFor(app, 20);  // the event loop no longer knows the socket
}

TEST_F(PeerTest, SendOperationsBuildTheirLines) {
  connectAndRegister();
  struct Op {
    std::function<FXbool()> call;
    const char* line;
  };
  const Op ops[] = {
      {[&] { return sock.sendAdmin("srv"); }, "ADMIN srv"},
      {[&] { return sock.sendAway("lunch: back"); }, "AWAY :lunch: back"},
      {[&] { return sock.sendBanlist("#c"); }, "MODE #c +b"},
      {[&] { return sock.sendCtcp("bob", "PING 1"); }, "PRIVMSG bob :\001PING 1\001"},
      {[&] { return sock.sendCtcpNotice("bob", "TIME x"); }, "NOTICE bob :\001TIME x\001"},
      {[&] { return sock.sendMode("#c"); }, "MODE #c"},
      {[&] { return sock.sendInvite("bob", "#c"); }, "INVITE bob #c"},
      {[&] { return sock.sendJoin("#a,#b key"); }, "JOIN #a,#b key"},
      {[&] { return sock.sendKick("#c", "bob", ""); }, "KICK #c bob :"},
      {[&] { return sock.sendKill("bob", "spam"); }, "KILL bob :spam"},
      {[&] { return sock.sendList(""); }, "LIST "},
      {[&] { return sock.sendMe("#c", "waves"); }, "PRIVMSG #c :\001ACTION waves\001"},
      {[&] { return sock.sendMsg("#c", "hi there"); }, "PRIVMSG #c :hi there"},
      {[&] { return sock.sendNames("#c"); }, "NAMES #c"},
      {[&] { return sock.sendNick("newme"); }, "NICK newme"},
      {[&] { return sock.sendNotice("bob", "psst"); }, "NOTICE bob :psst"},
      {[&] { return sock.sendOper("root", "pw"); }, "OPER root pw"},
      {[&] { return sock.sendPart("#c"); }, "PART #c"},
      {[&] { return sock.sendPart("#c", "bye"); }, "PART #c :bye"},
      {[&] { return sock.sendQuote("PRIVMSG x :raw"); }, "PRIVMSG x :raw"},
      {[&] { return sock.sendTopic("#c", "new topic"); }, "TOPIC #c :new topic"},
      {[&] { return sock.sendTopic("#c", ""); }, "TOPIC #c"},
      {[&] { return sock.sendTopic("#c"); }, "TOPIC #c"},
      {[&] { return sock.sendWallops("all"); }, "WALLOPS :all"},
      {[&] { return sock.sendWho("#c"); }, "WHO #c"},
      {[&] { return sock.sendWhoIs("bob"); }, "WHOIS bob"},
      {[&] { return sock.sendWhoWas("bob"); }, "WHOWAS bob"},
  };
  std::string expected;
  for (const Op& op : ops) {
    EXPECT_TRUE(op.call()) << op.line;
    expected += std::string(op.line) + "\r\n";
  }
  ASSERT_TRUE(waitPeer("WHOWAS bob\r\n"));
  EXPECT_EQ(expected, settle());

  peer.clearReceived();
  EXPECT_TRUE(sock.sendVersion("bob"));
  std::string version = settle();
  EXPECT_EQ(0u, version.find("NOTICE bob :\001VERSION vomel " VOMEL_VERSION " ")) << version;
  EXPECT_EQ("\001\r\n", version.substr(version.size() - 3));
  EXPECT_TRUE(rec.events.empty()) << rec.dump();
}

TEST_F(PeerTest, LineBreaksInsideALineNeverMakeASecondLine) {
  connectAndRegister();
  FXString text("a\r\nQUIT\nb\0c\rd", 14);
  EXPECT_TRUE(sock.sendMsg("#c", text));
  EXPECT_TRUE(sock.sendQuote("JOIN #x\r\nPRIVMSG nickserv :identify"));
  ASSERT_TRUE(waitPeer("identify\r\n"));
  EXPECT_EQ("PRIVMSG #c :a  QUIT bc d\r\nJOIN #x  PRIVMSG nickserv :identify\r\n", settle());
}

TEST_F(PeerTest, LongLineIsWrittenWholeWhileThePeerReadsSlowly) {
  connectAndRegister();
  peer.setSmallReceiveBuffer(64 * 1024);
  // What the socket does not take at once is written while the loop runs.
  std::string big(900 * 1024, 'z');
  const std::string expected = "PRIVMSG #c :" + big + "\r\n";
  EXPECT_TRUE(sock.sendMsg("#c", FXString(big.c_str())));
  ASSERT_TRUE(vomeltest::pumpUntil(
      app,
      [&] {
        peer.readAvailable(0);
        return peer.received().size() >= expected.size();
      },
      20000))
      << peer.received().size();
  EXPECT_TRUE(sock.getConnected());
  EXPECT_EQ(expected.size(), peer.received().size());
  EXPECT_TRUE(expected == peer.received());
  EXPECT_FALSE(rec.has(IRC_ERROR));
  EXPECT_EQ(0, sock.getWaitingBytes());
}

TEST_F(PeerTest, StaleFragmentIsNotGluedToTheNextSession) {
  connectAndRegister();
  peer.send(":a!u@h PRIVMSG #c :frag");
  vomeltest::pumpFor(app, 30);
  sock.disconnect();
  rec.clear();
  ASSERT_EQ(1, sock.connectServer());
  ASSERT_TRUE(peer.acceptClient());
  peer.send("ment\r\n");
  ASSERT_TRUE(waitEvent(IRC_UNKNOWN));
  EXPECT_FALSE(rec.has(IRC_PRIVMSG)) << rec.dump();
  EXPECT_EQ("MENT", rec.ofType(IRC_UNKNOWN)[0].p1);
}

TEST_F(PeerTest, SendsWhileIdleAreDroppedSilently) {
  EXPECT_FALSE(sock.sendMsg("#c", "x"));
  EXPECT_FALSE(sock.sendLine("PING"));
  sock.disconnect();  // nothing to close
  sock.disconnect("reason");
  EXPECT_TRUE(rec.events.empty()) << rec.dump();
  EXPECT_FALSE(peer.acceptClient(50));
}

// ---- connect failures

TEST(ConnectFailure, BadHost) {
  EventRecorder rec;
  TestSocket sock(vomeltest::headlessApp(), &rec, "CP1252", "#a,#b");
  sock.setServerName("no-such-host.invalid");
  sock.connectServer();  // the answer may come later, through the loop
  ASSERT_TRUE(vomeltest::pumpUntil(
      sock.getApp(), [&] { return rec.has(IRC_ERROR); }, 40000));
  EXPECT_FALSE(sock.getConnected());
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_CONNECT, rec.events[0].type);
  EXPECT_EQ("Connecting to no-such-host.invalid", rec.events[0].p1);
  EXPECT_EQ(IRC_ERROR, rec.events[1].type);
  EXPECT_EQ("Bad host: no-such-host.invalid", rec.events[1].p1);
  EXPECT_TRUE(sock.startChannels.empty());
}

TEST(ConnectFailure, RefusedAndOutOfRangePorts) {
  EventRecorder rec;
  TestSocket sock(vomeltest::headlessApp(), &rec, "CP1252", "#a");
  sock.setServerName("127.0.0.1");
  for (int port : {vomeltest::refusedLocalPort(), 0, 70000}) {
    rec.clear();
    sock.setStartChannels("#a");
    sock.setServerPort(port);
    sock.connectServer();
    ASSERT_TRUE(vomeltest::pumpUntil(
        sock.getApp(), [&] { return rec.has(IRC_ERROR); }, 5000));
    EXPECT_FALSE(sock.getConnected());
    ASSERT_EQ(2u, rec.events.size()) << rec.dump();
    EXPECT_EQ(IRC_ERROR, rec.events[1].type);
    EXPECT_EQ("Unable connect to: 127.0.0.1", rec.events[1].p1);
    EXPECT_TRUE(sock.startChannels.empty());
  }
}

// ---- dispatch

// Events addressed to names reach the unnamed targets and those of the
// names, in list order; a name with bytes beyond ASCII routes nothing.
TEST(Dispatch, NamedTargetsGetOnlyTheEventsAddressedToTheirName) {
  EventRecorder main, chan, bob, other, accented;
  TestSocket sock(NULL, &main);
  sock.setNickName("me");
  sock.appendTarget(&chan, "#c");
  sock.appendTarget(&bob, "Bob");
  sock.appendTarget(&other, "#other");
  sock.appendTarget(&accented, "\xc3\xa9");  // é: gets everything
  std::string got;
  const std::pair<EventRecorder*, const char*> names[] = {
      {&main, "main"}, {&chan, "#c"}, {&bob, "bob"}, {&other, "#other"}, {&accented, "e"}};
  for (const auto& n : names) {
    const char* name = n.second;
    n.first->hook = [&got, name](const IrcEvent& e) {
      got += std::to_string(e.eventType) + ":" + name + " ";
    };
  }
  auto ev = [](int type, std::initializer_list<const char*> who) {
    std::string s;
    for (const char* w : who) s += std::to_string(type) + ":" + w + " ";
    return s;
  };
  struct Case {
    const char* line;
    std::string expected;
  } cases[] = {
      {":bob!u@h PRIVMSG #C :hi", ev(IRC_PRIVMSG, {"main", "#c", "bob", "e"})},
      {":Carol!u@h PRIVMSG me :x", ev(IRC_QUERY, {"main", "e"}) + ev(IRC_PRIVMSG, {"main", "e"})},
      {":BOB!u@h PRIVMSG me :\x01"
       "ACTION waves\x01",
       ev(IRC_QUERY, {"main", "bob", "e"}) + ev(IRC_ACTION, {"main", "bob", "e"})},
      {":x!u@h JOIN #Other", ev(IRC_JOIN, {"main", "#other", "e"})},
      {":me!u@h JOIN #new", ev(IRC_NEWCHANNEL, {"main", "e"})},
      {":x!u@h QUIT :bye", ev(IRC_QUIT, {"main", "#c", "bob", "#other", "e"})},
      {":\xc3\x89!u@h PRIVMSG #c :hi", ev(IRC_PRIVMSG, {"main", "#c", "bob", "#other", "e"})},
      {":nobody!u@h PRIVMSG #c\x01x :hi", ev(IRC_PRIVMSG, {"main", "e"})},
  };
  for (const Case& c : cases) {
    got.clear();
    sock.feed(std::string(c.line) + "\r\n");
    EXPECT_EQ(c.expected, got) << c.line;
  }
  // A target renamed is reached by its new name only.
  sock.setTargetName(&bob, "robert");
  got.clear();
  sock.feed(":bob!u@h PRIVMSG #other :a\r\n:Robert!u@h PRIVMSG #other :b\r\n");
  EXPECT_EQ(
      ev(IRC_PRIVMSG, {"main", "#other", "e"}) + ev(IRC_PRIVMSG, {"main", "bob", "#other", "e"}),
      got);
  // A named target appended while the event is handed out still gets it.
  EventRecorder late;
  main.hook = [&](const IrcEvent& e) {
    if (e.eventType == IRC_QUERY && !sock.findTarget(&late)) sock.appendTarget(&late, "zed");
  };
  sock.feed(":zed!u@h PRIVMSG me :first\r\n");
  EXPECT_EQ(1u, late.count(IRC_QUERY));
  EXPECT_EQ(1u, late.count(IRC_PRIVMSG));
  main.hook = nullptr;
  sock.removeTarget(&late);
  sock.feed(":zed!u@h PRIVMSG me :second\r\n");
  EXPECT_EQ(1u, late.count(IRC_PRIVMSG));
}

TEST(Dispatch, TargetsAddedOrRemovedDuringADispatch) {
  EventRecorder main, first, added, removed;
  TestSocket sock(NULL, &main);
  sock.setNickName("me");
  sock.appendTarget(&first);
  sock.appendTarget(&removed);
  main.hook = [&](const IrcEvent& e) {
    if (e.eventType == IRC_NEWCHANNEL) sock.appendTarget(&added);
    if (e.eventType == IRC_PART) sock.removeTarget(&removed);
  };
  sock.feed(":me!u@h JOIN #c\r\n");
  EXPECT_EQ(1u, added.count(IRC_NEWCHANNEL));
  EXPECT_EQ(1u, first.count(IRC_NEWCHANNEL));
  EXPECT_EQ(1u, removed.count(IRC_NEWCHANNEL));
  sock.feed(":me!u@h PART #c\r\n");
  EXPECT_EQ(0u, removed.count(IRC_PART));
  EXPECT_EQ(1u, added.count(IRC_PART));
  EXPECT_EQ(1u, first.count(IRC_PART));
  EXPECT_TRUE(sock.findTarget(&added));
  EXPECT_FALSE(sock.findTarget(&removed));
  sock.removeTarget(&removed);  // not there: nothing happens
  EXPECT_EQ(3, sock.targets.no());
  EXPECT_TRUE(sock.clearTargets());
  EXPECT_FALSE(sock.findTarget(&main));
}

}  // namespace
