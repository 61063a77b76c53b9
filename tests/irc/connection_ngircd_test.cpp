// Two connections of ours against a real ngircd on 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>

#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/NgircdServer.h"

using vomeltest::EventRecorder;
using vomeltest::NgircdOptions;
using vomeltest::NgircdServer;
using vomeltest::TestSocket;

namespace {

struct Client {
  EventRecorder rec;
  TestSocket sock;
  Client(const NgircdServer& server, const char* nick) : sock(vomeltest::headlessApp(), &rec) {
    sock.setServerName("127.0.0.1");
    sock.setServerPort(server.port());
    sock.setNickName(nick);
    sock.setUserName(nick);
    sock.setRealName(FXString(nick) + " test");
  }
  ~Client() {
    if (sock.getConnected()) sock.disconnect();
  }
};

class NgircdTest : public ::testing::Test {
protected:
  FXApp* app = vomeltest::headlessApp();
  std::unique_ptr<NgircdServer> server;

  void startServer(const NgircdOptions& options = NgircdOptions()) {
    if (!NgircdServer::available()) GTEST_SKIP() << "ngircd is not installed";
    server.reset(new NgircdServer(options));
    ASSERT_TRUE(server->running()) << server->log();
  }
  bool waitFor(const std::function<bool()>& cond, int ms = 5000) {
    return vomeltest::pumpUntil(app, cond, ms);
  }
  static bool hasEvent(const EventRecorder& rec, int type, const std::string& p1,
                       const std::string& p2 = "") {
    for (const auto& e : rec.events)
      if (e.type == type && e.p1 == p1 && (p2.empty() || e.p2 == p2)) return true;
    return false;
  }
  // Connects and joins a channel; returns once the own JOIN came back.
  void connectAndJoin(Client& c, const char* channel) {
    ASSERT_EQ(1, c.sock.connectServer()) << c.rec.dump();
    EXPECT_TRUE(c.sock.sendJoin(channel));
    ASSERT_TRUE(waitFor([&] { return hasEvent(c.rec, IRC_NEWCHANNEL, channel); }))
        << c.rec.dump() << server->log();
  }
};

TEST_F(NgircdTest, RegisterJoinAndTalkBetweenTwoConnections) {
  startServer();
  Client alice(*server, "alice");
  Client bob(*server, "bob");
  connectAndJoin(alice, "#vomel");
  connectAndJoin(bob, "#vomel");
  ASSERT_TRUE(waitFor([&] { return hasEvent(alice.rec, IRC_JOIN, "bob", "#vomel"); }))
      << alice.rec.dump();

  // Channel message.
  EXPECT_TRUE(alice.sock.sendMsg("#vomel", "hello: channel"));
  ASSERT_TRUE(waitFor([&] { return hasEvent(bob.rec, IRC_PRIVMSG, "alice", "#vomel"); }));
  EXPECT_EQ("hello: channel", bob.rec.ofType(IRC_PRIVMSG).back().p3);
  EXPECT_FALSE(bob.rec.has(IRC_QUERY));

  // Private message: the query event comes first.
  bob.rec.clear();
  EXPECT_TRUE(alice.sock.sendMsg("bob", "just you \xC3\xA9"));
  ASSERT_TRUE(waitFor([&] { return bob.rec.has(IRC_PRIVMSG); })) << bob.rec.dump();
  ASSERT_EQ(2u, bob.rec.events.size()) << bob.rec.dump();
  EXPECT_EQ(IRC_QUERY, bob.rec.events[0].type);
  EXPECT_EQ("alice", bob.rec.events[0].p1);
  EXPECT_EQ("bob", bob.rec.events[1].p2);
  EXPECT_EQ("just you \xC3\xA9", bob.rec.events[1].p3);

  // Action, topic, nick change, part and quit as the other side sees them.
  EXPECT_TRUE(alice.sock.sendTopic("#vomel", "a topic"));
  ASSERT_TRUE(waitFor([&] { return hasEvent(bob.rec, IRC_TOPIC, "alice", "#vomel"); }));
  EXPECT_EQ("a topic", bob.rec.ofType(IRC_TOPIC).back().p3);

  EXPECT_TRUE(bob.sock.sendNick("bobby"));
  ASSERT_TRUE(waitFor([&] { return hasEvent(alice.rec, IRC_NICK, "bob", "bobby"); }))
      << alice.rec.dump();
  ASSERT_TRUE(waitFor([&] { return bob.sock.getNickName() == "bobby"; }));

  EXPECT_TRUE(bob.sock.sendPart("#vomel", "see you"));
  ASSERT_TRUE(waitFor([&] { return hasEvent(alice.rec, IRC_PART, "bobby", "#vomel"); }));
  EXPECT_EQ("see you", alice.rec.ofType(IRC_PART).back().p3);
  ASSERT_TRUE(waitFor([&] { return hasEvent(bob.rec, IRC_PART, "bobby", "#vomel"); }));

  bob.sock.disconnect("gone: fishing");
  EXPECT_FALSE(bob.sock.getConnected());
  EXPECT_TRUE(bob.rec.has(IRC_DISCONNECT));
  // Alice no longer shares a channel with bob, so ask for a WHOIS-free proof
  // of the quit: the nick is free again.
  EXPECT_TRUE(alice.sock.sendNick("bob"));
  ASSERT_TRUE(waitFor([&] { return alice.sock.getNickName() == "bob"; })) << alice.rec.dump();
}

TEST_F(NgircdTest, QuitSeenByAChannelMember) {
  startServer();
  Client alice(*server, "alice");
  Client carol(*server, "carol");
  connectAndJoin(alice, "#q");
  connectAndJoin(carol, "#q");
  carol.sock.disconnect("bye now");
  ASSERT_TRUE(waitFor([&] { return hasEvent(alice.rec, IRC_QUIT, "carol"); })) << alice.rec.dump();
  // ngircd puts the reason in quotes.
  EXPECT_NE(std::string::npos, alice.rec.ofType(IRC_QUIT).back().p2.find("bye now"));
}

TEST_F(NgircdTest, ServerPingsAreAnsweredAndTheConnectionStays) {
  NgircdOptions options;
  options.pingTimeout = 2;
  options.pongTimeout = 2;
  startServer(options);
  Client alice(*server, "alice");
  connectAndJoin(alice, "#ping");
  vomeltest::pumpFor(app, 5500);  // longer than ping plus pong timeout
  EXPECT_TRUE(alice.sock.getConnected());
  EXPECT_FALSE(alice.rec.has(IRC_DISCONNECT)) << alice.rec.dump();

  EXPECT_TRUE(alice.sock.sendLine("PING :token42"));
  ASSERT_TRUE(waitFor([&] {
    for (const auto& e : alice.rec.ofType(IRC_SERVERREPLY))
      if (e.p1 == "PONG from irc.test.local token42") return true;
    return false;
  })) << alice.rec.dump();
}

TEST_F(NgircdTest, ServerSideCloseDisconnects) {
  startServer();
  Client alice(*server, "alice");
  connectAndJoin(alice, "#close");
  server->stop();
  ASSERT_TRUE(waitFor([&] { return alice.rec.has(IRC_DISCONNECT); })) << alice.rec.dump();
  vomeltest::pumpFor(app, 50);
  EXPECT_FALSE(alice.sock.getConnected());
  EXPECT_EQ(1u, alice.rec.count(IRC_DISCONNECT));
  EXPECT_EQ("Server 127.0.0.1 was disconnected", alice.rec.ofType(IRC_DISCONNECT)[0].p1);
}

}  // namespace
