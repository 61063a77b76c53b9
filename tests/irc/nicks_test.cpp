#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"

using vomeltest::EventRecorder;
using vomeltest::TestSocket;

namespace {

class NickTable : public ::testing::Test {
protected:
  EventRecorder recorder;
  TestSocket socket{NULL, &recorder};

  void line(const char* text) { socket.parseLine(text); }
  // Nicks in table order, each followed by ";".
  std::string order() { return socket.getNicksMatchingMask("*!*@*").text(); }
};

TEST_F(NickTable, JoinAddsWhoisUpdatesQuitRemoves) {
  line(":ann!a@h1 JOIN #c");
  line(":bob!b@h2 JOIN :#c");
  line(":ann!a2@h3 JOIN #d");
  EXPECT_EQ("ann;bob;", order());
  NickInfo ann = socket.getNickInfo("ann");
  EXPECT_STREQ("a2", ann.user.text());
  EXPECT_STREQ("h3", ann.host.text());
  EXPECT_STREQ("", ann.real.text());
  EXPECT_FALSE(ann.away);

  socket.addNick("ann", "a2", "", "h3", TRUE);
  // WHOIS keeps the away flag of a known nick and makes a new one not away.
  line(":srv 311 me ann a4 h4 * :Ann Real");
  line(":srv 311 me cid c h5 * :Cid: the third");
  ann = socket.getNickInfo("ann");
  EXPECT_STREQ("a4", ann.user.text());
  EXPECT_STREQ("h4", ann.host.text());
  EXPECT_STREQ("Ann Real", ann.real.text());
  EXPECT_TRUE(ann.away);
  NickInfo cid = socket.getNickInfo("cid");
  EXPECT_STREQ("Cid: the third", cid.real.text());
  EXPECT_FALSE(cid.away);
  EXPECT_EQ("ann;bob;cid;", order());

  line(":bob!b@h2 QUIT :bye");
  line(":bob!b@h2 PART #c");
  EXPECT_EQ("ann;cid;", order());
  line(":zed!z@h QUIT :never seen");
  EXPECT_EQ("ann;cid;", order());
}

TEST_F(NickTable, UnknownNickIsEmptyAndCaseMatters) {
  line(":Ann!a@h JOIN #c");
  NickInfo none = socket.getNickInfo("ann");
  EXPECT_STREQ("", none.nick.text());
  EXPECT_STREQ("", none.user.text());
  EXPECT_STREQ("", none.real.text());
  EXPECT_STREQ("", none.host.text());
  EXPECT_FALSE(none.away);
  socket.removeNick("ann");
  EXPECT_EQ("Ann;", order());
}

TEST_F(NickTable, RenameKeepsEverythingAndReplacesStaleEntry) {
  socket.addNick("ann", "a", "Ann", "h1", TRUE);
  socket.addNick("bob", "b", "Bob", "h2", FALSE);
  socket.addNick("cid", "c", "Cid", "h3", FALSE);
  socket.renameNick("ann", "anna");
  NickInfo anna = socket.getNickInfo("anna");
  EXPECT_STREQ("a", anna.user.text());
  EXPECT_STREQ("Ann", anna.real.text());
  EXPECT_STREQ("h1", anna.host.text());
  EXPECT_TRUE(anna.away);
  EXPECT_STREQ("", socket.getNickInfo("ann").nick.text());
  EXPECT_EQ("anna;bob;cid;", order());

  // bob left without a QUIT being seen; cid takes the nick.
  socket.renameNick("cid", "bob");
  EXPECT_EQ("anna;bob;", order());
  EXPECT_STREQ("Cid", socket.getNickInfo("bob").real.text());
  socket.renameNick("nobody", "x");
  EXPECT_EQ("anna;bob;", order());
}

TEST_F(NickTable, NickLineRenamesEntry) {
  line(":ann!a@h1 JOIN #c");
  line(":bob!b@h2 JOIN #c");
  socket.addNick("ann", "a", "Ann", "h1", TRUE);
  line(":ann!a@h1 NICK :anna");
  NickInfo anna = socket.getNickInfo("anna");
  EXPECT_STREQ("Ann", anna.real.text());
  EXPECT_TRUE(anna.away);
  EXPECT_STREQ("", socket.getNickInfo("ann").nick.text());
  line(":srv 311 me anna a2 h9 * :Ann B");
  EXPECT_EQ("anna;bob;", order());
  // bob's entry is stale once anna takes that nick.
  line(":anna!a@h1 NICK bob");
  EXPECT_EQ("bob;", order());
  EXPECT_STREQ("Ann B", socket.getNickInfo("bob").real.text());
}

// The index must give the same answers as a plain search of the table.
TEST_F(NickTable, IndexAgreesWithLinearModelUnderChurn) {
  std::vector<std::pair<std::string, std::string>> model;  // nick, host in table order
  std::mt19937 random(7);
  auto name = [&](int i) { return "n" + std::to_string(i); };
  for (int step = 0; step < 6000; ++step) {
    const std::string nick = name(random() % 400);
    const int op = random() % 10;
    auto it = model.begin();
    while (it != model.end() && it->first != nick) ++it;
    if (op < 5) {
      const std::string host = "h" + std::to_string(step);
      socket.addNick(nick.c_str(), "u", "", host.c_str(), FALSE);
      if (it == model.end())
        model.push_back({nick, host});
      else
        it->second = host;
    } else if (op < 8) {
      socket.removeNick(nick.c_str());
      if (it != model.end()) model.erase(it);
    } else {
      const std::string to = name(random() % 400);
      socket.renameNick(nick.c_str(), to.c_str());
      if (it != model.end() && to != nick) {
        std::string host = it->second;
        auto stale = model.begin();
        while (stale != model.end() && stale->first != to) ++stale;
        if (stale != model.end()) model.erase(stale);
        for (auto& entry : model)
          if (entry.first == nick) entry.first = to;
      }
    }
    const std::string probe = name(random() % 400);
    std::string expected;
    for (const auto& entry : model)
      if (entry.first == probe) expected = entry.second;
    ASSERT_EQ(expected, socket.getNickInfo(probe.c_str()).host.text()) << "step " << step;
  }
  std::string expected;
  for (const auto& entry : model) expected += entry.first + ";";
  EXPECT_EQ(expected, order());
}

TEST_F(NickTable, SilentRequestsAddAndRemove) {
  socket.addSilentRequest("who #a");
  socket.addSilentRequest("who #b");
  socket.addSilentRequest("who #a");
  socket.removeSilentRequest("who #a");
  socket.removeSilentRequest("who #zzz");
  ASSERT_EQ(2, socket.silentRequests.no());
  EXPECT_STREQ("who #b", socket.silentRequests[0].text());
  EXPECT_STREQ("who #a", socket.silentRequests[1].text());
}

struct MaskCase {
  const char* mask;
  const char* expected;
};

TEST_F(NickTable, BanMaskSearch) {
  socket.addNick("ann", "~ann", "", "host.example.com", FALSE);
  socket.addNick("a|b", "ab", "", "2001:db8::1", FALSE);
  socket.addNick("bob", "bob", "", "10.0.0.2", FALSE);
  socket.addNick("cid", "", "", "x", FALSE);  // JOIN seen without user
  socket.addNick("[x]", "u", "", "y", FALSE);
  socket.addNick("^x^", "w", "", "2001:db8::9", FALSE);
  socket.addNick("|away|", "ident", "", "h.example", FALSE);
  const MaskCase cases[] = {
      {"*!*@*", "ann;a|b;bob;[x];^x^;|away|;"},  // "x" is a word inside "[x]"
      {"x!*@*", "[x];^x^;"},
      // Nicks that start or end with a non-word character.
      {"[x]!*@*", "[x];"},
      {"[x]!u@y", "[x];"},
      {"[x]!w@*", ""},
      {"^x^!*@*", "^x^;"},
      {"|away|!*@*.example", "|away|;"},
      {"[away]!*@*", ""},
      {"ann!*@*", "ann;"},
      {"*!~*@*", "ann;"},
      {"*!*@*.example.com", "ann;"},
      {"*!*@2001:db8::1", "a|b;"},
      {"a|b!*@*", "a|b;"},
      {"a!*@*", "a|b;"},  // found anywhere: "a" ends at "|"
      {"*!*@10.0.0.*", "bob;"},
      {"b.b!*@*", ""},
      {"bob", ""},
      {"bob!bob", ""},
      {"", ""},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(c.expected, std::string(socket.getNicksMatchingMask(c.mask).text())) << c.mask;
}

struct IgnoreCase {
  const char* nick;
  const char* channel;
  const char* server;
  bool expected;
};

class IgnoreTest : public NickTable {
protected:
  void ignore(const char* nick, const char* channel, const char* server) {
    list.append(IgnoreUser(nick, channel, server));
    socket.setIgnoreList(list);
  }
  FXArray<IgnoreUser> list;
};

TEST_F(IgnoreTest, TableOfCases) {
  socket.setServerName("irc.example.net");
  ignore("bob", "all", "all");
  ignore("b*", "#bee", "all");
  ignore("ann", "#one", "all");
  ignore("joe", "all", "all");
  ignore("cat", "#a,#b", "all");
  ignore("dan", "#a,", "all");
  ignore("eve", "ALL", "ALL");
  ignore("fay", "all", "irc");
  ignore("gus", "all", "other");
  ignore("h|i", "#p.q", "all");
  ignore("*", "&loc", "*.example.*");
  ignore("[Bob]", "all", "all");
  ignore("^x^", "all", "all");
  ignore("|away|", "#a", "all");
  const IgnoreCase cases[] = {
      {"bob", "#x", "", true},
      {"bob-away", "#x", "", true},
      {"bobby", "#x", "", false},
      {"Bob", "#x", "", false},
      {"bz", "#bee", "", true},
      {"b", "#bee", "", true},
      {"xbob", "#bee", "", false},
      {"ann", "#one", "", true},
      {"ann", "#two", "", false},
      {"joe", "#two", "", true},
      {"joe", "me", "", true},
      {"cat", "#a", "", true},
      {"cat", "#b", "", true},
      {"cat", "#a-x", "", true},
      {"cat", "#ab", "", false},
      {"dan", "#a", "", true},
      {"dan", "#other", "", false},  // an empty list part matches
                                     // nothing
      {"eve", "#x", "", false},
      {"fay", "#x", "", true},
      {"gus", "#x", "", false},
      {"h|i", "#p.q", "", true},
      {"h", "#p.q", "", false},
      {"h|i", "#pxq", "", false},
      {"zed", "&loc", "", true},
      {"zed", "#loc", "", false},
      // Nicks that start or end with a non-word character.
      {"[Bob]", "#x", "", true},
      {"[Bobby]", "#x", "", false},
      {"Bob]", "#x", "", false},
      {"^x^", "#x", "", true},
      {"x", "#x", "", false},
      {"^x", "#x", "", false},
      {"|away|", "#a", "", true},
      {"away", "#a", "", false},
      {"|away|", "#b", "", false},
  };
  for (const IgnoreCase& c : cases)
    EXPECT_EQ(c.expected, (bool)socket.isUserIgnored(c.nick, c.channel))
        << c.nick << " in " << c.channel;
}

TEST_F(IgnoreTest, EmptyListIgnoresNobody) {
  EXPECT_FALSE(socket.isUserIgnored("anyone", "#c"));
}

TEST_F(IgnoreTest, NewListReplacesTheOld) {
  ignore("bob", "all", "all");
  EXPECT_TRUE(socket.isUserIgnored("bob", "#c"));
  FXArray<IgnoreUser> other;
  other.append(IgnoreUser("ann", "#c", "all"));
  socket.setIgnoreList(other);
  EXPECT_FALSE(socket.isUserIgnored("bob", "#c"));
  EXPECT_TRUE(socket.isUserIgnored("ann", "#c"));
  socket.setIgnoreList(FXArray<IgnoreUser>());
  EXPECT_FALSE(socket.isUserIgnored("ann", "#c"));
}

TEST_F(IgnoreTest, MessagesOfIgnoredUsersRaiseNothing) {
  socket.setNickName("me");
  ignore("bob", "all", "all");
  line(":bob!b@h PRIVMSG me :hi");
  line(":bob!b@h PRIVMSG #c :hi");
  line(":bob!b@h NOTICE #c :hi");
  line(":bob!b@h PRIVMSG me :\001ACTION waves\001");
  EXPECT_TRUE(recorder.events.empty());
  line(":ann!a@h PRIVMSG me :\001ACTION waves\001");
  ASSERT_EQ(2u, recorder.events.size());
  EXPECT_EQ(IRC_QUERY, recorder.events[0].type);
  EXPECT_EQ(IRC_ACTION, recorder.events[1].type);
  EXPECT_EQ("waves", recorder.events[1].p3);
}

}  // namespace
