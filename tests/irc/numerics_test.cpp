#include <gtest/gtest.h>

#include <string>

#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"

using vomeltest::ConnectedSocket;
using vomeltest::EventRecorder;
using vomeltest::RecordedEvent;
using vomeltest::TestSocket;

namespace {

struct ReplyCase {
  const char* line;
  int type;  // -1: no event
  const char* p1;
  const char* p2;
};

// Run with LC_ALL=C and TZ=UTC: "%x %X" is "MM/DD/YY HH:MM:SS".
const ReplyCase kReplies[] = {
    // Default branch
    {":srv 001 me :Welcome to the network", IRC_SERVERREPLY, "Welcome to the network", ""},
    {":srv 005 me CHANTYPES=# NICKLEN=9 :are supported by this server", IRC_SERVERREPLY,
     "CHANTYPES=# NICKLEN=9 :are supported by this server", ""},
    {":srv 368 me #c :End of channel ban list", IRC_SERVERREPLY, "#c :End of channel ban list", ""},
    {":srv 251 me :There are 3 users", IRC_SERVERREPLY, "There are 3 users", ""},
    {":srv 322 me #c 4 :topic", IRC_SERVERREPLY, "#c 4 :topic", ""},
    {":srv ABC me :not a number", IRC_SERVERREPLY, "not a number", ""},
    {":srv 503 me :beyond the table", IRC_SERVERREPLY, "beyond the table", ""},
    {":srv 002 me", IRC_SERVERREPLY, "", ""},
    {":srv 329 me #c 1700000000", -1, "", ""},
    // Fixed texts
    {":srv 219 me s :End", IRC_SERVERREPLY, "End of STATS report", ""},
    {":srv 305 me :x", IRC_SERVERREPLY, "You are no longer marked as being away", ""},
    {":srv 306 me :x", IRC_SERVERREPLY, "You have been marked as being away", ""},
    {":srv 318 me bob :x", IRC_SERVERREPLY, "End of WHOIS", ""},
    {":srv 369 me bob :x", IRC_SERVERREPLY, "End of WHOWAS", ""},
    {":srv 374 me :x", IRC_SERVERREPLY, "End of INFO list", ""},
    {":srv 381 me :x", IRC_SERVERREPLY, "You are now an IRC operator", ""},
    // Formatted texts
    {":srv 242 me :Server Up 5 days 3:04:05", IRC_SERVERREPLY, "Server Up 5 days 3:04:05", ""},
    {":srv 313 me bob :is an operator", IRC_SERVERREPLY, "bob is an IRC operator", ""},
    {":srv 320 me bob :is identified", IRC_SERVERREPLY, "bob : is identified to services", ""},
    {":srv 341 me bob #c", IRC_SERVERREPLY, "You invite bob to #c", ""},
    {":srv 341 me bob :#c", IRC_SERVERREPLY, "You invite bob to #c", ""},
    {":srv 401 me :bob", IRC_SERVERERROR, "bob :No such nick/channel", ""},
    {":srv 342 me bob :x", IRC_SERVERREPLY, "bob :Summoning user to IRC", ""},
    {":srv 313 me %s%n%s :x", IRC_SERVERREPLY, "%s%n%s is an IRC operator", ""},
    // WHOIS parts with one event
    {":srv 312 me bob irc.example.net :The server", IRC_SERVERREPLY,
     "Server: irc.example.net [The server]", ""},
    {":srv 319 me bob :#a @#b", IRC_SERVERREPLY, "Channels: #a @#b", ""},
    // Own events
    {":srv 301 me bob :back at 10:30", IRC_AWAY, "bob", "back at 10:30"},
    {":srv 301 me bob gone", IRC_AWAY, "bob", ""},
    {":srv 324 me #c +tnl 10", IRC_CHANNELMODEIS, "#c", "+tnl"},
    {":srv 324 me #c :+tn", IRC_CHANNELMODEIS, "#c", "+tn"},
    {":srv 331 me #c :No topic", IRC_NOTOPIC, "#c", "No topic is set"},
    {":srv 332 me #c :the topic: more", IRC_CURRENTTOPIC, "#c", "Topic for #c : the topic: more"},
    {":srv 333 me #c bob!b@h 86400", IRC_TOPICSETBY, "#c", "Set bob 01/02/70 00:00:00"},
    {":srv 333 me #c bob!b@h :86400", IRC_TOPICSETBY, "#c", "Set bob 01/02/70 00:00:00"},
    {":srv 333 me #c srv.name -7", IRC_TOPICSETBY, "#c", "Set srv.name -7"},
    {":srv 353 me = #c :@ann +bob cid", IRC_NAMREPLY, "#c", "@ann +bob cid"},
    {":srv 366 me #c :End of NAMES", IRC_ENDOFNAMES, "#c", ""},
    {":srv 372 me :- Hello: world", IRC_MOTD, "- Hello: world", ""},
    // Ban list
    {":srv 367 me #c *!*@h", IRC_SERVERREPLY, "#c *!*@h", ""},
    {":srv 367 me #c *!*@h bob 0", IRC_SERVERREPLY, "#c *!*@h bob 01/01/70 00:00:00", ""},
    {":srv 367 me #c *!*@h bob 99999999999999999999999", IRC_SERVERREPLY,
     "#c *!*@h bob 99999999999999999999999", ""},
    // Errors
    {":srv 409 me :x", IRC_SERVERERROR, "No origin specified", ""},
    {":srv 451 me :x", IRC_SERVERERROR, "You have not registered", ""},
    {":srv 481 me :x", IRC_SERVERERROR, "Permission Denied- You're not an IRC operator", ""},
    {":srv 502 me :x", IRC_SERVERERROR, "Cannot change mode for other users", ""},
    {":srv 401 me bob :No such nick", IRC_SERVERERROR, "bob :No such nick/channel", ""},
    {":srv 432 me b@d :Erroneous", IRC_SERVERERROR, "b@d :Erroneous nickname", ""},
    {":srv 441 me bob #c :not there", IRC_SERVERERROR, "bob #c :They aren't on that channel", ""},
    {":srv 443 me bob #c :is already", IRC_SERVERERROR, "bob #c :is already on channel", ""},
    {":srv 482 me #c :x", IRC_SERVERERROR, "#c :You're not channel operator", ""},
    {":srv 476 me #x :Bad Channel Mask", IRC_SERVERERROR, "#x :Bad Channel Mask", ""},
    {":srv 476 me #x :Illegal channel name", IRC_SERVERERROR, "me #x :Illegal channel name", ""},
    {":srv 477 me #x :Channel doesn't support modes", IRC_SERVERERROR,
     "#x :Channel doesn't support modes", ""},
    {":srv 477 me #x :nope", IRC_SERVERERROR, "me #x :nope", ""},
    {":srv 478 me #x b!*@* :Channel list is full", IRC_SERVERERROR,
     "#x b!*@* :Channel list is full", ""},
    // WHO lines without a silent request are shown
    {":srv 352 me #c u h srv bob H :0 Bob", IRC_SERVERREPLY, "#c u h srv bob H :0 Bob", ""},
    {":srv 315 me #c :End of WHO list.", IRC_SERVERREPLY, "End of WHO list", ""},
};

TEST(NumericReplies, TableOfReplies) {
  for (const ReplyCase& c : kReplies) {
    EventRecorder recorder;
    TestSocket socket(NULL, &recorder);
    socket.parseLine(c.line);
    if (c.type < 0) {
      EXPECT_TRUE(recorder.events.empty()) << c.line;
      continue;
    }
    ASSERT_EQ(1u, recorder.events.size()) << c.line;
    EXPECT_EQ(c.type, recorder.events[0].type) << c.line;
    EXPECT_EQ(c.p1, recorder.events[0].p1) << c.line;
    EXPECT_EQ(c.p2, recorder.events[0].p2) << c.line;
  }
}

class Numeric : public ::testing::Test {
protected:
  EventRecorder recorder;
  TestSocket socket{NULL, &recorder};
  void line(const char* text) { socket.parseLine(text); }
  std::string texts() {
    std::string all;
    for (const RecordedEvent& e : recorder.events)
      all += std::to_string(e.type) + ":" + e.p1 + "\n";
    return all;
  }
};

TEST_F(Numeric, WhoisLinesAndIdleTimes) {
  line(":srv 311 me bob b host.x * :Bob Real: Name");
  EXPECT_EQ("18:Start of WHOIS\n18:bob [b@host.x]\n18:Realname: Bob Real: Name\n", texts());
  EXPECT_STREQ("Bob Real: Name", socket.getNickInfo("bob").real.text());

  const struct {
    const char* line;
    const char* idle;
    const char* signon;
  } cases[] = {
      {":srv 317 me bob 59 0 :idle", "Idle: 0:0:59", "Signon: 01/01/70 00:00:00"},
      {":srv 317 me bob 3600 86400 :idle", "Idle: 1:0:0", "Signon: 01/02/70 00:00:00"},
      {":srv 317 me bob 3725 x :idle", "Idle: 1:2:5", "Signon: 01/01/70 00:00:00"},
      {":srv 317 me bob 90061 1700000000 :idle", "Idle: 25:1:1", "Signon: 11/14/23 22:13:20"},
      {":srv 317 me bob -61 -1 :idle", "Idle: 0:-1:-1", "Signon: -1"},
      {":srv 317 me bob 9223372036854775807 9223372036854775807 :x", "Idle: 2562047788015215:30:7",
       "Signon: 9223372036854775807"},
  };
  for (const auto& c : cases) {
    recorder.events.clear();
    line(c.line);
    ASSERT_EQ(2u, recorder.events.size()) << c.line;
    EXPECT_EQ(c.idle, recorder.events[0].p1);
    EXPECT_EQ(c.signon, recorder.events[1].p1);
  }
}

TEST_F(Numeric, SilentWhoFillsNickTable) {
  socket.addNick("bob", "old", "", "old", FALSE);
  socket.addSilentRequest("who #Chan");
  socket.addSilentRequest("who #other");
  socket.addSilentRequest("who #chan");
  line(":srv 352 me #chan b h.x srv bob H :0 Bob Real");
  line(":srv 352 me #chan a h.y srv ann G :2 Ann");
  line(":srv 352 me #chan c h.z srv cid H+ :0 Cid");
  line(":srv 352 me #CHAN d h.w srv dan * :0 Dan");
  EXPECT_TRUE(recorder.events.empty()) << texts();
  NickInfo bob = socket.getNickInfo("bob");
  EXPECT_STREQ("b", bob.user.text());
  EXPECT_STREQ("h.x", bob.host.text());
  EXPECT_STREQ("Bob Real", bob.real.text());
  EXPECT_FALSE(bob.away);
  EXPECT_TRUE(socket.getNickInfo("ann").away);
  EXPECT_FALSE(socket.getNickInfo("cid").away);
  EXPECT_TRUE(socket.getNickInfo("dan").away);

  // The first matching entry goes; the second stays for the next end of list.
  line(":srv 315 me #chan :End of WHO list.");
  ASSERT_EQ(1u, recorder.events.size());
  EXPECT_EQ(IRC_ENDOFWHO, recorder.events[0].type);
  EXPECT_EQ("#chan", recorder.events[0].p1);
  ASSERT_EQ(2, socket.silentRequests.no());
  EXPECT_STREQ("who #other", socket.silentRequests[0].text());
  EXPECT_STREQ("who #chan", socket.silentRequests[1].text());
  line(":srv 315 me #chan :End of WHO list.");
  line(":srv 315 me #chan :End of WHO list.");
  ASSERT_EQ(3u, recorder.events.size());
  EXPECT_EQ(IRC_ENDOFWHO, recorder.events[1].type);
  EXPECT_EQ(IRC_SERVERREPLY, recorder.events[2].type);
  EXPECT_EQ("End of WHO list", recorder.events[2].p1);
  // No longer silent.
  line(":srv 352 me #chan e h srv eve H :0 Eve");
  EXPECT_EQ(IRC_SERVERREPLY, recorder.events.back().type);
  EXPECT_STREQ("", socket.getNickInfo("eve").nick.text());
}

TEST_F(Numeric, SilentEntryNeedsWhoWord) {
  socket.addSilentRequest("names #c");
  socket.addSilentRequest("WHO #c");
  line(":srv 352 me #c u h srv bob H :0 Bob");
  ASSERT_EQ(1u, recorder.events.size());
  EXPECT_EQ(IRC_SERVERREPLY, recorder.events[0].type);
}

TEST_F(Numeric, WelcomeTakesTheServersNick) {
  socket.setNickName("me");
  line(":srv 001 Me_ :Welcome");
  EXPECT_STREQ("Me_", socket.getNickName().text());
  line(":srv 001 :Welcome");
  EXPECT_STREQ("Me_", socket.getNickName().text());
}

class ConnectedNumeric : public ::testing::Test {
protected:
  ConnectedSocket c;
  void SetUp() override {
    ASSERT_TRUE(c.peer.listening());
    ASSERT_TRUE(c.open("bob"));
    c.peer.clearReceived();
  }
};

TEST_F(ConnectedNumeric, StartChannelsJoinedOnceAfterMotd) {
  c.socket.setStartChannels("#a,#b");
  c.peer.send(":srv 372 bob :- hi\r\n:srv 376 bob :End of /MOTD command.\r\n");
  ASSERT_TRUE(c.waitFor("JOIN #a,#b\r\n"));
  c.peer.clearReceived();
  c.peer.send(":srv 376 bob :End of /MOTD command.\r\n:srv 422 bob :none\r\n");
  EXPECT_EQ("", c.sentUpToMark());
  EXPECT_EQ(2u, c.recorder.count(IRC_SERVERREPLY));
  EXPECT_EQ(1u, c.recorder.count(IRC_SERVERERROR));
  EXPECT_EQ(1u, c.recorder.count(IRC_MOTD));
  EXPECT_EQ(3u, c.recorder.count(IRC_ENDMOTD));
}

TEST_F(ConnectedNumeric, MissingMotdJoinsToo) {
  c.socket.setStartChannels("#x");
  c.socket.parseLine(":srv 422 bob :MOTD File is missing");
  EXPECT_EQ("JOIN #x\r\n", c.sentUpToMark());
  ASSERT_EQ(2u, c.recorder.events.size());
  EXPECT_EQ(IRC_SERVERERROR, c.recorder.events[0].type);
  EXPECT_EQ("MOTD File is missing", c.recorder.events[0].p1);
  EXPECT_EQ(IRC_ENDMOTD, c.recorder.events[1].type);
  EXPECT_STREQ("", c.socket.startChannels.text());
}

TEST_F(ConnectedNumeric, NickInUseRetriedOnlyWhileRegistering) {
  for (int i = 0; i < 7; ++i) c.socket.parseLine(":srv 433 * bob :Nickname is already in use");
  EXPECT_EQ("NICK bob_\r\nNICK bob__\r\nNICK bob___\r\nNICK bob____\r\nNICK bob_____\r\n",
            c.sentUpToMark());
  EXPECT_EQ(7u, c.recorder.count(IRC_SERVERERROR));
  EXPECT_EQ("bob :Nickname is already in use", c.recorder.events[0].p1);

  c.socket.parseLine(":srv 001 bob_____ :Welcome");
  c.socket.parseLine(":srv 433 bob_____ alice :Nickname is already in use");
  EXPECT_EQ("", c.sentUpToMark());
  EXPECT_STREQ("bob_____", c.socket.getNickName().text());
  EXPECT_EQ("alice :Nickname is already in use", c.recorder.events.back().p1);

  // A server that addresses the client as "*" has not registered it (a new session).
  c.socket.parseLine(":srv 433 * bob_____ :Nickname is already in use");
  EXPECT_EQ("NICK bob______\r\n", c.sentUpToMark());
}

TEST_F(ConnectedNumeric, TwoRefusalsBeforeWelcome) {
  c.peer.send(":srv 433 * bob :Nickname is already in use\r\n");
  ASSERT_TRUE(c.waitFor("NICK bob_\r\n"));
  c.peer.send(":srv 433 * bob_ :Nickname is already in use\r\n");
  ASSERT_TRUE(c.waitFor("NICK bob__\r\n"));
  c.peer.send(":srv 001 bob__ :Welcome\r\n:bob__!u@h JOIN #c\r\n");
  ASSERT_TRUE(vomeltest::pumpUntil(
      vomeltest::headlessApp(), [&] { return c.recorder.count(IRC_NEWCHANNEL) == 1; }, 3000));
}

}  // namespace
