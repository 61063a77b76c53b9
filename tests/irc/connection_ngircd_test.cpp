// Two connections of ours against a real ngircd on 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>

#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/NgircdServer.h"

using vomeltest::NgircdClient;
using vomeltest::NgircdOptions;
using vomeltest::NgircdServer;

namespace {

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
  // Connects and joins a channel; returns once the own JOIN came back.
  void connectAndJoin(NgircdClient& c, const char* channel) {
    ASSERT_EQ(1, c.socket.connectServer()) << c.recorder.dump();
    EXPECT_TRUE(c.socket.sendJoin(channel));
    ASSERT_TRUE(waitFor([&] { return c.has(IRC_NEWCHANNEL, channel); }))
        << c.recorder.dump() << server->log();
  }
};

TEST_F(NgircdTest, RegisterJoinAndTalkBetweenTwoConnections) {
  startServer();
  NgircdClient alice(*server, "alice");
  NgircdClient bob(*server, "bob");
  connectAndJoin(alice, "#vomel");
  connectAndJoin(bob, "#vomel");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_JOIN, "bob", "#vomel"); }))
      << alice.recorder.dump();

  // Channel message.
  EXPECT_TRUE(alice.socket.sendMsg("#vomel", "hello: channel"));
  ASSERT_TRUE(waitFor([&] { return bob.has(IRC_PRIVMSG, "alice", "#vomel"); }));
  EXPECT_EQ("hello: channel", bob.recorder.ofType(IRC_PRIVMSG).back().p3);
  EXPECT_FALSE(bob.recorder.has(IRC_QUERY));

  // Private message: the query event comes first.
  bob.recorder.clear();
  EXPECT_TRUE(alice.socket.sendMsg("bob", "just you \xC3\xA9"));
  ASSERT_TRUE(waitFor([&] { return bob.recorder.has(IRC_PRIVMSG); })) << bob.recorder.dump();
  ASSERT_EQ(2u, bob.recorder.events.size()) << bob.recorder.dump();
  EXPECT_EQ(IRC_QUERY, bob.recorder.events[0].type);
  EXPECT_EQ("alice", bob.recorder.events[0].p1);
  EXPECT_EQ("bob", bob.recorder.events[1].p2);
  EXPECT_EQ("just you \xC3\xA9", bob.recorder.events[1].p3);

  // Action, topic, nick change, part and quit as the other side sees them.
  EXPECT_TRUE(alice.socket.sendTopic("#vomel", "a topic"));
  ASSERT_TRUE(waitFor([&] { return bob.has(IRC_TOPIC, "alice", "#vomel"); }));
  EXPECT_EQ("a topic", bob.recorder.ofType(IRC_TOPIC).back().p3);

  EXPECT_TRUE(bob.socket.sendNick("bobby"));
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_NICK, "bob", "bobby"); }))
      << alice.recorder.dump();
  ASSERT_TRUE(waitFor([&] { return bob.socket.getNickName() == "bobby"; }));

  EXPECT_TRUE(bob.socket.sendPart("#vomel", "see you"));
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_PART, "bobby", "#vomel"); }));
  EXPECT_EQ("see you", alice.recorder.ofType(IRC_PART).back().p3);
  ASSERT_TRUE(waitFor([&] { return bob.has(IRC_PART, "bobby", "#vomel"); }));

  bob.socket.disconnect("gone: fishing");
  EXPECT_FALSE(bob.socket.getConnected());
  EXPECT_TRUE(bob.recorder.has(IRC_DISCONNECT));
  // Alice no longer shares a channel with bob, so ask for a WHOIS-free proof
  // of the quit: the nick is free again.
  EXPECT_TRUE(alice.socket.sendNick("bob"));
  ASSERT_TRUE(waitFor([&] { return alice.socket.getNickName() == "bob"; })) << alice.recorder.dump();
}

TEST_F(NgircdTest, QuitSeenByAChannelMember) {
  startServer();
  NgircdClient alice(*server, "alice");
  NgircdClient carol(*server, "carol");
  connectAndJoin(alice, "#q");
  connectAndJoin(carol, "#q");
  carol.socket.disconnect("bye now");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_QUIT, "carol"); })) << alice.recorder.dump();
  // ngircd puts the reason in quotes.
  EXPECT_NE(std::string::npos, alice.recorder.ofType(IRC_QUIT).back().p2.find("bye now"));
}

TEST_F(NgircdTest, ServerPingsAreAnsweredAndTheConnectionStays) {
  NgircdOptions options;
  options.pingTimeout = 2;
  options.pongTimeout = 2;
  startServer(options);
  NgircdClient alice(*server, "alice");
  connectAndJoin(alice, "#ping");
  vomeltest::pumpFor(app, 5500);  // longer than ping plus pong timeout
  EXPECT_TRUE(alice.socket.getConnected());
  EXPECT_FALSE(alice.recorder.has(IRC_DISCONNECT)) << alice.recorder.dump();

  EXPECT_TRUE(alice.socket.sendLine("PING :token42"));
  ASSERT_TRUE(waitFor([&] {
    for (const auto& e : alice.recorder.ofType(IRC_SERVERREPLY))
      if (e.p1 == "PONG from irc.test.local token42") return true;
    return false;
  })) << alice.recorder.dump();
}

TEST_F(NgircdTest, ServerSideCloseDisconnects) {
  startServer();
  NgircdClient alice(*server, "alice");
  connectAndJoin(alice, "#close");
  server->stop();
  ASSERT_TRUE(waitFor([&] { return alice.recorder.has(IRC_DISCONNECT); })) << alice.recorder.dump();
  vomeltest::pumpFor(app, 50);
  EXPECT_FALSE(alice.socket.getConnected());
  EXPECT_EQ(1u, alice.recorder.count(IRC_DISCONNECT));
  EXPECT_EQ("Server 127.0.0.1 was disconnected", alice.recorder.ofType(IRC_DISCONNECT)[0].p1);
}

}  // namespace
