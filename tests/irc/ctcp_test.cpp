#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/Version.h"
#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"

using vomeltest::ConnectedSocket;
using vomeltest::RecordedEvent;

namespace {

class Ctcp : public ::testing::Test {
protected:
  ConnectedSocket c;
  void SetUp() override {
    ASSERT_TRUE(c.peer.listening());
    ASSERT_TRUE(c.open("me"));
    c.socket.setRealName("Real Me");
    c.peer.clearReceived();
  }
  void request(const std::string& from, const std::string& to, const std::string& body) {
    c.socket.parseLine((":" + from + " PRIVMSG " + to + " :" + body).c_str());
  }
};

struct CtcpCase {
  const char* body;
  const char* word;   // param2 of IRC_CTCPREQUEST, "" for none
  const char* reply;  // what goes back to "bob", "" for nothing
};

TEST_F(Ctcp, RequestWordsAndReplies) {
  const CtcpCase cases[] = {
      {"\001VERSION\001", "VERSION", "NOTICE bob :\001VERSION vomel " VOMEL_VERSION " "},
      {"\001version\001", "VERSION", "NOTICE bob :\001VERSION vomel " VOMEL_VERSION " "},
      {"\001PING 12345\001", "PING", "NOTICE bob :\001PING 12345\001\r\n"},
      {"\001PING\001", "PING", "NOTICE bob :\001PING \001\r\n"},
      {"\001PING 1 2", "PING", "NOTICE bob :\001PING 1 2\001\r\n"},
      {"\001PING a\001\001VERSION\001", "PING", "NOTICE bob :\001PING a\001\r\n"},
      {"\001USERINFO\001", "USERINFO", "NOTICE bob :\001USERINFO Real Me\001\r\n"},
      {"\001CLIENTINFO\001", "CLIENTINFO",
       "NOTICE bob :\001CLIENTINFO ACTION CLIENTINFO PING TIME USERINFO VERSION\001\r\n"},
      {"\001TIME\001", "TIME", "NOTICE bob :\001TIME "},
      {"\001DCC SEND f 1 2 3\001", "DCC (not supported. Contact developer if you need it)", ""},
      {"\001FINGER\001", "", ""},
      {"\001SOURCE\001", "", ""},
      {"\001ERRMSG x\001", "", ""},
      {"\001\001", "", ""},
  };
  // The text as the trailing parameter and as a bare last parameter, to a
  // channel and to the own nick in another letter case.
  const char* forms[] = {":bob!b@h PRIVMSG #chan :", ":bob!b@h PRIVMSG #chan ",
                         ":bob!b@h PRIVMSG ME ", ":bob!b@h PRIVMSG me :"};
  for (const char* form : forms) {
    for (const CtcpCase& k : cases) {
      // A fresh throttle for each case.
      ConnectedSocket fresh;
      ASSERT_TRUE(fresh.open("me"));
      fresh.socket.setRealName("Real Me");
      fresh.peer.clearReceived();
      fresh.socket.parseLine((std::string(form) + k.body).c_str());
      if (k.word[0]) {
        ASSERT_EQ(1u, fresh.recorder.events.size()) << form << k.body;
        EXPECT_EQ(IRC_CTCPREQUEST, fresh.recorder.events[0].type);
        EXPECT_EQ("bob", fresh.recorder.events[0].p1);
        EXPECT_EQ(k.word, fresh.recorder.events[0].p2);
      } else {
        EXPECT_TRUE(fresh.recorder.events.empty()) << form << k.body;
      }
      const std::string sent = fresh.sentUpToMark();
      EXPECT_EQ(0u, sent.find(k.reply)) << form << k.body << " sent '" << sent << "'";
      if (!k.reply[0]) {
        EXPECT_EQ("", sent) << form << k.body;
      }
    }
  }
}

// Actions and CTCP replies without the ":" give the same events as with it.
TEST_F(Ctcp, BareLastParameterLikeTrailing) {
  const char* lines[][2] = {
      {":bob!b@h PRIVMSG #chan :ACTION waves", ":bob!b@h PRIVMSG #chan ACTION waves"},
      {":bob!b@h PRIVMSG me :ACTION", ":bob!b@h PRIVMSG me ACTION"},
      {":bob!b@h PRIVMSG #chan :ACTION at 12:30", ":bob!b@h PRIVMSG #chan ACTION at 12:30"},
      {":bob!b@h NOTICE me :VERSION x 1", ":bob!b@h NOTICE me VERSION x 1"},
      {":bob!b@h NOTICE me :PING 12:30", ":bob!b@h NOTICE me PING 12:30"},
  };
  for (const auto& pair : lines) {
    std::string got[2];
    for (int i = 0; i < 2; ++i) {
      c.recorder.events.clear();
      c.socket.parseLine(pair[i]);
      for (const RecordedEvent& e : c.recorder.events)
        got[i] += std::to_string(e.type) + "|" + e.p1 + "|" + e.p2 + "|" + e.p3 + "\n";
    }
    EXPECT_FALSE(got[0].empty()) << pair[0];
    EXPECT_EQ(got[0], got[1]) << pair[1];
  }
  EXPECT_EQ("", c.sentUpToMark());
}

TEST_F(Ctcp, VersionAndTimeForms) {
  request("bob!b@h", "me", "\001VERSION\001");
  request("bob!b@h", "me", "\001TIME\001");
  const std::string sent = c.sentUpToMark();
  EXPECT_TRUE(std::regex_match(
      sent, std::regex("NOTICE bob :\001VERSION vomel 0\\.10 [^\001\r\n]+\001\r\n"
                       "NOTICE bob :\001TIME \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\001\r\n")))
      << sent;
}

TEST_F(Ctcp, ActionsAndIgnoredUsers) {
  FXArray<IgnoreUser> list;
  list.append(IgnoreUser("eve", "all", "all"));
  c.socket.setIgnoreList(list);

  request("bob!b@h", "#chan", "\001ACTION waves\001");
  request("bob!b@h", "me", "\001ACTION waves back\001");
  request("bob!b@h", "Me", "\001ACTION\001");
  request("eve!e@h", "me", "\001ACTION hides\001");
  std::string got;
  for (const RecordedEvent& e : c.recorder.events)
    got += std::to_string(e.type) + "|" + e.p1 + "|" + e.p2 + "|" + e.p3 + "\n";
  // The own nick in another letter case is the own nick: a query first.
  EXPECT_EQ("6|bob|#chan|waves\n4|bob||\n6|bob|me|waves back\n4|bob||\n6|bob|Me|\n", got);

  // Other requests of an ignored user are reported and answered.
  c.recorder.events.clear();
  request("eve!e@h", "me", "\001PING 7\001");
  ASSERT_EQ(1u, c.recorder.events.size());
  EXPECT_EQ(IRC_CTCPREQUEST, c.recorder.events[0].type);
  EXPECT_EQ("NOTICE eve :\001PING 7\001\r\n", c.sentUpToMark());
}

TEST_F(Ctcp, ReplyGoesToTheSenderNick) {
  request("bob!b@h", "#chan", "\001PING 1\001");
  request("services.example", "me", "\001PING 2\001");
  request("", "me", "\001PING 3\001");  // no sender: reported, not answered
  EXPECT_EQ("NOTICE bob :\001PING 1\001\r\nNOTICE services.example :\001PING 2\001\r\n",
            c.sentUpToMark());
  EXPECT_EQ(3u, c.recorder.count(IRC_CTCPREQUEST));
}

TEST_F(Ctcp, BurstIsThrottled) {
  FXlong now = 5000000;
  c.socket.ctcpClock = [&now] { return now; };
  for (int i = 0; i < 10; ++i) request("bob!b@h", "me", "\001PING " + std::to_string(i) + "\001");
  EXPECT_EQ(
      "NOTICE bob :\001PING 0\001\r\nNOTICE bob :\001PING 1\001\r\nNOTICE bob :\001PING 2\001\r\n",
      c.sentUpToMark());
  EXPECT_EQ(10u, c.recorder.count(IRC_CTCPREQUEST));

  // One reply is earned back after two seconds, not before; actions and
  // unknown words cost nothing.
  now += 1999;
  request("bob!b@h", "me", "\001PING early\001");
  EXPECT_EQ("", c.sentUpToMark());
  now += 1;
  request("bob!b@h", "me", "\001ACTION x\001");
  request("bob!b@h", "me", "\001FOO\001");
  request("bob!b@h", "me", "\001PING a\001");
  request("bob!b@h", "me", "\001PING b\001");
  EXPECT_EQ("NOTICE bob :\001PING a\001\r\n", c.sentUpToMark());

  // A long pause earns back a full burst and no more.
  now += 60000;
  for (int i = 0; i < 5; ++i) request("bob!b@h", "me", "\001PING q" + std::to_string(i) + "\001");
  EXPECT_EQ(
      "NOTICE bob :\001PING q0\001\r\nNOTICE bob :\001PING q1\001\r\nNOTICE bob :\001PING q2\001\r\n",
      c.sentUpToMark());

  // A clock that goes back starts a fresh burst.
  now -= 100000;
  request("bob!b@h", "me", "\001PING back\001");
  EXPECT_EQ("NOTICE bob :\001PING back\001\r\n", c.sentUpToMark());
}

}  // namespace
