// Channel and nick names holding a TAB or other control bytes: the wire,
// the comparisons and the log file use the exact name the server sent; only
// the tab label shows the control bytes as blanks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/os/System.h"
#include "support/tabs/TabSession.h"
#include "tabs/IrcTabItem.h"

namespace {

using vomeltest::readFile;

class ExactNames : public ::testing::Test {
protected:
  void SetUp() override {
    logs = std::string(getenv("HOME")) + "/exact-logs";
    FXDir::create(logs.c_str());
    settings.logging = TRUE;
    settings.logPath = logs.c_str();
  }

  // The tab the main window opens for the last IRC_NEWCHANNEL or IRC_QUERY.
  IrcTabItem* openTabFor(FXint eventType, IrcTabItem::TYPE type) {
    for (size_t i = s.window->events.size(); i-- > 0;) {
      if (s.window->events[i].eventType == eventType) {
        IrcTabItem* tab = s.addTab(s.window->events[i].param1.c_str(), type, settings);
        s.window->showAndSettle();
        return tab;
      }
    }
    ADD_FAILURE() << "no event " << eventType;
    return NULL;
  }

  TabSession s;
  TabSettings settings;
  std::string logs;
};

TEST_F(ExactNames, ChannelWithTabAndControlBytes) {
  IrcTabItem* other = s.addTab("#a", IrcTabItem::CHANNEL, settings);
  s.window->showAndSettle();
  s.sent();

  s.serverSays(":me!u@h JOIN :#a\tb\x01");
  IrcTabItem* chan = openTabFor(IRC_NEWCHANNEL, IrcTabItem::CHANNEL);
  ASSERT_TRUE(chan != NULL);
  EXPECT_EQ(std::string(chan->getName().text()), "#a\tb\x01");
  EXPECT_EQ(std::string(chan->getText().text()), "#a b ");
  s.serverSays({":irc.test 353 me = #a\tb\x01 :me @bob", ":irc.test 366 me #a\tb\x01 :End",
                ":bob!u@h PRIVMSG #a\tb\x01 :hello there", ":bob!u@h TOPIC #a\tb\x01 :news"});
  EXPECT_EQ(userListText(chan), "bob me");
  EXPECT_EQ(std::string(chan->topicline->getText().text()), "news");
  enterLine(chan, "typed text");
  enterLine(chan, "/me waves");
  enterLine(chan, "/part");
  EXPECT_EQ(s.sent(), (std::vector<std::string>{
                          "MODE #a\tb\x01", "WHO #a\tb\x01", "PRIVMSG #a\tb\x01 :typed text",
                          "PRIVMSG #a\tb\x01 :\001ACTION waves\001", "PART #a\tb\x01"}));

  // The lines went to the exact channel's tab and log, none to "#a".
  EXPECT_TRUE(chatLines(other).empty()) << chatLines(other)[0];
  EXPECT_EQ(userListText(other), "");
  const std::string log = readFile(logs + "/irc.test/#a%09b%01");
  EXPECT_NE(log.find("<bob> hello there"), std::string::npos) << log;
  EXPECT_NE(log.find("<me> typed text"), std::string::npos) << log;
  EXPECT_FALSE(FXStat::exists((logs + "/irc.test/#a").c_str()));
}

TEST_F(ExactNames, QueryWithANickHoldingATab) {
  s.serverSays(":x\ty!u@h PRIVMSG me :psst");
  IrcTabItem* query = openTabFor(IRC_QUERY, IrcTabItem::QUERY);
  ASSERT_TRUE(query != NULL);
  EXPECT_EQ(std::string(query->getText().text()), "x y");
  s.serverSays(":x\ty!u@h PRIVMSG me :again");
  EXPECT_EQ(lastChatLine(query), "<x\ty> again");
  enterLine(query, "reply");
  s.serverSays(":x\ty!u@h NICK :z\tw");
  EXPECT_EQ(std::string(query->getName().text()), "z\tw");
  EXPECT_EQ(std::string(query->getText().text()), "z w");
  enterLine(query, "later");
  EXPECT_EQ(s.sent(), (std::vector<std::string>{"PRIVMSG x\ty :reply", "PRIVMSG z\tw :later"}));
  EXPECT_TRUE(FXStat::exists((logs + "/irc.test/x%09y").c_str()));
}

}  // namespace
