// Two connections of ours in one channel on a real ngircd: joins, messages,
// modes and a kick, each seen in the other connection's tabs.
#include <gtest/gtest.h>

#include <string>

#include "irc/IrcSocket.h"
#include "support/net/EventRecorder.h"
#include "support/net/FoxLoop.h"
#include "support/net/NgircdServer.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

FXApp* guiApp() {
  static FXApp* app = NULL;
  if (!app) {
    app = vomeltest::displayApp();
    makeAllIcons(app);
  }
  return app;
}

bool hasLine(IrcTabItem* tab, const std::string& text) {
  return std::string(tab->text->getText().text()).find("] " + text + "\n") != std::string::npos;
}

bool hasText(IrcTabItem* tab, const std::string& text) {
  return std::string(tab->text->getText().text()).find(text) != std::string::npos;
}

FXIcon* iconOf(IrcTabItem* tab, const char* nick) {
  FXint i = tab->users->findItem(nick, -1, SEARCH_EXACT | SEARCH_FORWARD | SEARCH_WRAP);
  return i < 0 ? NULL : tab->users->getItemIcon(i);
}

void enter(IrcTabItem* tab, const char* line) {
  tab->commandline->setText(line);
  tab->handle(tab->commandline, FXSEL(SEL_COMMAND, IrcTabItem::ID_COMMANDLINE), NULL);
}

// One connection of ours with a server tab and a tab for the channel.
struct Client {
  vomeltest::EventRecorder recorder;  // stands first in the targets, as the main window
  IrcSocket* sock = NULL;
  IrcTabItem* server = NULL;
  IrcTabItem* channel = NULL;

  void open(FXApp* app, FXTabBook* book, int port, const char* nick) {
    sock = new IrcSocket(app, &recorder, IrcSocket::ID_SERVER, "UTF-8", "");
    sock->setServerName("127.0.0.1");
    sock->setServerPort(port);
    sock->setNickName(nick);
    sock->setUserName(nick);
    sock->setRealName(nick);
    IrcColor colors = {IRC_DEFAULT_TEXT,   IRC_DEFAULT_BACK,   IRC_DEFAULT_USER,
                       IRC_DEFAULT_ACTION, IRC_DEFAULT_NOTICE, IRC_DEFAULT_ERROR,
                       IRC_DEFAULT_HILIGHT};
    server =
        new IrcTabItem(book, "127.0.0.1", serverTabIcon, TAB_BOTTOM, IrcTabItem::SERVER, sock, TRUE,
                       TRUE, FALSE, "", "", 200, colors, ":", app->getNormalFont(), FALSE, FALSE);
    channel =
        new IrcTabItem(book, "#e2e", channelTabIcon, TAB_BOTTOM, IrcTabItem::CHANNEL, sock, TRUE,
                       TRUE, FALSE, "", "", 200, colors, ":", app->getNormalFont(), FALSE, FALSE);
    sock->appendTarget(server);
    sock->appendTarget(channel);
  }
};

TEST(ChatEndToEnd, TwoClientsInOneChannel) {
  if (!vomeltest::NgircdServer::available()) GTEST_SKIP() << "ngircd not installed";
  vomeltest::NgircdServer ircd;
  ASSERT_TRUE(ircd.running()) << ircd.log();

  FXApp* app = guiApp();
  FXMainWindow* win = new FXMainWindow(app, "vomel e2e", NULL, NULL, DECOR_ALL, 0, 0, 900, 600);
  FXVerticalFrame* frame = new FXVerticalFrame(win, LAYOUT_FILL);
  FXTabBook* book = new FXTabBook(frame, NULL, 0, LAYOUT_FILL | TABBOOK_BOTTOMTABS);
  Client a, b;
  a.open(app, book, ircd.port(), "alice");
  b.open(app, book, ircd.port(), "bobby");
  win->create();
  win->show(PLACEMENT_SCREEN);

  auto ready = [](Client& c) { return c.recorder.has(IRC_ENDMOTD); };
  ASSERT_EQ(a.sock->connectServer(), 1);
  ASSERT_EQ(b.sock->connectServer(), 1);
  ASSERT_TRUE(vomeltest::pumpUntil(
      app, [&] { return ready(a) && ready(b); }, 10000))
      << a.recorder.dump() << b.recorder.dump();

  // alice creates the channel and is its operator; the silent WHO ends quietly.
  enter(a.server, "/join #e2e");
  ASSERT_TRUE(vomeltest::pumpUntil(app, [&] { return a.recorder.has(IRC_ENDOFWHO); }))
      << a.recorder.dump();
  EXPECT_EQ(iconOf(a.channel, "alice"), ircOpIcon);
  EXPECT_TRUE(a.channel->iamOp);
  EXPECT_TRUE(a.channel->checkAway);
  EXPECT_TRUE(app->hasTimeout(a.channel, IrcTabItem::ID_AWAYTIMER));
  EXPECT_FALSE(hasLine(a.server, "End of WHO list"));

  enter(b.server, "/JOIN #e2e");
  ASSERT_TRUE(vomeltest::pumpUntil(app,
                                   [&] {
                                     return hasLine(a.channel, "bobby has joined to #e2e") &&
                                            b.recorder.has(IRC_ENDOFWHO);
                                   }))
      << a.recorder.dump() << b.recorder.dump();
  EXPECT_EQ(iconOf(a.channel, "bobby"), ircNormalIcon);
  EXPECT_EQ(iconOf(b.channel, "alice"), ircOpIcon);
  EXPECT_EQ(iconOf(b.channel, "bobby"), ircNormalIcon);
  EXPECT_FALSE(b.channel->iamOp);

  // Messages both ways, and an action.
  enter(b.channel, "hello from bobby");
  enter(a.channel, "/me waves at bobby");
  ASSERT_TRUE(vomeltest::pumpUntil(app,
                                   [&] {
                                     return hasLine(a.channel, "<bobby> hello from bobby") &&
                                            hasLine(b.channel, "alice waves at bobby");
                                   }))
      << a.channel->text->getText().text() << b.channel->text->getText().text();
  EXPECT_TRUE(hasLine(b.channel, "<bobby> hello from bobby"));  // own echo
  // The action names bobby: his channel tab, in the background, turns red.
  EXPECT_EQ(b.channel->getTextColor(), FXRGB(255, 0, 0));

  // Modes set by alice show in bobby's list and state.
  enter(a.channel, "/op bobby");
  enter(a.channel, "/raw MODE #e2e -t");
  enter(a.channel, "/raw MODE #e2e +t");
  enter(a.channel, "/raw MODE #e2e +m");
  ASSERT_TRUE(vomeltest::pumpUntil(app, [&] {
    return b.channel->iamOp && hasText(b.channel, "alice set Mode: +t") &&
           hasText(b.channel, "alice set Mode: +m");
  })) << b.channel->text->getText().text();
  EXPECT_FALSE(b.channel->editableTopic);
  EXPECT_FALSE(a.channel->editableTopic);
  EXPECT_EQ(iconOf(b.channel, "bobby"), ircOpIcon);
  EXPECT_EQ(iconOf(a.channel, "bobby"), ircOpIcon);

  // alice kicks bobby: alice's channel tab shows it and drops him; bobby's
  // server tab tells him.
  enter(a.channel, "/kick bobby enough");
  ASSERT_TRUE(vomeltest::pumpUntil(app,
                                   [&] {
                                     return hasLine(a.channel,
                                                    "bobby was kicked from: #e2e (enough)") &&
                                            hasLine(b.server, "you was kicked from: #e2e (enough)");
                                   }))
      << a.channel->text->getText().text() << b.server->text->getText().text();
  EXPECT_EQ(iconOf(a.channel, "bobby"), (FXIcon*)NULL);
  EXPECT_EQ(a.channel->users->getNumItems(), 1);

  a.sock->disconnect();
  b.sock->disconnect();
  delete win;
  delete a.sock;
  delete b.sock;
}

}  // namespace
