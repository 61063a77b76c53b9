// Event display, user list, away check and command line of a tab, driven by
// events handed to the tabs and lines entered on the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tabs/FakeIrcSocket.h"
#include "support/tabs/RecorderWindow.h"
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
  std::vector<std::string> l = lines(tab);
  return l.empty() ? std::string() : l.back();
}

// Style of the first character of the last line's message.
FXint lastStyle(IrcTabItem* tab) {
  FXString all = tab->text->getText();
  FXint end = all.length() - 1;
  if (end < 0) return -1;
  FXint start = end - 1;
  while (start >= 0 && all[start] != '\n') --start;
  FXint msg = all.find("] ", start + 1);
  if (msg < 0 || msg + 2 >= end) return -1;
  return tab->text->getStyle(msg + 2);
}

// The text of every item of the user list, in order.
std::string userList(IrcTabItem* tab) {
  std::string out;
  for (FXint i = 0; i < tab->users->getNumItems(); ++i) {
    if (!out.empty()) out += ' ';
    out += tab->users->getItemText(i).text();
  }
  return out;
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

void deliver(IrcTabItem* tab, FXint type, const char* p1 = "", const char* p2 = "",
             const char* p3 = "", const char* p4 = "") {
  IrcEvent ev;
  ev.eventType = type;
  ev.socket = tab->server;
  ev.param1 = p1;
  ev.param2 = p2;
  ev.param3 = p3;
  ev.param4 = p4;
  tab->handle(tab->server, FXSEL(SEL_COMMAND, IrcSocket::ID_SERVER), &ev);
}

void enter(IrcTabItem* tab, const FXString& line) {
  tab->commandline->setText(line);
  tab->handle(tab->commandline, FXSEL(SEL_COMMAND, IrcTabItem::ID_COMMANDLINE), NULL);
}

// A connection "irc.test" with nick "me" and a server, a channel and a
// query tab; the channel tab is current.
struct Fixture {
  RecorderWindow* win;
  IrcSocket* sock;
  IrcTabItem* server;
  IrcTabItem* channel;
  IrcTabItem* query;

  explicit Fixture(const TabSettings& s = TabSettings(), bool connected = true) {
    win = new RecorderWindow(app());
    sock = fakeirc::makeSocket(app(), win, "irc.test", "me", connected);
    server = win->addTab(sock, "irc.test", IrcTabItem::SERVER, s);
    channel = win->addTab(sock, "#chan", IrcTabItem::CHANNEL, s);
    query = win->addTab(sock, "bob", IrcTabItem::QUERY, s);
    win->showAndSettle();
    win->tabbook->setCurrent(1);
    deliver(channel, IRC_NAMREPLY, "#chan", "me @alice Bob +carol");
    for (IrcTabItem* t : tabs()) t->clearChat();
    fakeirc::clearSent(sock);
  }
  ~Fixture() {
    delete win;
    delete sock;
  }
  std::vector<IrcTabItem*> tabs() { return {server, channel, query}; }
  std::string sent() { return fakeirc::lastLine(sock); }
};

enum { S = 1, C = 2, Q = 4 };

struct EventCase {
  FXint type;
  const char* p1;
  const char* p2;
  const char* p3;
  const char* p4;
  int where;  // tabs that show the line
  const char* line;
  FXint style;
};

TEST(ChatEvents, LinesStylesAndTabsReached) {
  const EventCase cases[] = {
      {IRC_CONNECT, "Connected to irc.test", "", "", "", S | C, "Connected to irc.test", 3},
      {IRC_DISCONNECT, "Server irc.test was disconnected", "", "", "", S,
       "Server irc.test was disconnected", 4},
      {IRC_ERROR, "Bad host: x", "", "", "", S, "Bad host: x", 4},
      {IRC_SERVERERROR, "No such nick", "", "", "", S, "No such nick", 4},
      {IRC_NEWCHANNEL, "#new", "", "", "", 0, "", 0},
      {IRC_QUERY, "bob", "", "", "", 0, "", 0},
      {IRC_PRIVMSG, "bob", "#chan", "hello", "", C, "<bob> hello", 0},
      {IRC_PRIVMSG, "bob", "#CHAN", "hello", "", C, "<bob> hello", 0},
      {IRC_PRIVMSG, "bob", "#chan", "hi meanwhile", "", C, "<bob> hi meanwhile", 8},
      {IRC_PRIVMSG, "bob", "me", "private", "", Q, "<bob> private", 0},
      {IRC_PRIVMSG, "BOB", "me", "upper sender", "", Q, "<BOB> upper sender", 0},
      {IRC_PRIVMSG, "bob", "ME", "upper target", "", Q, "<bob> upper target", 0},
      {IRC_PRIVMSG, "zed", "me", "no tab", "", 0, "", 0},
      {IRC_ACTION, "bob", "#chan", "waves", "", C, "bob waves", 2},
      {IRC_ACTION, "bob", "me", "waves", "", Q, "bob waves", 2},
      {IRC_CTCPREPLY, "bob", "PING 123 456", "", "", S | C, "CTCP PING reply from bob: 123 456", 2},
      {IRC_CTCPREQUEST, "bob", "VERSION", "", "", S | C, "CTCP VERSION request from bob", 2},
      {IRC_JOIN, "dave", "#chan", "", "", C, "dave has joined to #chan", 1},
      {IRC_JOIN, "me", "#chan", "", "", 0, "", 0},
      {IRC_PART, "alice", "#chan", "", "", C, "alice has parted #chan", 1},
      {IRC_PART, "alice", "#chan", "bye now", "", C, "alice has parted #chan (bye now)", 1},
      {IRC_QUIT, "Bob", "", "", "", C, "Bob has quit", 1},
      {IRC_QUIT, "Bob", "gone", "", "", C, "Bob has quit (gone)", 1},
      {IRC_QUIT, "nobody", "gone", "", "", 0, "", 0},
      {IRC_UNKNOWN, "FOO", "a b", "", "", S, "Unhandled command 'FOO' params: a b", 4},
      {IRC_TOPIC, "alice", "#chan", "new topic", "", C, "alice Set new topic for #chan: new topic",
       0},
      {IRC_NICK, "carol", "caroline", "", "", C, "carol changes nick to caroline", 1},
      {IRC_NICK, "nobody", "other", "", "", 0, "", 0},
      {IRC_USERMODE, "+i", "me", "", "", S | C, "Mode change [+i] for me", 1},
      {IRC_CHMODE, "alice", "#chan", "+m", "", C, "alice set Mode: +m ", 1},
      {IRC_CHANNELMODEIS, "#chan", "+nt", "", "", 0, "", 0},
      {IRC_SERVERREPLY, "a reply", "", "", "", S, "a reply", 0},
      {IRC_MOTD, "- motd line", "", "", "", S, "- motd line", 0},
      {IRC_AWAY, "zed", "lunch", "", "", S | C | Q, "zed is away: lunch", 1},
      {IRC_AWAY, "alice", "lunch", "", "", S | Q, "alice is away: lunch", 1},
      {IRC_NOTOPIC, "#chan", "No topic is set", "", "", C, "No topic is set", 0},
      {IRC_CURRENTTOPIC, "#chan", "Topic for #chan : the topic", "", "", C,
       "Topic for #chan : the topic", 0},
      {IRC_TOPICSETBY, "#chan", "Set alice now", "", "", C, "Set alice now", 0},
      {IRC_NAMREPLY, "#other", "x @y", "", "", S | C | Q, "Users on #other: x @y ", 0},
      {IRC_ENDOFNAMES, "#chan", "", "", "", 0, "", 0},
      {IRC_KICK, "alice", "Bob", "#chan", "", C, "Bob was kicked from: #chan", 1},
      {IRC_KICK, "alice", "Bob", "#chan", "flood", C, "Bob was kicked from: #chan (flood)", 1},
      {IRC_KICK, "alice", "me", "#chan", "bye", S | C, "you was kicked from: #chan (bye)", 1},
      {IRC_KICK, "alice", "me", "#chan", "", S | C, "you was kicked from: #chan", 1},
      {IRC_SERVERNOTICE, "me", "hello", "", "", S | C, "NOTICE for you: hello", 3},
      {IRC_SERVERNOTICE, "AUTH", "*** Looking", "", "", S | C, "AUTH's NOTICE: *** Looking", 3},
      {IRC_INVITE, "alice", "me", "#x", "", S | C, "alice invites you to: #x", 3},
      {IRC_ENDOFWHO, "#chan", "", "", "", 0, "", 0},
      {IRC_ENDMOTD, "", "", "", "", 0, "", 0},
  };
  for (const EventCase& c : cases) {
    Fixture f;
    f.sock->sendEvent((IrcEventType)c.type, c.p1, c.p2, c.p3, c.p4);
    const int bits[] = {S, C, Q};
    for (int i = 0; i < 3; ++i) {
      IrcTabItem* tab = f.tabs()[i];
      SCOPED_TRACE(std::string("event ") + std::to_string(c.type) + " " + c.p1 + " " + c.p2 + " " +
                   c.p3 + " in tab " + tab->getText().text());
      if (c.where & bits[i]) {
        ASSERT_EQ(lines(tab).size(), 1u);
        EXPECT_EQ(lastLine(tab), c.line);
        EXPECT_EQ(lastStyle(tab), c.style);
      } else {
        EXPECT_TRUE(lines(tab).empty()) << lastLine(tab);
      }
    }
  }
}

TEST(ChatEvents, NoticeInConversationAndBackground) {
  Fixture f;
  f.sock->sendEvent(IRC_NOTICE, "bob", "#chan", "note");
  EXPECT_EQ(lastLine(f.channel), "bob's NOTICE: note");
  EXPECT_EQ(lastStyle(f.channel), 2);
  EXPECT_EQ(lastLine(f.server), "bob's NOTICE: note");
  EXPECT_EQ(lastStyle(f.server), 3);
  EXPECT_TRUE(lines(f.query).empty());

  f.sock->sendEvent(IRC_NOTICE, "bob", "me", "psst");
  EXPECT_EQ(lastLine(f.query), "bob's NOTICE: psst");
  EXPECT_EQ(lastStyle(f.query), 2);
  EXPECT_EQ(lastStyle(f.channel), 3);  // current tab, not the conversation
  EXPECT_EQ(lastStyle(f.server), 3);
}

TEST(ChatEvents, IgnoredWordsHideTheLineButKeepTheEffects) {
  TabSettings s;
  s.commandsList = "me;ctcp;join;part;quit;notice;nick;";
  Fixture f(s);
  f.sock->sendEvent(IRC_JOIN, "dave", "#chan");
  f.sock->sendEvent(IRC_PART, "alice", "#chan");
  f.sock->sendEvent(IRC_QUIT, "Bob", "");
  f.sock->sendEvent(IRC_NICK, "carol", "caroline");
  f.sock->sendEvent(IRC_ACTION, "bob", "me", "waves");
  f.sock->sendEvent(IRC_CTCPREQUEST, "bob", "VERSION");
  f.sock->sendEvent(IRC_NOTICE, "bob", "#chan", "note");
  f.sock->sendEvent(IRC_SERVERNOTICE, "me", "hello");
  for (IrcTabItem* t : f.tabs()) EXPECT_TRUE(lines(t).empty()) << lastLine(t);
  EXPECT_EQ(userList(f.channel), "caroline dave me");
  EXPECT_EQ(labelColor(f.query), BLACK);  // an unwritten action sets no mark

  // "numeric" hides the names of a channel without a tab, and covers "me".
  s.commandsList = "numeric;";
  Fixture g(s);
  g.sock->sendEvent(IRC_NAMREPLY, "#other", "x y");
  g.sock->sendEvent(IRC_ACTION, "bob", "#chan", "waves");
  for (IrcTabItem* t : g.tabs()) EXPECT_TRUE(lines(t).empty()) << lastLine(t);
}

TEST(ChatEvents, MessageMarks) {
  Fixture f;
  f.win->tabbook->setCurrent(0);  // server tab current
  f.sock->sendEvent(IRC_PRIVMSG, "bob", "#chan", "plain");
  EXPECT_EQ(labelColor(f.channel), BLUE);
  f.sock->sendEvent(IRC_PRIVMSG, "bob", "#chan", "hey me");
  EXPECT_EQ(labelColor(f.channel), RED);
  f.sock->sendEvent(IRC_PRIVMSG, "bob", "#chan", "plain again");
  EXPECT_EQ(labelColor(f.channel), RED);  // red is never turned back to blue

  f.sock->sendEvent(IRC_ACTION, "bob", "me", "waves hello");
  EXPECT_EQ(labelColor(f.query), BLUE);
  f.sock->sendEvent(IRC_NOTICE, "bob", "me", "about me");
  EXPECT_EQ(labelColor(f.query), RED);

  // The current tab is never marked; server lines mark only the server tab.
  f.win->tabbook->setCurrent(1);
  setLabelColor(f.channel, BLACK);
  f.sock->sendEvent(IRC_PRIVMSG, "bob", "#chan", "hey me");
  EXPECT_EQ(labelColor(f.channel), BLACK);
  f.sock->sendEvent(IRC_SERVERREPLY, "reply");
  EXPECT_EQ(labelColor(f.server), BLUE);
  setLabelColor(f.server, RED);
  f.sock->sendEvent(IRC_MOTD, "motd");
  EXPECT_EQ(labelColor(f.server), RED);  // a red label stays red
}

TEST(ChatEvents, ServerLinesWithoutServerTabOption) {
  TabSettings s;
  s.ownServerWindow = FALSE;
  RecorderWindow* win = new RecorderWindow(app());
  IrcSocket* a = fakeirc::makeSocket(app(), win, "one.test", "me", true);
  IrcSocket* b = fakeirc::makeSocket(app(), win, "two.test", "me", true);
  IrcTabItem* a1 = win->addTab(a, "#a1", IrcTabItem::CHANNEL, s);
  IrcTabItem* a2 = win->addTab(a, "#a2", IrcTabItem::CHANNEL, s);
  IrcTabItem* b1 = win->addTab(b, "#b1", IrcTabItem::CHANNEL, s);
  win->showAndSettle();
  win->tabbook->setCurrent(2);  // #b1 of two.test

  a->sendEvent(IRC_SERVERREPLY, "from one");
  EXPECT_EQ(lastLine(a1), "from one");
  EXPECT_EQ(lastLine(a2), "from one");
  EXPECT_EQ(labelColor(a1), BLACK);  // no mark without a server tab of its own
  b->sendEvent(IRC_SERVERREPLY, "from two");
  EXPECT_EQ(lastLine(b1), "from two");
  EXPECT_EQ(lastLine(a1), "from one");

  win->tabbook->setCurrent(0);
  a->sendEvent(IRC_UNKNOWN, "FOO", "x");
  EXPECT_EQ(lastLine(a1), "Unhandled command 'FOO' params: x");
  EXPECT_EQ(lastLine(a2), "from one");
  delete win;
  delete a;
  delete b;
}

TEST(ChatEvents, UnmarkedLabelColourFollowsTheToolkitForeground) {
  FXColor saved = app()->getForeColor();
  app()->setForeColor(FXRGB(255, 255, 255));
  {
    // A colour theme with white text, in effect for the whole run.
    Fixture f;
    ASSERT_EQ(labelColor(f.server), FXRGB(255, 255, 255));
    f.sock->sendEvent(IRC_SERVERREPLY, "reply");
    EXPECT_EQ(labelColor(f.server), BLUE);
    setLabelColor(f.server, BLACK);  // reset by the main window
    f.sock->sendEvent(IRC_SERVERREPLY, "reply");
    EXPECT_EQ(labelColor(f.server), BLUE);
  }
  app()->setForeColor(saved);
}

TEST(ChatEvents, StaleCurrentTabAfterOwnKick) {
  // The main window deletes the current, last tab inside the dispatch; the
  // tab book keeps the old index until its next layout.
  Fixture f;
  f.win->removeTab(f.query);
  f.query = NULL;
  f.win->tabbook->setCurrent(1);
  f.win->removeTab(f.channel);
  f.channel = NULL;
  ASSERT_EQ(f.win->tabbook->getCurrent(), 1);
  ASSERT_EQ(f.win->tabbook->numChildren(), 2);
  EXPECT_FALSE(f.server->isCurrent());
  EXPECT_FALSE(f.server->isOtherServerCurrent());
  f.sock->sendEvent(IRC_KICK, "op", "me", "#chan", "out");
  f.sock->sendEvent(IRC_SERVERREPLY, "more");
  f.sock->sendEvent(IRC_PRIVMSG, "bob", "#chan", "late");
  f.sock->sendEvent(IRC_ENDMOTD);
  EXPECT_EQ(lines(f.server),
            (std::vector<std::string>{"you was kicked from: #chan (out)", "more"}));
  EXPECT_EQ(labelColor(f.server), BLUE);

  f.win->tabbook->setCurrent(-1);
  EXPECT_FALSE(f.server->isCurrent());
  f.sock->sendEvent(IRC_CONNECT, "Connected to irc.test");
  EXPECT_EQ(lastLine(f.server), "Connected to irc.test");
}

TEST(ChatEvents, TopicsAndTopicProtection) {
  Fixture f;
  f.sock->sendEvent(IRC_TOPIC, "alice", "#chan", "\002bold\002 topic");
  EXPECT_STREQ(f.channel->topic.text(), "\002bold\002 topic");
  EXPECT_STREQ(f.channel->topicline->getText().text(), "\002bold\002 topic");
  f.sock->sendEvent(IRC_NOTOPIC, "#chan", "\00304No\017 topic");
  EXPECT_STREQ(f.channel->topic.text(), "No topic");
  f.sock->sendEvent(IRC_CURRENTTOPIC, "#chan", "Topic for #chan : the \002real\002 topic");
  EXPECT_STREQ(f.channel->topic.text(), "the real topic");
  EXPECT_STREQ(f.channel->topicline->getText().text(), "the real topic");

  EXPECT_TRUE(f.channel->editableTopic);
  f.sock->sendEvent(IRC_CHANNELMODEIS, "#chan", "+n");
  EXPECT_TRUE(f.channel->editableTopic);
  f.sock->sendEvent(IRC_CHANNELMODEIS, "#chan", "+nt");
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
      {"+nt", "", "alice Bob carol me", 2, false},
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
    f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", c.modes, c.args);
    EXPECT_EQ(userList(f.channel), c.users);
    EXPECT_EQ(lines(f.channel).size(), (size_t)c.modeLines);
    if (c.modeLines) {
      EXPECT_EQ(lastLine(f.channel), std::string("alice set Mode: ") + c.modes + " " + c.args);
    }
    EXPECT_EQ(f.channel->iamOp != FALSE, c.iamOp);
  }

  Fixture f;
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "+ko", "key Bob");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircOpIcon);
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "+a-o+h", "Bob Bob carol");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircNormalIcon);
  EXPECT_EQ(iconOf(f.channel, "carol"), ircHalfopIcon);
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "+a", "Bob");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircAdminIcon);
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "+t", "");
  EXPECT_FALSE(f.channel->editableTopic);
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "-t", "");
  EXPECT_TRUE(f.channel->editableTopic);
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "+o", "me");
  EXPECT_TRUE(f.channel->iamOp);
  f.sock->sendEvent(IRC_CHMODE, "alice", "#chan", "-o", "me");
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
    RecorderWindow* win = new RecorderWindow(app());
    IrcSocket* sock = fakeirc::makeSocket(app(), win, "irc.test", "me", true);
    IrcTabItem* tab = win->addTab(sock, "#c", IrcTabItem::CHANNEL);
    win->showAndSettle();
    deliver(tab, IRC_NAMREPLY, "#C", c.names);
    EXPECT_EQ(userList(tab), c.users);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(tab->users->getItemIcon(i), *c.icons[i]) << i;
    EXPECT_EQ(tab->numberUsers, c.count);
    EXPECT_EQ(tab->iamOp != FALSE, c.iamOp);
    EXPECT_TRUE(lines(tab).empty());
    delete win;
    delete sock;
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
  t->renameUser("alice", "Zara");  // an operator comes back as a normal user
  EXPECT_EQ(userList(t), "Bob carol me Zara");
  EXPECT_EQ(iconOf(t, "Zara"), ircNormalIcon);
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
  RecorderWindow* win = new RecorderWindow(app());
  IrcSocket* sock = fakeirc::makeSocket(app(), win, "irc.test", "me", true);
  IrcTabItem* merged = win->addTab(sock, "#big", IrcTabItem::CHANNEL);
  IrcTabItem* single = win->addTab(sock, "#ref", IrcTabItem::CHANNEL);
  win->showAndSettle();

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
    deliver(merged, IRC_NAMREPLY, "#big", replies[r].c_str());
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
  delete win;
  delete sock;
}

TEST(ChatUsers, NickChangeRenamesQueryTab) {
  Fixture f;
  f.sock->sendEvent(IRC_NICK, "Bob", "robert");  // the query tab is "bob"
  EXPECT_STREQ(f.query->getText().text(), "robert");
  EXPECT_EQ(userList(f.channel), "alice carol me robert");
  f.sock->sendEvent(IRC_NICK, "robert", "me");
  EXPECT_EQ(lastLine(f.channel), "you changes nick to me");
}

TEST(ChatAway, EndOfNamesStartsTheCheck) {
  Fixture f;
  f.sock->sendEvent(IRC_ENDOFNAMES, "#chan");
  EXPECT_EQ(fakeirc::sentLines(f.sock), (std::vector<std::string>{"WHO #chan"}));
  EXPECT_EQ(fakeirc::silentRequests(f.sock), (std::vector<std::string>{"who #chan"}));
  EXPECT_TRUE(f.channel->checkAway);
  EXPECT_TRUE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));
  EXPECT_FALSE(app()->hasTimeout(f.server, IrcTabItem::ID_AWAYTIMER));

  // Driving the timer: a silent WHO again, re-armed for 180000 ms.
  fakeirc::clearSent(f.sock);
  app()->removeTimeout(f.channel, IrcTabItem::ID_AWAYTIMER);
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_EQ(fakeirc::sentLines(f.sock), (std::vector<std::string>{"WHO #chan"}));
  EXPECT_EQ(fakeirc::silentRequests(f.sock).size(), 2u);
  ASSERT_TRUE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));
  FXuint left = app()->remainingTimeout(f.channel, IrcTabItem::ID_AWAYTIMER);
  EXPECT_GT(left, 179000u);
  EXPECT_LE(left, 180000u);

  // Disconnected: only re-arms.
  f.sock->disconnect();
  fakeirc::clearSent(f.sock);
  app()->removeTimeout(f.channel, IrcTabItem::ID_AWAYTIMER);
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_TRUE(fakeirc::sentLines(f.sock).empty());
  EXPECT_EQ(fakeirc::silentRequests(f.sock).size(), 2u);
  EXPECT_TRUE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));
}

TEST(ChatAway, LargeChannelGetsOneWhoButNoTimer) {
  TabSettings s;
  s.maxAway = 4;  // the fixture's channel has four users
  Fixture f(s);
  f.sock->sendEvent(IRC_ENDOFNAMES, "#chan");
  EXPECT_EQ(fakeirc::sentLines(f.sock), (std::vector<std::string>{"WHO #chan"}));
  EXPECT_FALSE(f.channel->checkAway);
  EXPECT_FALSE(app()->hasTimeout(f.channel, IrcTabItem::ID_AWAYTIMER));

  // A timeout still starts the check once the channel has become smaller.
  f.sock->sendEvent(IRC_PART, "alice", "#chan");
  fakeirc::clearSent(f.sock);
  f.channel->handle(app(), FXSEL(SEL_TIMEOUT, IrcTabItem::ID_AWAYTIMER), NULL);
  EXPECT_TRUE(f.channel->checkAway);
  EXPECT_EQ(fakeirc::sentLines(f.sock), (std::vector<std::string>{"WHO #chan"}));
}

TEST(ChatAway, AwayIconsFollowTheNickTable) {
  Fixture f;
  f.sock->sendEvent(IRC_ENDOFNAMES, "#chan");
  f.sock->addNick("Bob", "u", "", "h", TRUE);
  f.sock->addNick("alice", "u", "", "h", TRUE);
  f.sock->addNick("carol", "u", "", "h", FALSE);
  f.sock->sendEvent(IRC_ENDOFWHO, "#chan");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircAwayNormalIcon);
  EXPECT_EQ(iconOf(f.channel, "alice"), ircAwayOpIcon);
  EXPECT_EQ(iconOf(f.channel, "carol"), ircVoiceIcon);
  EXPECT_EQ(iconOf(f.channel, "me"), ircNormalIcon);

  f.sock->addNick("Bob", "u", "", "h", FALSE);
  f.sock->sendEvent(IRC_ENDOFWHO, "#other");  // another channel: nothing changes
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircAwayNormalIcon);
  f.sock->sendEvent(IRC_ENDOFWHO, "#chan");
  EXPECT_EQ(iconOf(f.channel, "Bob"), ircNormalIcon);
  EXPECT_EQ(iconOf(f.channel, "alice"), ircAwayOpIcon);

  // Without a running check every away icon goes back to its plain one.
  f.channel->checkAway = FALSE;
  f.sock->sendEvent(IRC_ENDOFWHO, "#chan");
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
    EXPECT_EQ(fakeirc::sentLines(f.sock), c.sent);
    if (*c.shown) {
      EXPECT_EQ(lastLine(tab), c.shown);
      EXPECT_EQ(lastStyle(tab), c.style);
    } else {
      EXPECT_TRUE(lines(tab).empty()) << lastLine(tab);
    }
    EXPECT_STREQ(tab->commandline->getText().text(), "");
    EXPECT_TRUE(f.win->connectRequests.empty());
    EXPECT_TRUE(f.win->disconnectRequests.empty());
  }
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
  EXPECT_TRUE(g.win->connectRequests.empty());
  const char* others[] = {"", "hello", "/join #a", "/quit"};
  for (const char* line : others) {
    SCOPED_TRACE(line);
    size_t before = g.win->connectRequests.size();
    enter(g.channel, line);
    EXPECT_EQ(lastLine(g.channel), "You aren't connected");
    EXPECT_EQ(lastStyle(g.channel), 4);
    ASSERT_EQ(g.win->connectRequests.size(), before + 1);
    EXPECT_EQ(g.win->connectRequests.back(), g.channel);
    EXPECT_STREQ(g.channel->commandline->getText().text(), "");
  }
  EXPECT_TRUE(fakeirc::sentLines(g.sock).empty());
  // A pasted block asks for the connect dialog once.
  size_t before = g.win->connectRequests.size();
  enter(g.query, "a\nb\nc");
  EXPECT_EQ(g.win->connectRequests.size(), before + 1);
  EXPECT_EQ(lines(g.query).size(), 1u);
}

TEST(ChatCommands, QuitIsTheLastAction) {
  Fixture f;
  enter(f.channel, "/quit bye all\n/join #late");
  EXPECT_EQ(fakeirc::sentLines(f.sock), (std::vector<std::string>{"QUIT :bye all"}));
  ASSERT_EQ(f.win->disconnectRequests.size(), 1u);
  EXPECT_EQ(f.win->disconnectRequests[0], f.channel);
  EXPECT_FALSE(f.sock->getConnected());

  Fixture g;
  enter(g.server, "/quit");
  EXPECT_EQ(fakeirc::sentLines(g.sock), (std::vector<std::string>{"QUIT"}));
  EXPECT_EQ(g.win->disconnectRequests.size(), 1u);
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

TEST(ChatCommands, Helpers) {
  Fixture f;
  IrcTabItem* t = f.channel;
  EXPECT_STREQ(t->getParam("a b c", 2, FALSE).text(), "b");
  EXPECT_STREQ(t->getParam("a b c", 2, TRUE).text(), "b c");
  EXPECT_STREQ(t->getParam("a b c", 5, FALSE).text(), "c");
  EXPECT_STREQ(t->getParam("a  b", 2, FALSE).text(), "");
  EXPECT_STREQ(t->getParam("x,y", 2, FALSE, ',').text(), "y");
  EXPECT_STREQ(t->createModes('+', 'o', "a b").text(), "+oo a b ");
  EXPECT_TRUE(t->isChannel("&local"));
  EXPECT_FALSE(t->isChannel("local"));
}

}  // namespace
