// Reading, decoding and parsing of server lines, without a network.
#include <gtest/gtest.h>

#include "support/irc/TestSocket.h"

using vomeltest::EventRecorder;
using vomeltest::RecordedEvent;
using vomeltest::TestSocket;

namespace {

class ParseTest : public ::testing::Test {
protected:
  EventRecorder rec;
  TestSocket sock{NULL, &rec};
  void SetUp() override { sock.setNickName("me"); }
  void feed(const std::string& s) { sock.feed(s); }
  const RecordedEvent& only() {
    EXPECT_EQ(1u, rec.events.size()) << rec.dump();
    static RecordedEvent none;
    return rec.events.empty() ? none : rec.events[0];
  }
};

// ---- records

TEST(Records, EventStartsEmptyAndRecordsCopyEveryField) {
  IrcEvent ev;
  EXPECT_TRUE(ev.param1.empty() && ev.param2.empty() && ev.param3.empty() && ev.param4.empty());

  NickInfo n;
  EXPECT_TRUE(n.nick.empty() && n.user.empty() && n.real.empty() && n.host.empty());
  EXPECT_FALSE(n.away);
  n.nick = "a";
  n.user = "u";
  n.real = "r";
  n.host = "h";
  n.away = TRUE;
  NickInfo c;
  c = n;
  c.nick = "b";
  EXPECT_EQ(FXString("a"), n.nick);
  EXPECT_EQ(FXString("u"), c.user);
  EXPECT_EQ(FXString("r"), c.real);
  EXPECT_EQ(FXString("h"), c.host);
  EXPECT_TRUE(c.away);

  IgnoreUser i;
  i.nick = "n";
  i.channel = "#c";
  i.server = "s";
  IgnoreUser j;
  j = i;
  j.channel = "all";
  EXPECT_EQ(FXString("#c"), i.channel);
  EXPECT_EQ(FXString("n"), j.nick);
  EXPECT_EQ(FXString("s"), j.server);
}

TEST(Commands, TheTwentyEightWordsInOrder) {
  EventRecorder rec;
  TestSocket sock(NULL, &rec);
  const char* words[] = {"ADMIN",  "AWAY",  "BANLIST", "COMMANDS", "CTCP", "DEOP",  "DEVOICE",
                         "INVITE", "JOIN",  "KICK",    "KILL",     "LIST", "ME",    "MSG",
                         "NAMES",  "NICK",  "NOTICE",  "OP",       "OPER", "PART",  "QUIT",
                         "RAW",    "TOPIC", "VOICE",   "WALLOPS",  "WHO",  "WHOIS", "WHOWAS"};
  ASSERT_EQ(28, sock.commands.no());
  for (int i = 0; i < 28; i++) EXPECT_EQ(FXString(words[i]), sock.commands[i]) << i;
  EXPECT_EQ(FXString("localhost"), sock.getServerName());
  EXPECT_EQ(6667, sock.getServerPort());
  EXPECT_EQ(FXString("xxx"), sock.getNickName());
  EXPECT_FALSE(sock.getConnected());
}

// ---- command handlers

struct LineCase {
  const char* line;
  int type;
  const char* p1;
  const char* p2;
  const char* p3;
  const char* p4;
};

TEST_F(ParseTest, EachCommandRaisesItsEvent) {
  const LineCase cases[] = {
      {":bob!u@h PRIVMSG #c :hello: there :x", IRC_PRIVMSG, "bob", "#c", "hello: there :x", ""},
      {":bob!u@h PRIVMSG #c hi", IRC_PRIVMSG, "bob", "#c", "hi", ""},
      {":bob!u@h JOIN #c", IRC_JOIN, "bob", "#c", "", ""},
      {":bob!u@h JOIN :#c", IRC_JOIN, "bob", "#c", "", ""},
      {":bob!u@h JOIN &c", IRC_JOIN, "bob", "&c", "", ""},
      {":bob!u@h PART #c", IRC_PART, "bob", "#c", "", ""},
      {":bob!u@h PART #c :gone home", IRC_PART, "bob", "#c", "gone home", ""},
      {":bob!u@h PART :#c", IRC_PART, "bob", "#c", "", ""},
      {":bob!u@h QUIT :Quit: bye", IRC_QUIT, "bob", "Quit: bye", "", ""},
      {":bob!u@h QUIT", IRC_QUIT, "bob", "", "", ""},
      {":srv PONG srv :tok", IRC_SERVERREPLY, "PONG from srv tok", "", "", ""},
      {":op!u@h MODE #c +o bob", IRC_CHMODE, "op", "#c", "+o", "bob"},
      {":op!u@h MODE #c +b *!*@2001:db8::1", IRC_CHMODE, "op", "#c", "+b", "*!*@2001:db8::1"},
      {":op!u@h MODE #c +ov a b", IRC_CHMODE, "op", "#c", "+ov", "a b"},
      // A last argument in the trailing form, wherever it stands.
      {":op!u@h MODE #c +ov bob :carol", IRC_CHMODE, "op", "#c", "+ov", "bob carol"},
      {":op!u@h MODE #c +o :bob", IRC_CHMODE, "op", "#c", "+o", "bob"},
      {":op!u@h MODE #c +ovb a b :*!*@h", IRC_CHMODE, "op", "#c", "+ovb", "a b *!*@h"},
      {":op!u@h MODE #c +k :a:b", IRC_CHMODE, "op", "#c", "+k", "a:b"},
      {":op!u@h MODE #c :+nt", IRC_CHMODE, "op", "#c", "+nt", ""},
      {":op!u@h KICK #c :bob", IRC_KICK, "op", "bob", "#c", ""},
      {":op!u@h KICK #c bob out", IRC_KICK, "op", "bob", "#c", "out"},
      {":bob!u@h PRIVMSG #c 12:30", IRC_PRIVMSG, "bob", "#c", "12:30", ""},
      {":bob!u@h NOTICE #c a:b", IRC_NOTICE, "bob", "#c", "a:b", ""},
      {":bob!u@h TOPIC #c :", IRC_TOPIC, "bob", "#c", "", ""},
      {":srv PONG srv a:b", IRC_SERVERREPLY, "PONG from srv a:b", "", "", ""},
      {":op!u@h MODE &c -k", IRC_CHMODE, "op", "&c", "-k", ""},
      {":me MODE me :+iw", IRC_USERMODE, "+iw", "me", "", ""},
      {":me MODE me +i", IRC_USERMODE, "+i", "me", "", ""},
      {":bob!u@h TOPIC #c :new: topic", IRC_TOPIC, "bob", "#c", "new: topic", ""},
      {":bob!u@h TOPIC #c :", IRC_TOPIC, "bob", "#c", "", ""},
      {":srv NOTICE * :*** Looking up", IRC_NOTICE, "srv", "*", "*** Looking up", ""},
      {"NOTICE AUTH :*** Hello", IRC_SERVERNOTICE, "AUTH", "*** Hello", "", ""},
      {":bob!u@h NOTICE me :psst", IRC_NOTICE, "bob", "me", "psst", ""},
      {":bob!u@h NOTICE me :\001VERSION x 1\001 tail", IRC_CTCPREPLY, "bob", "VERSION x 1", "", ""},
      {":bob!u@h NOTICE me :\001PING 42", IRC_CTCPREPLY, "bob", "PING 42", "", ""},
      {":op!u@h KICK #c bob :out: now", IRC_KICK, "op", "bob", "#c", "out: now"},
      {":op!u@h KICK #c bob", IRC_KICK, "op", "bob", "#c", ""},
      {":bob!u@h INVITE me :#c", IRC_INVITE, "bob", "me", "#c", ""},
      {":bob!u@h INVITE me #c", IRC_INVITE, "bob", "me", "#c", ""},
      {":bob!u@h INVITE me", IRC_INVITE, "bob", "me", "me", ""},
      {":bob!u@h INVITE :me", IRC_INVITE, "bob", "me", "me", ""},
      {"ERROR :Closing Link: x (y)", IRC_SERVERERROR, "Closing Link: x (y)", "", "", ""},
      {"ERROR plain", IRC_SERVERERROR, "plain", "", "", ""},
      {":srv CAPAB * LS :multi-prefix", IRC_UNKNOWN, "CAPAB", "* LS :multi-prefix", "", ""},
      {"wallops :x", IRC_UNKNOWN, "WALLOPS", ":x", "", ""},
      {"", IRC_UNKNOWN, "", "", "", ""},
      {":only", IRC_UNKNOWN, ":ONLY", "", "", ""},
      {":a!b@c foobar", IRC_UNKNOWN, "FOOBAR", "", "", ""},
      {"stats \xC3\xA9x :y", IRC_UNKNOWN, "STATS", "\xC3\xA9x :y", "", ""},
      {"sz\xC3\xA9 a", IRC_UNKNOWN, "SZ\xC3\x89", "a", "", ""},
      {":bob!u@h nick :bobby", IRC_NICK, "bob", "bobby", "", ""},
      {":bob!u@h NICK bobby", IRC_NICK, "bob", "bobby", "", ""},
  };
  for (const LineCase& c : cases) {
    rec.clear();
    feed(std::string(c.line) + "\r\n");
    ASSERT_EQ(1u, rec.events.size()) << c.line << "\n" << rec.dump();
    const RecordedEvent& e = rec.events[0];
    EXPECT_EQ(c.type, e.type) << c.line;
    EXPECT_EQ(c.p1, e.p1) << c.line;
    EXPECT_EQ(c.p2, e.p2) << c.line;
    EXPECT_EQ(c.p3, e.p3) << c.line;
    EXPECT_EQ(c.p4, e.p4) << c.line;
    EXPECT_EQ(&sock, e.socket);
    EXPECT_EQ(&sock, e.sender);
  }
}

TEST_F(ParseTest, PrivateMessageRaisesQueryFirst) {
  feed(":bob!u@h PRIVMSG me :hi\r\n");
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_QUERY, rec.events[0].type);
  EXPECT_EQ("bob", rec.events[0].p1);
  EXPECT_EQ("", rec.events[0].p2);
  EXPECT_EQ(IRC_PRIVMSG, rec.events[1].type);
  EXPECT_EQ("me", rec.events[1].p2);

  // The own nick in another letter case is the own nick; other bytes exact.
  const char* targets[][2] = {{"ME", "1"}, {"Me", "1"}, {"mE", "1"}, {"me_", "0"}, {"m", "0"}};
  for (const auto& t : targets) {
    rec.clear();
    feed(std::string(":bob!u@h PRIVMSG ") + t[0] + " :hi\r\n");
    ASSERT_EQ(t[1][0] == '1' ? 2u : 1u, rec.events.size()) << t[0] << "\n" << rec.dump();
    if (t[1][0] == '1') {
      EXPECT_EQ(IRC_QUERY, rec.events[0].type);
    }
    EXPECT_EQ(IRC_PRIVMSG, rec.events.back().type);
    EXPECT_EQ(t[0], rec.events.back().p2);
  }
}

TEST_F(ParseTest, OwnNickInAnotherLetterCase) {
  sock.setNickName("tester");
  feed(":TESTER!u@h JOIN #c\r\n");
  ASSERT_EQ(IRC_NEWCHANNEL, only().type);
  rec.clear();
  feed(":Tester!u@h NICK :other\r\n");
  EXPECT_EQ(FXString("other"), sock.getNickName());
  rec.clear();
  feed(":bob!u@h PRIVMSG OTHER :\001ACTION waves\001\r\n");
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_QUERY, rec.events[0].type);
  EXPECT_EQ(IRC_ACTION, rec.events[1].type);
  // Non-ASCII letters are not folded.
  sock.setNickName("\xc3\xa9");
  rec.clear();
  feed(":bob!u@h PRIVMSG \xc3\x89 :hi\r\n");
  EXPECT_EQ(IRC_PRIVMSG, only().type);
  EXPECT_TRUE(IrcSocket::sameNick("[a]\\", "[A]\\"));
  EXPECT_FALSE(IrcSocket::sameNick("[a]", "{a}"));
  EXPECT_FALSE(IrcSocket::sameNick("ab", "abc"));
}

TEST_F(ParseTest, IgnoredUsersRaiseNoMessagesOrNotices) {
  FXArray<IgnoreUser> list;
  list.append(IgnoreUser("bad*", "all", "all"));
  sock.setIgnoreList(list);
  feed(
      ":badguy!u@h PRIVMSG me :psst\r\n:badguy!u@h PRIVMSG #c :hi\r\n:badguy!u@h NOTICE me :x\r\n");
  EXPECT_TRUE(rec.events.empty()) << rec.dump();
  // CTCP replies, membership and nick changes are never filtered.
  feed(
      ":badguy!u@h NOTICE me :\001VERSION x\001\r\n:badguy!u@h JOIN #c\r\n:badguy!u@h NICK "
      "bad2\r\n");
  ASSERT_EQ(3u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_CTCPREPLY, rec.events[0].type);
  EXPECT_EQ(IRC_JOIN, rec.events[1].type);
  EXPECT_EQ(IRC_NICK, rec.events[2].type);
  rec.clear();
  feed(":good!u@h PRIVMSG me :hello\r\n");
  EXPECT_EQ(2u, rec.events.size());
}

TEST_F(ParseTest, ThreeCharacterWordsAreNumericReplies) {
  feed(":srv 001 me :Welcome to the network\r\n:srv CAP * LS :multi-prefix\r\n");
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_SERVERREPLY, rec.events[0].type);
  EXPECT_EQ("Welcome to the network", rec.events[0].p1);
  EXPECT_EQ(IRC_SERVERREPLY, rec.events[1].type);  // not a number: code 0, the default branch
  EXPECT_EQ("LS :multi-prefix", rec.events[1].p1);
}

TEST_F(ParseTest, OwnJoinOpensChannelWithEveryAmpersandDoubled) {
  feed(":me!u@h JOIN :&a&b\r\n:me!u@h JOIN #x&y\r\n:me!u@h JOIN #plain\r\n");
  ASSERT_EQ(3u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_NEWCHANNEL, rec.events[0].type);
  EXPECT_EQ("&&a&&b", rec.events[0].p1);
  EXPECT_EQ("#x&&y", rec.events[1].p1);
  EXPECT_EQ("#plain", rec.events[2].p1);
}

TEST_F(ParseTest, OwnPartWithColonChannelIsRecognised) {
  feed(":me!u@h PART :#chan\r\n");
  const RecordedEvent& e = only();
  EXPECT_EQ(IRC_PART, e.type);
  EXPECT_EQ("me", e.p1);
  EXPECT_EQ("#chan", e.p2);
  EXPECT_EQ("", e.p3);
}

TEST_F(ParseTest, NickChangeOfOwnNickAndOfTableEntry) {
  feed(":me!u@h NICK :newme\r\n");
  EXPECT_EQ(FXString("newme"), sock.getNickName());
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ("me", rec.events[0].p1);
  EXPECT_EQ("newme", rec.events[0].p2);

  // Someone else's change leaves the own nick alone; the table entry keeps its data.
  feed(":bob!ubob@hbob JOIN #c\r\n:bob!u@h NICK bobby\r\n");
  EXPECT_EQ(FXString("newme"), sock.getNickName());
  NickInfo info = sock.getNickInfo("bobby");
  EXPECT_EQ(FXString("ubob"), info.user);
  EXPECT_EQ(FXString("hbob"), info.host);
  EXPECT_TRUE(sock.getNickInfo("bob").nick.empty());
}

TEST_F(ParseTest, JoinAndQuitKeepTheNickTable) {
  feed(":ann!~ann@a.example JOIN #c\r\n");
  NickInfo info = sock.getNickInfo("ann");
  EXPECT_EQ(FXString("ann"), info.nick);
  EXPECT_EQ(FXString("~ann"), info.user);
  EXPECT_EQ(FXString("a.example"), info.host);
  EXPECT_TRUE(info.real.empty());
  EXPECT_FALSE(info.away);
  feed(":ann!~ann@a.example QUIT :bye\r\n");
  EXPECT_TRUE(sock.getNickInfo("ann").nick.empty());
}

TEST_F(ParseTest, PingWithoutConnectionRaisesNothing) {
  feed("PING :irc.example\r\n");
  EXPECT_TRUE(rec.events.empty()) << rec.dump();
}

TEST_F(ParseTest, EventsCarryNoStaleParameters) {
  feed(":op!u@h KICK #c bob :reason\r\n:bob!u@h QUIT\r\n");
  ASSERT_EQ(2u, rec.events.size());
  EXPECT_EQ("", rec.events[1].p2);
  EXPECT_EQ("", rec.events[1].p3);
  EXPECT_EQ("", rec.events[1].p4);
}

// ---- reading and decoding

TEST_F(ParseTest, LineSplitAcrossReadsIsParsedOnceWhole) {
  feed(":bob!u@h PRIV");
  EXPECT_TRUE(rec.events.empty());
  feed("MSG #c :one\r");
  EXPECT_TRUE(rec.events.empty());
  feed("\n:bob!u@h PRIVMSG #c :two\n:bob");
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ("one", rec.events[0].p3);
  EXPECT_EQ("two", rec.events[1].p3);
  EXPECT_EQ(":bob", sock.receiveRest);
}

TEST_F(ParseTest, CarriageReturnCutsItsLineOnly) {
  feed(":bob!u@h PRIVMSG #c :kept\rdropped\r\n");
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ("kept", rec.events[0].p3);
  rec.clear();
  feed(":bob!u@h PRIVMSG #c :a\r:x!y@z PRIVMSG #c :b");  // CR without LF ends nothing
  EXPECT_TRUE(rec.events.empty());
  feed("\r\n");
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ("a", rec.events[0].p3);
}

TEST_F(ParseTest, EmptyLineReachesTheParser) {
  feed("\r\n\n");
  ASSERT_EQ(2u, rec.events.size());
  EXPECT_EQ(IRC_UNKNOWN, rec.events[0].type);
  EXPECT_EQ("", rec.events[0].p1);
}

TEST_F(ParseTest, NulBytesAreDroppedAndTheRestKept) {
  static const char chunk[] = ":bob!u@h PRIVMSG #c :a\0b\0\0c\r\n:bob!u@h PRIVMSG #c :d\r\n";
  feed(std::string(chunk, sizeof(chunk) - 1));
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ("abc", rec.events[0].p3);
  EXPECT_EQ("d", rec.events[1].p3);
  // Inside a pending rest too.
  rec.clear();
  feed(std::string(":bob!u@h PRIVMSG #c :x\0", 24));
  feed(std::string("\0y\r\n", 4));
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ("xy", rec.events[0].p3);
}

TEST_F(ParseTest, Utf8CharacterSplitBetweenReadsArrivesIntact) {
  // "é" is C3 A9; the read boundary falls between the two bytes.
  feed(":bob!u@h PRIVMSG #c :caf\xC3");
  feed("\xA9 ok\r\n");
  ASSERT_EQ(1u, rec.events.size());
  EXPECT_EQ("caf\xC3\xA9 ok", rec.events[0].p3);
}

TEST_F(ParseTest, EachLineIsDecodedOnItsOwn) {
  sock.encoding = "CP1251";
  feed(
      ":a!u@h PRIVMSG #c :\xD0\x96\r\n:a!u@h PRIVMSG #c :\xC0\r\n:a!u@h PRIVMSG #c "
      ":\xE2\x82\xAC\r\n");
  ASSERT_EQ(3u, rec.events.size());
  EXPECT_EQ("\xD0\x96", rec.events[0].p3);  // valid UTF-8 kept
  EXPECT_EQ("\xD0\x90", rec.events[1].p3);  // CP1251 C0 is Cyrillic capital A
  EXPECT_EQ("\xE2\x82\xAC", rec.events[2].p3);
}

struct DecodeCase {
  const char* encoding;
  const char* input;
  const char* expected;
};

TEST_F(ParseTest, CodePageChoice) {
  const DecodeCase cases[] = {
      {"CP1251", "\xC0", "\xD0\x90"},      // Cyrillic A
      {"CP1252", "\x80", "\xE2\x82\xAC"},  // euro sign
      {"88591", "\xA4", "\xC2\xA4"},       // currency sign
      {"885915", "\xA4", "\xE2\x82\xAC"},  // euro sign
      {"KOI8R", "\xE1", "\xD0\x90"},       // Cyrillic A
      {"CP437", "\x82", "\xC3\xA9"},       // e acute
      {"cp1251", "\xC0", "\xC3\x80"},      // names are case-sensitive: ISO-8859-15
      {"", "\xC0", "\xC3\x80"},           {"UTF-8", "\xA4", "\xE2\x82\xAC"},
  };
  for (const DecodeCase& c : cases) {
    sock.encoding = c.encoding;
    rec.clear();
    feed(std::string(":a!u@h PRIVMSG #c :") + c.input + "\r\n");
    ASSERT_EQ(1u, rec.events.size());
    EXPECT_EQ(c.expected, rec.events[0].p3) << c.encoding;
  }
}

TEST(Utf8Test, WellFormedOnly) {
  EventRecorder rec;
  TestSocket sock(NULL, &rec);
  struct Case {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"plain ascii", true},
      {"\xC3\xA9", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xEF\xBB\xBFok", true},
      {"\xC3", false},
      {"\xA9", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xFF", false},
      {"\xEF\xBB\xBF\xFF", false},  // a byte-order mark admits no malformed bytes
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.valid, (bool)sock.isUtf8(c.bytes, (FXint)strlen(c.bytes))) << c.bytes;
  EXPECT_TRUE(sock.equalCStrings("a", "a"));
  EXPECT_FALSE(sock.equalCStrings("a", NULL));
  EXPECT_FALSE(sock.equalCStrings(NULL, NULL));
}

TEST_F(ParseTest, OverlongLineIsCutAndTheNextLineIsIntact) {
  std::string head = ":bob!u@h PRIVMSG #c :";
  std::string body(200000, 'x');
  feed(head);
  for (size_t i = 0; i < body.size(); i += 1000) feed(body.substr(i, 1000));
  EXPECT_LE(sock.receiveRest.size(), 65536u);
  feed("tail\r\n:bob!u@h PRIVMSG #c :next\r\n");
  ASSERT_EQ(2u, rec.events.size());
  EXPECT_EQ(65536u - head.size(), rec.events[0].p3.size());
  EXPECT_EQ("next", rec.events[1].p3);
}

TEST_F(ParseTest, OverlongUtf8LineIsCutOnACharacterBoundary) {
  std::string head = ":bob!u@h PRIVMSG #c :";
  std::string body;
  while (body.size() < 70000) body += "\xE2\x82\xAC";  // euro signs
  sock.encoding = "CP1251";
  feed(head + body + "\r\n");
  ASSERT_EQ(1u, rec.events.size());
  const std::string& text = rec.events[0].p3;
  EXPECT_EQ(0u, text.size() % 3);
  EXPECT_EQ("\xE2\x82\xAC", text.substr(text.size() - 3));
}

}  // namespace
