// Nick table, numeric replies and nick retries against a real ngircd.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/NgircdServer.h"

using vomeltest::NgircdClient;
using vomeltest::NgircdServer;

namespace {

class UsersNgircd : public ::testing::Test {
protected:
  std::unique_ptr<NgircdServer> server;

  void SetUp() override {
    if (!NgircdServer::available()) GTEST_SKIP() << "ngircd is not installed";
    server.reset(new NgircdServer());
    ASSERT_TRUE(server->running()) << server->log();
  }
  bool waitFor(const std::function<bool()>& cond, int ms = 5000) {
    return vomeltest::pumpUntil(vomeltest::headlessApp(), cond, ms);
  }
  void connect(NgircdClient& c) {
    ASSERT_EQ(1, c.socket.connectServer()) << c.dump();
    ASSERT_TRUE(waitFor([&] { return c.recorder.count(IRC_ENDMOTD) > 0; })) << c.dump();
  }
  void join(NgircdClient& c, const char* channel) {
    c.socket.sendJoin(channel);
    ASSERT_TRUE(waitFor([&] {
      return c.recorder.count(IRC_ENDOFNAMES) > 0 && c.has(IRC_ENDOFNAMES, channel);
    })) << c.dump();
  }
};

TEST_F(UsersNgircd, StartChannelsNamesAndSilentWho) {
  NgircdClient alice(*server, "alice");
  alice.socket.setStartChannels("#vomel");
  NgircdClient bob(*server, "bob");
  connect(alice);
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_NEWCHANNEL, "#vomel"); })) << alice.dump();
  EXPECT_STREQ("", alice.socket.startChannels.text());
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_ENDOFNAMES, "#vomel"); })) << alice.dump();
  EXPECT_TRUE(alice.has(IRC_NAMREPLY, "#vomel", "@alice")) << alice.dump();
  connect(bob);
  join(bob, "#vomel");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_JOIN, "bob", "#vomel"); }));
  EXPECT_STREQ("bob", alice.socket.getNickInfo("bob").user.text()[0] == '~'
                          ? alice.socket.getNickInfo("bob").user.text() + 1
                          : alice.socket.getNickInfo("bob").user.text());

  bob.socket.sendAway("lunch");
  ASSERT_TRUE(waitFor([&] {
    return bob.has(IRC_SERVERREPLY, "You have been marked as being away");
  })) << bob.dump();

  alice.recorder.events.clear();
  alice.socket.sendWho("#vomel");
  alice.socket.addSilentRequest("who #VOMEL");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_ENDOFWHO, "#vomel"); })) << alice.dump();
  EXPECT_EQ(1u, alice.recorder.events.size()) << alice.dump();
  NickInfo info = alice.socket.getNickInfo("bob");
  EXPECT_TRUE(info.away);
  EXPECT_STREQ("bob real", info.real.text());
  EXPECT_FALSE(info.host.empty());
  EXPECT_FALSE(alice.socket.getNickInfo("alice").away);
  EXPECT_EQ(0, alice.socket.silentRequests.no());

  // The same request not silent is shown line by line.
  alice.recorder.events.clear();
  alice.socket.sendWho("#vomel");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_SERVERREPLY, "End of WHO list"); }))
      << alice.dump();
  EXPECT_TRUE(alice.hasPrefix(IRC_SERVERREPLY, "#vomel ")) << alice.dump();
  EXPECT_EQ(0u, alice.recorder.count(IRC_ENDOFWHO));
}

TEST_F(UsersNgircd, WhoisAddsTheUser) {
  NgircdClient alice(*server, "alice");
  NgircdClient bob(*server, "bob");
  connect(alice);
  connect(bob);
  alice.recorder.events.clear();
  alice.socket.sendWhoIs("bob");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_SERVERREPLY, "End of WHOIS"); })) << alice.dump();
  EXPECT_TRUE(alice.has(IRC_SERVERREPLY, "Start of WHOIS"));
  EXPECT_TRUE(alice.hasPrefix(IRC_SERVERREPLY, "bob ["));
  EXPECT_TRUE(alice.has(IRC_SERVERREPLY, "Realname: bob real"));
  EXPECT_TRUE(alice.hasPrefix(IRC_SERVERREPLY, "Server: " + server->name() + " ["));
  EXPECT_TRUE(alice.hasPrefix(IRC_SERVERREPLY, "Idle: 0:0:")) << alice.dump();
  EXPECT_TRUE(alice.hasPrefix(IRC_SERVERREPLY, "Signon: ")) << alice.dump();
  EXPECT_STREQ("bob real", alice.socket.getNickInfo("bob").real.text());

  alice.socket.sendWhoIs("nobody");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_SERVERERROR, "nobody :No such nick/channel"); }))
      << alice.dump();
}

TEST_F(UsersNgircd, NickInUseAndErroneousNick) {
  NgircdClient first(*server, "carol");
  connect(first);
  NgircdClient second(*server, "carol");
  connect(second);
  EXPECT_TRUE(second.has(IRC_SERVERERROR, "carol :Nickname is already in use")) << second.dump();
  EXPECT_STREQ("carol_", second.socket.getNickName().text());

  // After registration a refused nick change leaves the nick alone.
  second.recorder.events.clear();
  second.socket.sendNick("carol");
  second.socket.sendNick("1bad");
  ASSERT_TRUE(waitFor([&] { return second.has(IRC_SERVERERROR, "1bad :Erroneous nickname"); }))
      << second.dump();
  EXPECT_TRUE(second.has(IRC_SERVERERROR, "carol :Nickname is already in use")) << second.dump();
  second.socket.sendWhoIs("carol_");
  ASSERT_TRUE(waitFor([&] { return second.has(IRC_SERVERREPLY, "End of WHOIS"); }))
      << second.dump();
  EXPECT_STREQ("carol_", second.socket.getNickName().text());
  EXPECT_FALSE(second.hasPrefix(IRC_SERVERERROR, "carol_ :")) << second.dump();

  // The own channel tab still opens under the nick the server knows.
  second.socket.sendJoin("#after");
  ASSERT_TRUE(waitFor([&] { return second.has(IRC_NEWCHANNEL, "#after"); })) << second.dump();
}

TEST_F(UsersNgircd, BanWithIpv6Mask) {
  NgircdClient alice(*server, "alice");
  NgircdClient bob(*server, "bob");
  connect(alice);
  join(alice, "#ban");
  connect(bob);
  join(bob, "#ban");
  ASSERT_TRUE(waitFor([&] { return alice.has(IRC_JOIN, "bob", "#ban"); }));
  alice.socket.sendMode("#ban +b *!*@2001:db8::1");
  ASSERT_TRUE(waitFor([&] { return bob.recorder.count(IRC_CHMODE) > 0; })) << bob.dump();
  EXPECT_TRUE(bob.has(IRC_CHMODE, "alice", "#ban")) << bob.dump();
  EXPECT_EQ("*!*@2001:db8::1", bob.recorder.events.back().p4) << bob.dump();

  alice.recorder.events.clear();
  alice.socket.sendBanlist("#ban");
  ASSERT_TRUE(waitFor([&] { return alice.hasPrefix(IRC_SERVERREPLY, "#ban :End of"); }))
      << alice.dump();
  EXPECT_TRUE(alice.hasPrefix(IRC_SERVERREPLY, "#ban *!*@2001:db8::1 alice")) << alice.dump();

  // Nobody on that host; bob's own host is hit by a mask of it.
  EXPECT_EQ("", std::string(alice.socket.getNicksMatchingMask("*!*@2001:db8::1").text()));
  const NickInfo bobInfo = alice.socket.getNickInfo("bob");
  ASSERT_FALSE(bobInfo.host.empty());
  EXPECT_EQ("bob;", std::string(alice.socket.getNicksMatchingMask("b*!*@" + bobInfo.host).text()));
}

}  // namespace
