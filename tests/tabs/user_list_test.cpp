// A channel tab's user list and operator state fed by server lines through
// the real connection: mode changes in the trailing form, nick changes that
// keep the status, and the own nick in another letter case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tabs/TabSession.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

class UserList : public ::testing::Test {
protected:
  void SetUp() override {
    chan = s.addTab("#x", IrcTabItem::CHANNEL);
    s.window->showAndSettle();
    s.serverSays(":irc.test 353 me = #x :@me +bob carol %dave");
    s.sent();
  }

  // Each item as "nick=icon", the icon named by its status, in list order.
  std::string entries() {
    const struct {
      FXIcon* icon;
      const char* name;
    } names[] = {{ircOpIcon, "op"},
                 {ircVoiceIcon, "voice"},
                 {ircHalfopIcon, "halfop"},
                 {ircNormalIcon, "normal"},
                 {ircAwayOpIcon, "away-op"},
                 {ircAwayVoiceIcon, "away-voice"},
                 {ircAwayNormalIcon, "away-normal"}};
    std::string out;
    for (FXint i = 0; i < chan->users->getNumItems(); i++) {
      FXIcon* icon = chan->users->getItemIcon(i);
      std::string shown = "?";
      for (const auto& n : names)
        if (n.icon == icon) shown = n.name;
      if (!out.empty()) out += " ";
      out += std::string(chan->users->getItemText(i).text()) + "=" + shown;
    }
    return out;
  }

  TabSession s;
  IrcTabItem* chan;
};

TEST_F(UserList, ModeArgumentsInTheTrailingForm) {
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {":op!u@h MODE #x +ov carol :bob", "bob=voice carol=op dave=halfop me=op"},
      {":op!u@h MODE #x -o+v carol :carol", "bob=voice carol=voice dave=halfop me=op"},
      {":op!u@h MODE #x -v :bob", "bob=normal carol=voice dave=halfop me=op"},
      {":op!u@h MODE #x +hb dave :*!*@nowhere", "bob=normal carol=voice dave=halfop me=op"},
  };
  for (const Case& c : cases) {
    s.serverSays(c.line);
    EXPECT_EQ(entries(), c.expected) << c.line;
  }
}

TEST_F(UserList, NickChangeKeepsStatusAndAway) {
  // bob is away: the away check's silent WHO reply says so.
  s.serverSays(":irc.test 366 me #x :End of NAMES list");
  EXPECT_EQ(s.sent(), (std::vector<std::string>{"WHO #x"}));
  s.serverSays(
      {":irc.test 352 me #x u h irc.test bob G :0 Bob", ":irc.test 315 me #x :End of WHO list"});
  ASSERT_EQ(entries(), "bob=away-voice carol=normal dave=halfop me=op");

  s.serverSays(
      {":me!u@h NICK :zed", ":bob!u@h NICK :abe", ":dave!u@h NICK :Dan", ":carol!u@h NICK :carl"});
  // Each keeps its icon at the new nick's sorted place.
  EXPECT_EQ(entries(), "abe=away-voice carl=normal Dan=halfop zed=op");
  EXPECT_TRUE(chan->iamOp);
  EXPECT_EQ(chan->numberUsers, 4);
  EXPECT_EQ(lastChatLine(chan), "carol changes nick to carl");
}

// The server may write the own nick in another letter case.
TEST_F(UserList, OwnNickInAnotherLetterCase) {
  s.serverSays(":op!u@h MODE #x -o ME");
  EXPECT_FALSE(chan->iamOp);
  s.serverSays(":op!u@h MODE #x +o Me");
  EXPECT_TRUE(chan->iamOp);
  s.serverSays("NOTICE ME :server says");
  EXPECT_EQ(lastChatLine(chan), "NOTICE for you: server says");
  s.serverSays(":op!u@h KICK #x ME :out");
  EXPECT_EQ(lastChatLine(chan), "you was kicked from: #x (out)");
  s.serverSays(":ME!u@h NICK :other");
  EXPECT_EQ(std::string(s.socket->getNickName().text()), "other");
}

}  // namespace
