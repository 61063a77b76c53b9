// Event display, user list, away check and command line of a tab: server
// lines in through the real connection, the text, style and tabs reached, and
// the bytes the client sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Version.h"
#include "support/net/ScriptedPeer.h"
#include "support/tabs/TabSession.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

const FXColor RED = FXRGB(255, 0, 0);
const FXColor BLUE = FXRGB(0, 0, 255);
const FXColor BLACK = FXRGB(0, 0, 0);

FXApp* app() {
  return tabTestAppWithIcons();
}

std::vector<std::string> lines(IrcTabItem* tab) {
  return chatLines(tab);
}

std::string lastLine(IrcTabItem* tab) {
  return lastChatLine(tab);
}

FXint lastStyle(IrcTabItem* tab) {
  return lastChatStyle(tab);
}

std::string userList(IrcTabItem* tab) {
  return userListText(tab);
}

FXIcon* iconOf(IrcTabItem* tab, const char* nick) {
  FXint i = tab->users->findItem(nick, -1, SEARCH_EXACT | SEARCH_FORWARD | SEARCH_WRAP);
  return i < 0 ? NULL : tab->users->getItemIcon(i);
}

FXColor labelColor(IrcTabItem* tab) {
  return tab->getTextColor();
}

void setLabelColor(IrcTabItem* tab, FXColor c) {
  tab->FXLabel::setTextColor(c);
}

void enter(IrcTabItem* tab, const FXString& line) {
  enterLine(tab, line);
}

TabSession::Options sessionOptions(bool connected, const FXString& serverName = "irc.test",
                                   RecorderWindow* window = NULL) {
  TabSession::Options o;
  o.connect = connected;
  o.serverName = serverName;
  o.window = window;
  return o;
}

// "me" on irc.test with a server, a channel and a query tab; the channel
// tab is current and lists "me @alice Bob +carol".
struct Fixture {
  TabSession s;
  IrcTabItem* server;
  IrcTabItem* channel;
  IrcTabItem* query;

  explicit Fixture(const TabSettings& t = TabSettings(), bool connected = true)
      : s(sessionOptions(connected)) {
    server = s.addTab("irc.test", IrcTabItem::SERVER, t);
    channel = s.addTab("#chan", IrcTabItem::CHANNEL, t);
    query = s.addTab("bob", IrcTabItem::QUERY, t);
    s.window->showAndSettle();
    s.window->tabbook->setCurrent(1);
    if (connected) {
      says(":irc.test 353 me = #chan :me @alice Bob +carol");
      EXPECT_EQ(s.sent(), (std::vector<std::string>{"MODE #chan"}));  // asked by the new tab
    }
    for (IrcTabItem* tab : tabs()) tab->clearChat();
  }
  void says(const std::string& line) { s.serverSays(line); }
  std::vector<IrcTabItem*> tabs() { return {server, channel, query}; }
  std::vector<std::string> sent() { return s.sent(); }
};

enum { S = 1, C = 2, Q = 4 };

struct EventCase {
  const char* line;  // from the server
  int where;         // tabs that show a line
  const char* shown;
  FXint style;
  std::vector<std::string> sent = {};  // the client's answer
};

const char* const VERSION_REPLY =
    "NOTICE bob :\001VERSION vomel " VOMEL_VERSION " (a FOX toolkit IRC client)\001";

TEST(ChatEvents, LinesStylesTabsReachedAndAnswers) {
  const EventCase cases[] = {
      {"ERROR :No such nick", S, "No such nick", 4},
      {":me!u@h JOIN #new", 0, "", 0},  // own join: a new tab, made by the main window
      {":bob!u@h PRIVMSG #chan :hello", C, "<bob> hello", 0},
      {":bob!u@h PRIVMSG #CHAN :hello", C, "<bob> hello", 0},
      {":bob!u@h PRIVMSG #chan :hi meanwhile", C, "<bob> hi meanwhile", 8},
      {":bob!u@h PRIVMSG me :private", Q, "<bob> private", 0},
      {":BOB!u@h PRIVMSG me :upper sender", Q, "<BOB> upper sender", 0},
      {":bob!u@h PRIVMSG ME :upper target", Q, "<bob> upper target", 0},
      {":zed!u@h PRIVMSG me :no tab", 0, "", 0},
      {":bob!u@h PRIVMSG #chan :\001ACTION waves\001", C, "bob waves", 2},
      {":bob!u@h PRIVMSG me :\001ACTION waves\001", Q, "bob waves", 2},
      {":bob!u@h NOTICE me :\001PING 123 456\001", S | C, "CTCP PING reply from bob: 123 456", 2},
      {":bob!u@h PRIVMSG me :\001VERSION\001",
       S | C,
       "CTCP VERSION request from bob",
       2,
       {VERSION_REPLY}},
      {":bob!u@h PRIVMSG #chan :\001PING 42\001",
       S | C,
       "CTCP PING request from bob",
       2,
       {"NOTICE bob :\001PING 42\001"}},
      {":dave!u@h JOIN #chan", C, "dave has joined to #chan", 1},
      {":dave!u@h JOIN :#chan", C, "dave has joined to #chan", 1},
      {":alice!u@h PART #chan", C, "alice has parted #chan", 1},
      {":alice!u@h PART #chan :bye now", C, "alice has parted #chan (bye now)", 1},
      {":Bob!u@h QUIT", C, "Bob has quit", 1},
      {":Bob!u@h QUIT :gone", C, "Bob has quit (gone)", 1},
      {":nobody!u@h QUIT :gone", 0, "", 0},
      {":irc.test FOOBAR a b", S, "Unhandled command 'FOOBAR' params: a b", 4},
      {":alice!u@h TOPIC #chan :new topic", C, "alice Set new topic for #chan: new topic", 0},
      {":carol!u@h NICK :caroline", C, "carol changes nick to caroline", 1},
      {":nobody!u@h NICK other", 0, "", 0},
      {":me MODE me :+i", S | C, "Mode change [+i] for me", 1},
      {":alice!u@h MODE #chan +m", C, "alice set Mode: +m ", 1},
      {":irc.test 324 me #chan +nt", 0, "", 0},
      {":irc.test 002 me :a reply", S, "a reply", 0},
      {":irc.test 372 me :- motd line", S, "- motd line", 0},
      {":irc.test 301 me zed :lunch", S | C | Q, "zed is away: lunch", 1},
      {":irc.test 301 me alice :lunch", S | Q, "alice is away: lunch", 1},
      {":irc.test 331 me #chan :No topic is set", C, "No topic is set", 0},
      {":irc.test 332 me #chan :the topic", C, "Topic for #chan : the topic", 0},
      {":irc.test 333 me #chan alice!u@h 1700000000", C, "Set alice 11/14/23 22:13:20", 0},
      {":irc.test 353 me = #other :x @y", S | C | Q, "Users on #other: x @y ", 0},
      {":irc.test 366 me #chan :End of NAMES list", 0, "", 0, {"WHO #chan"}},
      {":alice!u@h KICK #chan Bob", C, "Bob was kicked from: #chan", 1},
      {":alice!u@h KICK #chan Bob :flood", C, "Bob was kicked from: #chan (flood)", 1},
      {":alice!u@h KICK #chan me :bye", S | C, "you was kicked from: #chan (bye)", 1},
      {":alice!u@h KICK #chan me", S | C, "you was kicked from: #chan", 1},
      {"NOTICE me :hello", S | C, "NOTICE for you: hello", 3},
      {"NOTICE AUTH :*** Looking", S | C, "AUTH's NOTICE: *** Looking", 3},
      {":alice!u@h INVITE me :#x", S | C, "alice invites you to: #x", 3},
      {":irc.test 315 me #chan :End of WHO list", S, "End of WHO list", 0},
      {":irc.test 376 me :End of MOTD command", S, "End of /MOTD command", 0},
  };
  for (const EventCase& c : cases) {
    Fixture f;
    f.says(c.line);
    EXPECT_EQ(f.sent(), c.sent) << c.line;
    const int bits[] = {S, C, Q};
    for (int i = 0; i < 3; ++i) {
      IrcTabItem* tab = f.tabs()[i];
      SCOPED_TRACE(std::string(c.line) + " in tab " + tab->getText().text());
      if (c.where & bits[i]) {
        ASSERT_EQ(lines(tab).size(), 1u);
        EXPECT_EQ(lastLine(tab), c.shown);
        EXPECT_EQ(lastStyle(tab), c.style);
      } else {
        EXPECT_TRUE(lines(tab).empty()) << lastLine(tab);
      }
    }
  }
}

TEST(ChatEvents, ConnectingAndTheServerClosing) {
  Fixture f(TabSettings(), false);
  ASSERT_TRUE(f.s.connect());
  EXPECT_EQ(lines(f.server), (std::vector<std::string>{"Connecting to 127.0.0.1",
                                                       "Connected to 127.0.0.1", "Welcome"}));
  EXPECT_EQ(lastStyle(f.server), 0);
  EXPECT_EQ(lines(f.channel),
            (std::vector<std::string>{"Connecting to 127.0.0.1", "Connected to 127.0.0.1"}));
  EXPECT_EQ(lastStyle(f.channel), 3);
  EXPECT_TRUE(lines(f.query).empty()) << lastLine(f.query);

  for (IrcTabItem* tab : f.tabs()) tab->clearChat();
  enter(f.channel, "last words");
  f.s.serverCloses();
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"PRIVMSG #chan :last words"}));
  EXPECT_EQ(lines(f.channel), (std::vector<std::string>{"<me> last words"}));
  f.channel->clearChat();
  EXPECT_EQ(lines(f.server), (std::vector<std::string>{"Server irc.test was disconnected"}));
  EXPECT_EQ(lastStyle(f.server), 4);
  EXPECT_TRUE(lines(f.channel).empty()) << lastLine(f.channel);
  EXPECT_TRUE(lines(f.query).empty()) << lastLine(f.query);
}

TEST(ChatEvents, RefusedConnection) {
  Fixture f(TabSettings(), false);
  f.s.socket->setServerName("127.0.0.1");
  f.s.socket->setServerPort(vomeltest::refusedLocalPort());
  f.s.socket->connectServer();
  EXPECT_FALSE(f.s.socket->getConnected());
  EXPECT_EQ(lines(f.server),
            (std::vector<std::string>{"Connecting to 127.0.0.1", "Unable connect to: 127.0.0.1"}));
  EXPECT_EQ(lastStyle(f.server), 4);
  EXPECT_EQ(lines(f.channel), (std::vector<std::string>{"Connecting to 127.0.0.1"}));
  EXPECT_TRUE(lines(f.query).empty()) << lastLine(f.query);
}

TEST(ChatEvents, NoticeInConversationAndBackground) {
  Fixture f;
  f.says(":bob!u@h NOTICE #chan :note");
  EXPECT_EQ(lastLine(f.channel), "bob's NOTICE: note");
  EXPECT_EQ(lastStyle(f.channel), 2);
  EXPECT_EQ(lastLine(f.server), "bob's NOTICE: note");
  EXPECT_EQ(lastStyle(f.server), 3);
  EXPECT_TRUE(lines(f.query).empty());

  f.says(":bob!u@h NOTICE me :psst");
  EXPECT_EQ(lastLine(f.query), "bob's NOTICE: psst");
  EXPECT_EQ(lastStyle(f.query), 2);
  EXPECT_EQ(lastStyle(f.channel), 3);  // current tab, not the conversation
  EXPECT_EQ(lastStyle(f.server), 3);
}

TEST(ChatEvents, IgnoredWordsHideTheLineButKeepTheEffects) {
  TabSettings s;
  s.commandsList = "me;ctcp;join;part;quit;notice;nick;";
  Fixture f(s);
  f.s.serverSays({":dave!u@h JOIN #chan", ":alice!u@h PART #chan", ":Bob!u@h QUIT",
                  ":carol!u@h NICK :caroline", ":bob!u@h PRIVMSG me :\001ACTION waves\001",
                  ":bob!u@h PRIVMSG me :\001VERSION\001", ":bob!u@h NOTICE #chan :note",
                  "NOTICE me :hello"});
  for (IrcTabItem* t : f.tabs()) EXPECT_TRUE(lines(t).empty()) << lastLine(t);
  EXPECT_EQ(userList(f.channel), "caroline dave me");
  EXPECT_EQ(labelColor(f.query), BLACK);  // an unwritten action sets no mark
  EXPECT_EQ(f.sent(), (std::vector<std::string>{VERSION_REPLY}));  // still answered

  // "numeric" hides the names of a channel without a tab, and covers "me".
  s.commandsList = "numeric;";
  Fixture g(s);
  g.s.serverSays(
      {":irc.test 353 me = #other :x y", ":bob!u@h PRIVMSG #chan :\001ACTION waves\001"});
  for (IrcTabItem* t : g.tabs()) EXPECT_TRUE(lines(t).empty()) << lastLine(t);
}

TEST(ChatEvents, MessageMarks) {
  Fixture f;
  f.s.window->tabbook->setCurrent(0);  // server tab current
  f.says(":bob!u@h PRIVMSG #chan :plain");
  EXPECT_EQ(labelColor(f.channel), BLUE);
  f.says(":bob!u@h PRIVMSG #chan :hey me");
  EXPECT_EQ(labelColor(f.channel), RED);
  f.says(":bob!u@h PRIVMSG #chan :plain again");
  EXPECT_EQ(labelColor(f.channel), RED);  // red is never turned back to blue

  f.says(":bob!u@h PRIVMSG me :\001ACTION waves hello\001");
  EXPECT_EQ(labelColor(f.query), BLUE);
  f.says(":bob!u@h NOTICE me :about me");
  EXPECT_EQ(labelColor(f.query), RED);

  // The current tab is never marked; server lines mark only the server tab.
  f.s.window->tabbook->setCurrent(1);
  setLabelColor(f.channel, BLACK);
  f.says(":bob!u@h PRIVMSG #chan :hey me");
  EXPECT_EQ(labelColor(f.channel), BLACK);
  f.says(":irc.test 002 me :reply");
  EXPECT_EQ(labelColor(f.server), BLUE);
  setLabelColor(f.server, RED);
  f.says(":irc.test 372 me :- motd");
  EXPECT_EQ(labelColor(f.server), RED);  // a red label stays red
}

TEST(ChatEvents, ServerLinesWithoutServerTabOption) {
  TabSettings t;
  t.ownServerWindow = FALSE;
  TabSession a(sessionOptions(true, "one.test"));
  TabSession b(sessionOptions(true, "two.test", a.window));
  IrcTabItem* a1 = a.addTab("#a1", IrcTabItem::CHANNEL, t);
  IrcTabItem* a2 = a.addTab("#a2", IrcTabItem::CHANNEL, t);
  IrcTabItem* b1 = b.addTab("#b1", IrcTabItem::CHANNEL, t);
  a.window->showAndSettle();
  a.window->tabbook->setCurrent(2);  // #b1 of two.test

  a.serverSays(":one.test 002 me :from one");
  EXPECT_EQ(lastLine(a1), "from one");
  EXPECT_EQ(lastLine(a2), "from one");
  EXPECT_EQ(labelColor(a1), BLACK);  // no mark without a server tab of its own
  b.serverSays(":two.test 002 me :from two");
  EXPECT_EQ(lastLine(b1), "from two");
  EXPECT_EQ(lastLine(a1), "from one");

  a.window->tabbook->setCurrent(0);
  a.serverSays(":one.test FOOBAR x");
  EXPECT_EQ(lastLine(a1), "Unhandled command 'FOOBAR' params: x");
  EXPECT_EQ(lastLine(a2), "from one");
}

TEST(ChatEvents, UnmarkedLabelColourFollowsTheToolkitForeground) {
  FXColor saved = app()->getForeColor();
  app()->setForeColor(FXRGB(255, 255, 255));
  {
    // A colour theme with white text, in effect for the whole run.
    Fixture f;
    ASSERT_EQ(labelColor(f.server), FXRGB(255, 255, 255));
    f.says(":irc.test 002 me :reply");
    EXPECT_EQ(labelColor(f.server), BLUE);
    setLabelColor(f.server, BLACK);  // reset by the main window
    f.says(":irc.test 002 me :reply");
    EXPECT_EQ(labelColor(f.server), BLUE);
  }
  app()->setForeColor(saved);
}

TEST(ChatEvents, StaleCurrentTabAfterOwnKick) {
  // The main window deletes the current, last tab inside the dispatch of the
  // kick; the tab book keeps the old index until its next layout, which does
  // not come before the lines read with the kick are handled.
  Fixture f;
  f.s.window->removeTab(f.query);
  f.query = NULL;
  f.s.window->tabbook->setCurrent(1);
  f.s.window->onEvent = [&f](const IrcEvent& ev) {
    if (ev.eventType == IRC_KICK && f.channel) {
      f.s.window->removeTab(f.channel);
      f.channel = NULL;
      EXPECT_EQ(f.s.window->tabbook->getCurrent(), 1);
      EXPECT_EQ(f.s.window->tabbook->numChildren(), 2);
      EXPECT_FALSE(f.server->isCurrent());
      EXPECT_FALSE(f.server->isOtherServerCurrent());
    }
    if (ev.eventType == IRC_SERVERREPLY && ev.param1 == "none current")
      f.s.window->tabbook->setCurrent(-1);
  };
  f.s.serverSays({":op!u@h KICK #chan me :out", ":irc.test 002 me :more",
                  ":bob!u@h PRIVMSG #chan :late", ":irc.test 376 me :End of MOTD",
                  ":irc.test 002 me :none current", ":irc.test 002 me :still shown"});
  ASSERT_EQ(f.channel, (IrcTabItem*)NULL);
  EXPECT_EQ(lines(f.server),
            (std::vector<std::string>{"you was kicked from: #chan (out)", "more",
                                      "End of /MOTD command", "none current", "still shown"}));
  EXPECT_EQ(labelColor(f.server), BLUE);
}

TEST(ChatEvents, TopicsAndTopicProtection) {
  Fixture f;
  f.says(":alice!u@h TOPIC #chan :\002bold\002 topic");
  EXPECT_STREQ(f.channel->topic.text(), "\002bold\002 topic");
  EXPECT_STREQ(f.channel->topicline->getText().text(), "\002bold\002 topic");
  f.says(":irc.test 331 me #chan :No topic is set");
  EXPECT_STREQ(f.channel->topic.text(), "No topic is set");
  f.says(":irc.test 332 me #chan :the \002real\002 \00304topic\017");
  EXPECT_STREQ(f.channel->topic.text(), "the real topic");
  EXPECT_STREQ(f.channel->topicline->getText().text(), "the real topic");

  EXPECT_TRUE(f.channel->editableTopic);
  f.says(":irc.test 324 me #chan +n");
  EXPECT_TRUE(f.channel->editableTopic);
  f.says(":irc.test 324 me #chan +nt");
  EXPECT_FALSE(f.channel->editableTopic);
}

struct ModeCase {
  const char* modes;
  const char* args;
  const char* users;  // the list afterwards
  int modeLines;
  bool iamOp;
};

TEST(ChatEvents, ModeWalk) {
  const ModeCase cases[] = {
      {"+o", "Bob", "alice Bob carol me", 0, false},
      {"+o", "me", "alice Bob carol me", 0, true},
      {"+nt", "", "alice Bob carol me", 1, false},  // one mode line per MODE line
      {"+ko", "key Bob", "alice Bob carol me", 1, false},
      {"-k+v", "key Bob", "alice Bob carol me", 1, false},
      {"+lv", "10 carol", "alice Bob carol me", 1, false},
      {"+vv", "Bob", "alice Bob carol me", 0, false},  // a missing argument adds nobody
      {"+bo", "*!*@x Bob", "alice Bob carol me", 0, false},
      {"-o", "alice", "alice Bob carol me", 0, false},
      {"+h", "newbie", "alice Bob carol me newbie", 0, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string(c.modes) + " " + c.args);
    Fixture f;
    f.says(std::string(":alice!u@h MODE #chan ") + c.modes + " " + c.args);
    EXPECT_EQ(userList(f.channel), c.users);
    EXPECT_EQ(lines(f.channel).size(), (size_t)c.modeLines);
    if (c.modeLines) {
      EXPECT_EQ(lastLine(f.channel), std::string("alice set Mode: ") + c.modes + " " + c.args);
    }
    EXPECT_EQ(f.channel->iamOp != FALSE, c.iamOp);
  }

  Fixture f;
  f.says(":alice!u@h MODE #chan +ko key Bob");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircOpIcon);
  f.says(":alice!u@h MODE #chan +a-o+h Bob Bob carol");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircNormalIcon);
  EXPECT_EQ(iconOf(f.channel, "carol"), ircHalfopIcon);
  f.says(":alice!u@h MODE #chan +a Bob");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircAdminIcon);
  f.says(":alice!u@h MODE #chan +t");
  EXPECT_FALSE(f.channel->editableTopic);
  f.says(":alice!u@h MODE #chan -t");
  EXPECT_TRUE(f.channel->editableTopic);
  f.says(":alice!u@h MODE #chan +o me");
  EXPECT_TRUE(f.channel->iamOp);
  f.says(":alice!u@h MODE #chan -o me");
  EXPECT_FALSE(f.channel->iamOp);
}

TEST(ChatUsers, NamesRule) {
  const struct {
    const char* names;
    const char* users;
    FXIcon** icons[4];
    int count;
    bool iamOp;
  } cases[] = {
      {"@alice Bob +carol",
       "alice Bob carol",
       {&ircOpIcon, &ircNormalIcon, &ircVoiceIcon},
       3,
       false},
      {"*own !adm %half", "adm half own", {&ircAdminIcon, &ircHalfopIcon, &ircOwnerIcon}, 3, false},
      {"@me  x ", "me x", {&ircOpIcon, &ircNormalIcon}, 2, true},  // doubled blank
      {"a+b @", "a+b", {&ircNormalIcon}, 1, false},  // prefix only by the first character
      {"zed Zoe adam", "adam zed Zoe", {&ircNormalIcon, &ircNormalIcon, &ircNormalIcon}, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    TabSession s;
    IrcTabItem* tab = s.addTab("#c", IrcTabItem::CHANNEL);
    s.window->showAndSettle();
    s.serverSays(std::string(":irc.test 353 me = #C :") + c.names);
    EXPECT_EQ(userList(tab), c.users);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(tab->users->getItemIcon(i), *c.icons[i]) << i;
    EXPECT_EQ(tab->numberUsers, c.count);
    EXPECT_EQ(tab->iamOp != FALSE, c.iamOp);
    EXPECT_TRUE(lines(tab).empty());
  }
}

TEST(ChatUsers, AddRemoveRenameAndCount) {
  Fixture f;
  IrcTabItem* t = f.channel;
  ASSERT_EQ(t->numberUsers, 4);
  t->addUser("@Bob");  // listed: no upgrade, but counted
  EXPECT_EQ(iconOf(t, "Bob"), ircNormalIcon);
  EXPECT_EQ(t->numberUsers, 5);
  t->removeUser("bob");  // exact text only
  EXPECT_EQ(userList(t), "alice Bob carol me");
  EXPECT_EQ(t->numberUsers, 4);
  t->renameUser("alice", "Zara");  // an operator stays an operator
  EXPECT_EQ(userList(t), "Bob carol me Zara");
  EXPECT_EQ(iconOf(t, "Zara"), ircOpIcon);
  EXPECT_EQ(t->numberUsers, 4);
  t->renameUser("nobody", "x");
  EXPECT_EQ(userList(t), "Bob carol me Zara");
  t->addUser("");
  t->addUser("+");
  EXPECT_EQ(userList(t), "Bob carol me Zara");
  EXPECT_STREQ(t->getNick(0).text(), "Bob");
  EXPECT_STREQ(t->getNick(-1).text(), "");
  EXPECT_STREQ(t->getNick(99).text(), "");

  // Insertion keeps the order a full sort would give.
  const char* more[] = {"_u", "[x]", "Alpha", "beta", "0day", "~t", "carl", "CAROLINE", "b"};
  for (const char* n : more) t->addUser(n);
  std::vector<std::string> inList;
  for (FXint i = 0; i < t->users->getNumItems(); ++i) inList.push_back(t->getNick(i).text());
  t->users->sortItems();
  for (FXint i = 0; i < t->users->getNumItems(); ++i)
    EXPECT_EQ(inList[i], t->getNick(i).text()) << i;
}

TEST(ChatUsers, LargeNamesRepliesMatchAddingOneByOne) {
  // Names replies big enough to be merged in at once give the list, icons,
  // count and selection that adding each name on its own gives.
  TabSession s;
  IrcTabItem* merged = s.addTab("#big", IrcTabItem::CHANNEL);
  IrcTabItem* single = s.addTab("#ref", IrcTabItem::CHANNEL);
  s.window->showAndSettle();

  std::vector<std::string> replies;
  const char* prefixes[] = {"", "@", "+", "%", "!", "*", ""};
  std::string reply;
  for (int i = 0; i < 600; ++i) {
    int k = (i * 389) % 450;  // repeats some nicks, out of order
    std::string nick = (k % 7 == 0 ? "N" : "n") + std::to_string(k % 300);
    reply += prefixes[i % 7] + nick + (i % 50 == 0 ? "  " : " ");
    if (i % 97 == 96) reply += "Bob bob Zed zed [x] ";  // equal without case
    if (reply.size() > 300) {
      replies.push_back(reply);
      reply.clear();
    }
  }
  replies.push_back(reply);

  for (size_t r = 0; r < replies.size(); ++r) {
    if (r == 2) {  // a selection made by the user while names arrive
      merged->users->setCurrentItem(5);
      single->users->setCurrentItem(5);
      merged->users->setAnchorItem(3);
      single->users->setAnchorItem(3);
    }
    s.serverSays(":irc.test 353 me = #big :" + replies[r]);
    FXString names = replies[r].c_str();
    FXint start = 0;
    for (FXint i = 0; i <= names.length(); ++i) {
      if (i == names.length() || names[i] == ' ') {
        if (i > start) single->addUser(names.mid(start, i - start));
        start = i + 1;
      }
    }
  }
  ASSERT_GT(merged->users->getNumItems(), 300);
  EXPECT_EQ(userList(merged), userList(single));
  EXPECT_EQ(merged->numberUsers, single->numberUsers);
  for (FXint i = 0; i < merged->users->getNumItems(); ++i) {
    EXPECT_EQ(merged->users->getItemIcon(i), single->users->getItemIcon(i)) << i;
  }
  EXPECT_EQ(merged->users->getCurrentItem(), single->users->getCurrentItem());
  EXPECT_EQ(merged->users->getAnchorItem(), single->users->getAnchorItem());
  // Still sorted: every nick is found again.
  for (FXint i = 0; i < merged->users->getNumItems(); ++i) {
    FXString nick = merged->getNick(i);
    size_t before = merged->users->getNumItems();
    merged->removeUser(nick);
    EXPECT_EQ((size_t)merged->users->getNumItems(), before - 1) << nick.text();
    merged->addUser(nick);
  }
}

TEST(ChatUsers, NickChangeRenamesQueryTab) {
  Fixture f;
  f.says(":Bob!u@h NICK :robert");  // the query tab is "bob"
  EXPECT_STREQ(f.query->getText().text(), "robert");
  EXPECT_EQ(userList(f.channel), "alice carol me robert");
  f.says(":robert!u@h NICK me");
  EXPECT_EQ(lastLine(f.channel), "you changes nick to me");
}

std::vector<std::string> silentRequests(TabSession& s) {
  std::vector<std::string> out;
  for (FXint i = 0; i < s.socket->silentRequests.no(); i++)
    out.push_back(s.socket->silentRequests[i].text());
  return out;
}

TEST(ChatAway, EndOfNamesStartsTheCheck) {
  Fixture f;
  f.says(":irc.test 366 me #chan :End of NAMES list");
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"WHO #chan"}));
  EXPECT_EQ(silentRequests(f.s), (std::vector<std::string>{"who #chan"}));
  EXPECT_TRUE(f.channel->checkAway);
  EXPECT_TRUE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));
  EXPECT_FALSE(app()->hasTimeout(f.server, IrcTabItem::ID_AWAYTIMER));

  // Driving the timer: a silent WHO again, re-armed for 180000 ms.
  app()->removeTimeout(f.channel, IrcTabItem::ID_AWAYTIMER);
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"WHO #chan"}));
  EXPECT_EQ(silentRequests(f.s).size(), 2u);
  ASSERT_TRUE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));
  FXuint left = app()->remainingTimeout(f.channel, IrcTabItem::ID_AWAYTIMER);
  EXPECT_GT(left, 179000u);
  EXPECT_LE(left, 180000u);

  // Disconnected: only re-arms.
  f.s.socket->disconnect();
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"QUIT"}));
  app()->removeTimeout(f.channel, IrcTabItem::ID_AWAYTIMER);
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_TRUE(f.sent().empty());
  EXPECT_EQ(silentRequests(f.s).size(), 2u);
  EXPECT_TRUE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));
}

TEST(ChatAway, LargeChannelGetsOneWhoButNoTimer) {
  TabSettings s;
  s.maxAway = 4;  // the fixture's channel has four users
  Fixture f(s);
  f.says(":irc.test 366 me #chan :End of NAMES list");
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"WHO #chan"}));
  EXPECT_FALSE(f.channel->checkAway);
  EXPECT_FALSE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));

  // A timeout still starts the check once the channel has become smaller.
  f.says(":alice!u@h PART #chan");
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_TRUE(f.channel->checkAway);
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"WHO #chan"}));
}

TEST(ChatAway, AwayIconsFollowTheWhoReplies) {
  Fixture f;
  f.says(":irc.test 366 me #chan :End of NAMES list");
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"WHO #chan"}));
  // The silent WHO's replies fill the nick table and show nothing.
  f.s.serverSays({":irc.test 352 me #chan u h irc.test Bob G :0 Bob B",
                  ":irc.test 352 me #chan u h irc.test alice G* :0 Alice",
                  ":irc.test 352 me #chan u h irc.test carol H :0 Carol",
                  ":irc.test 315 me #chan :End of WHO list"});
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircAwayNormalIcon);
  EXPECT_EQ(iconOf(f.channel, "alice"), ircAwayOpIcon);
  EXPECT_EQ(iconOf(f.channel, "carol"), ircVoiceIcon);
  EXPECT_EQ(iconOf(f.channel, "me"), ircNormalIcon);
  for (IrcTabItem* t : f.tabs()) EXPECT_TRUE(lines(t).empty()) << lastLine(t);

  // The end of another channel's silent WHO changes nothing here.
  f.s.socket->addSilentRequest("who #other");
  f.s.serverSays({":irc.test 352 me #other u h irc.test Bob H :0 Bob B",
                  ":irc.test 315 me #other :End of WHO list"});
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircAwayNormalIcon);
  // The next round of the check: Bob is back.
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"WHO #chan"}));
  f.s.serverSays({":irc.test 352 me #chan u h irc.test Bob H :0 Bob B",
                  ":irc.test 315 me #chan :End of WHO list"});
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircNormalIcon);
  EXPECT_EQ(iconOf(f.channel, "alice"), ircAwayOpIcon);

  // Without a running check every away icon goes back to its plain one.
  f.channel->checkAway = FALSE;
  f.s.socket->addSilentRequest("who #chan");
  f.says(":irc.test 315 me #chan :End of WHO list");
  EXPECT_EQ(iconOf(f.channel, "alice"), ircOpIcon);
}

// ---- command line ----

struct CommandCase {
  int tab;  // S, C or Q
  const char* line;
  std::vector<std::string> sent;
  const char* shown;  // "" for no line
  FXint style;
};

TEST(ChatCommands, CommandTable) {
  const char* noChan = "/op <channel> <nicks>, give operator status for one or more nicks.";
  const CommandCase cases[] = {
      {C, "hello there", {"PRIVMSG #chan :hello there"}, "<me> hello there", 0},
      {Q, "hi bob", {"PRIVMSG bob :hi bob"}, "<me> hi bob", 0},
      {S, "dropped", {}, "", 0},
      {C, "", {}, "", 0},
      {C, "/", {}, "Unknown command '', type /commands for available commands", 4},
      {C, "/FOO bar", {}, "Unknown command 'foo', type /commands for available commands", 4},
      {S, "/admin", {"ADMIN "}, "", 0},
      {S, "/admin irc.x", {"ADMIN irc.x"}, "", 0},
      {S, "/away", {"AWAY :"}, "", 0},
      {S, "/away gone for lunch", {"AWAY :gone for lunch"}, "", 0},
      {C, "/banlist", {"MODE #chan +b"}, "", 0},
      {C, "/banlist #y", {"MODE #y +b"}, "", 0},
      {S, "/banlist #y", {"MODE #y +b"}, "", 0},
      {Q, "/banlist y", {}, "/banlist <channel>, see banlist for channel.", 4},
      {S, "/ctcp bob VERSION", {"PRIVMSG bob :\001VERSION\001"}, "", 0},
      {S, "/ctcp bob", {}, "/ctcp <nick> <message>, sends a CTCP message to a user.", 4},
      {C, "/op bob", {"MODE #chan +o bob"}, "", 0},
      {C, "/op bob tom", {"MODE #chan +oo bob tom "}, "", 0},
      {C, "/op #y bob", {"MODE #y +o bob"}, "", 0},
      {C, "/op #y", {}, noChan, 4},
      {C, "/op", {}, "/op <nicks>, give operator status for one or more nicks.", 4},
      {Q, "/op bob", {}, noChan, 4},
      {S, "/op #y a b", {"MODE #y +oo a b "}, "", 0},
      {C, "/deop bob", {"MODE #chan -o bob"}, "", 0},
      {C, "/deop", {}, "/deop <nicks>, remove operator status from one or more nicks.", 4},
      {S,
       "/deop bob",
       {},
       "/deop <channel> <nicks>, remove operator status from one or more nicks.",
       4},
      {C, "/voice bob", {"MODE #chan +v bob"}, "", 0},
      {C, "/voice", {}, "/voice <nicks>, give voice for one or more nicks.", 4},
      {Q, "/voice x", {}, "/voice <channel> <nicks>, give voice for one or more nicks.", 4},
      {C, "/devoice bob", {"MODE #chan -v bob"}, "", 0},
      {C, "/devoice", {}, "/devoice <nicks>, remove voice from one or more nicks.", 4},
      {S, "/devoice x", {}, "/devoice <channel> <nicks>, remove voice from one or more nicks.", 4},
      {S, "/invite bob #x", {"INVITE bob #x"}, "", 0},
      {S, "/invite bob", {"INVITE bob "}, "", 0},
      {S, "/invite", {}, "/invite <nick> <channel>, invites someone to a channel.", 4},
      {S, "/invite #x", {}, "/invite <nick> <channel>, invites someone to a channel.", 4},
      {S, "/JOIN #a", {"JOIN #a"}, "", 0},
      {S, "/join #a,#b k1", {"JOIN #a,#b k1"}, "", 0},
      {S, "/join a", {}, "/join <channel>, join a channel.", 4},
      {C, "/kick #chan bob flooding again", {"KICK #chan bob :flooding again"}, "", 0},
      {C, "/kick bob go", {"KICK #chan bob :go"}, "", 0},
      {C, "/kick bob", {"KICK #chan bob :"}, "", 0},
      {C, "/kick", {}, "/kick <nick>, kick a user from a channel.", 4},
      {C, "/kick #chan", {}, "/kick <channel> <nick>, kick a user from a channel.", 4},
      {Q, "/kick bob", {}, "/kick <channel> <nick>, kick a user from a channel.", 4},
      {S, "/kick #x bob why", {"KICK #x bob :why"}, "", 0},
      {S, "/kill bob", {"KILL bob :"}, "", 0},
      {S, "/kill bob spam bot", {"KILL bob :spam bot"}, "", 0},
      {S, "/kill", {}, "/kill <user> [reason], kill a user from the network.", 4},
      {S, "/list", {"LIST "}, "", 0},
      {S, "/list #a", {"LIST #a"}, "", 0},
      {C, "/me waves", {"PRIVMSG #chan :\001ACTION waves\001"}, "me waves", 2},
      {C, "/me #chan waves", {"PRIVMSG #chan :\001ACTION waves\001"}, "me waves", 2},
      {C, "/me #other waves", {"PRIVMSG #other :\001ACTION waves\001"}, "", 0},
      {C, "/me &loc waves", {"PRIVMSG &loc :\001ACTION waves\001"}, "", 0},
      // A first word that only looks like a channel is part of the action.
      {C, "/me +1 for that", {"PRIVMSG #chan :\001ACTION +1 for that\001"}, "me +1 for that", 2},
      {C, "/me !! wow", {"PRIVMSG #chan :\001ACTION !! wow\001"}, "me !! wow", 2},
      {C, "/me", {}, "/me <message>, sends the action to the current channel.", 4},
      {Q, "/me waves", {}, "/me <to> <message>, sends the action.", 4},
      {Q, "/me bob waves", {"PRIVMSG bob :\001ACTION waves\001"}, "", 0},
      {C, "/msg #chan hi", {"PRIVMSG #chan :hi"}, "<me> hi", 0},
      {C, "/msg #CHAN hi", {"PRIVMSG #CHAN :hi"}, "", 0},
      {S, "/msg #chan hi", {"PRIVMSG #chan :hi"}, "", 0},
      {S, "/msg bob", {}, "/msg <nick/channel> <message>, sends a normal message.", 4},
      {C, "/names", {"NAMES #chan"}, "", 0},
      {C, "/names #x", {"NAMES #x"}, "", 0},
      {S, "/names #x", {"NAMES #x"}, "", 0},
      {S, "/names", {}, "/names <channel>, for nicks on a channel.", 4},
      {S, "/nick newme", {"NICK newme"}, "", 0},
      {S, "/nick", {}, "/nick <nick>, change nick.", 4},
      {Q, "/notice bob hey", {"NOTICE bob :hey"}, "me's NOTICE: hey", 2},
      {S, "/notice bob hey", {"NOTICE bob :hey"}, "", 0},
      {S, "/notice bob", {}, "/notice <nick/channel> <message>, sends a notice.", 4},
      {S, "/oper admin secret words", {"OPER admin secret words"}, "", 0},
      {S, "/oper admin", {}, "/oper <login> <password>, oper up.", 4},
      {C, "/part", {"PART #chan"}, "", 0},
      {C, "/part see you", {"PART #chan :see you"}, "", 0},
      {S, "/part #chan", {}, "", 0},
      {Q, "/part", {}, "", 0},
      {S, "/raw PRIVMSG x :y", {"PRIVMSG x :y"}, "", 0},
      {S, "/raw", {""}, "", 0},
      {C, "/topic", {"TOPIC #chan"}, "", 0},
      {C, "/topic #y", {"TOPIC #chan :#y"}, "", 0},
      {C, "/topic #y new one", {"TOPIC #y :new one"}, "", 0},
      {C, "/topic fresh topic", {"TOPIC #chan :fresh topic"}, "", 0},
      {C, "/topic !important meeting", {"TOPIC #chan :!important meeting"}, "", 0},
      {C, "/topic +1 ok", {"TOPIC #chan :+1 ok"}, "", 0},
      {C, "/topic &loc new", {"TOPIC &loc :new"}, "", 0},
      {Q, "/topic #y", {"TOPIC #y"}, "", 0},
      {Q, "/topic y", {}, "/topic <channel> [topic], view or change channel topic.", 4},
      {S, "/wallops hi all", {"WALLOPS :hi all"}, "", 0},
      {S, "/wallops", {}, "/wallops <message>, send wallop message.", 4},
      {S, "/who *.fi o", {"WHO *.fi o"}, "", 0},
      {S,
       "/who",
       {},
       "/who <mask> [o], search for mask on network, if o is supplied, only search for opers.",
       4},
      {S, "/whois bob", {"WHOIS bob"}, "", 0},
      {S, "/whois", {}, "/whois <nick>, whois nick.", 4},
      {S, "/whowas bob", {"WHOWAS bob"}, "", 0},
      {S, "/whowas", {}, "/whowas <nick>, whowas nick.", 4},
      // Pasted line breaks: every piece is a line of its own.
      {C, "hi\nQUIT :x", {"PRIVMSG #chan :hi", "PRIVMSG #chan :QUIT :x"}, "<me> QUIT :x", 0},
      {C, "/join #a\r\n/part", {"JOIN #a", "PART #chan"}, "", 0},
      {S, "\r\n", {}, "", 0},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.line);
    Fixture f;
    IrcTabItem* tab = c.tab == S ? f.server : c.tab == C ? f.channel : f.query;
    enter(tab, c.line);
    EXPECT_EQ(f.sent(), c.sent);
    if (*c.shown) {
      EXPECT_EQ(lastLine(tab), c.shown);
      EXPECT_EQ(lastStyle(tab), c.style);
    } else {
      EXPECT_TRUE(lines(tab).empty()) << lastLine(tab);
    }
    EXPECT_STREQ(tab->commandline->getText().text(), "");
    EXPECT_TRUE(f.s.window->connectRequests.empty());
    EXPECT_TRUE(f.s.window->disconnectRequests.empty());
  }
}

// "+" and "!" channels are targets when this connection has a tab for them.
TEST(ChatCommands, MeAndTopicTargetChannelsWithATab) {
  Fixture f;
  f.s.addTab("+news", IrcTabItem::CHANNEL);
  f.s.addTab("bang", IrcTabItem::QUERY);
  f.s.window->showAndSettle();
  f.sent();
  enter(f.channel, "/me +NEWS waves");
  enter(f.channel, "/topic +news fresh");
  enter(f.channel, "/topic !other fresh");
  enter(f.channel, "/me bang hi");
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"PRIVMSG +NEWS :\001ACTION waves\001",
                                                "TOPIC +news :fresh", "TOPIC #chan :!other fresh",
                                                "PRIVMSG #chan :\001ACTION bang hi\001"}));
}

TEST(ChatCommands, CommandsListAndNotConnected) {
  const char* list =
      "Available commnads: ADMIN, AWAY, BANLIST, CTCP, DEOP, DEVOICE, INVITE, JOIN, KICK, KILL, "
      "LIST, ME, MSG, NAMES, NICK, NOTICE, OP, OPER, PART, QUIT, RAW, TOPIC, VOICE, WALLOPS, "
      "WHO, WHOIS, WHOWAS";
  Fixture f;
  enter(f.channel, "/COMMANDS");
  EXPECT_EQ(lastLine(f.channel), list);
  EXPECT_EQ(lastStyle(f.channel), 3);

  Fixture g(TabSettings(), false);
  enter(g.server, "/commands");
  EXPECT_EQ(lastLine(g.server), list);
  EXPECT_TRUE(g.s.window->connectRequests.empty());
  const char* others[] = {"", "hello", "/join #a", "/quit"};
  for (const char* line : others) {
    SCOPED_TRACE(line);
    size_t before = g.s.window->connectRequests.size();
    enter(g.channel, line);
    EXPECT_EQ(lastLine(g.channel), "You aren't connected");
    EXPECT_EQ(lastStyle(g.channel), 4);
    ASSERT_EQ(g.s.window->connectRequests.size(), before + 1);
    EXPECT_EQ(g.s.window->connectRequests.back(), g.channel);
    EXPECT_STREQ(g.channel->commandline->getText().text(), "");
  }
  EXPECT_TRUE(g.sent().empty());
  // A pasted block asks for the connect dialog once.
  size_t before = g.s.window->connectRequests.size();
  enter(g.query, "a\nb\nc");
  EXPECT_EQ(g.s.window->connectRequests.size(), before + 1);
  EXPECT_EQ(lines(g.query).size(), 1u);
}

TEST(ChatCommands, QuitIsTheLastAction) {
  Fixture f;
  enter(f.channel, "/quit bye all\n/join #late");
  EXPECT_EQ(f.sent(), (std::vector<std::string>{"QUIT :bye all"}));
  ASSERT_EQ(f.s.window->disconnectRequests.size(), 1u);
  EXPECT_EQ(f.s.window->disconnectRequests[0], f.channel);
  EXPECT_FALSE(f.s.socket->getConnected());

  Fixture g;
  enter(g.server, "/quit");
  EXPECT_EQ(g.sent(), (std::vector<std::string>{"QUIT"}));
  EXPECT_EQ(g.s.window->disconnectRequests.size(), 1u);
}

TEST(ChatCommands, History) {
  Fixture f;
  enter(f.server, "");
  ASSERT_EQ(f.server->commandsHistory.no(), 1);
  EXPECT_EQ(f.server->currentPosition, 1);
  for (int i = 1; i <= 25; ++i) enter(f.server, FXStringFormat("line %d", i));
  ASSERT_EQ(f.server->commandsHistory.no(), 25);
  EXPECT_EQ(f.server->currentPosition, 25);
  EXPECT_STREQ(f.server->commandsHistory[0].text(), "line 1");
  EXPECT_STREQ(f.server->commandsHistory[24].text(), "line 25");
  enter(f.server, "a\nb");
  EXPECT_STREQ(f.server->commandsHistory[23].text(), "a");
  EXPECT_STREQ(f.server->commandsHistory[24].text(), "b");
  EXPECT_EQ(f.server->currentPosition, 25);

  Fixture g(TabSettings(), false);
  enter(g.channel, "offline");
  EXPECT_EQ(g.channel->commandsHistory.no(), 1);
}

}  // namespace
