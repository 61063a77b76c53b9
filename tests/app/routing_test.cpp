// The main window's event routing and tab management, driven by its
// messages, accelerators and injected connection events.
#include <gtest/gtest.h>

#include <fx.h>
#include <fxkeys.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/vomel.h"
#include "dialogs/ConfigDialog.h"
#include "irc/IrcSocket.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

const FXColor BLACK = FXRGB(0, 0, 0);
const FXColor RED = FXRGB(255, 0, 0);
const FXColor BLUE = FXRGB(0, 0, 255);

// Reaches the window's private parts.
struct vomelProbe {
  static FXMenuCommand* disconnectEntry(vomel* w) { return w->disconnectEntry; }
  static FXMenuCommand* closeTabEntry(vomel* w) { return w->closeTabEntry; }
  static FXMenuCommand* clearEntry(vomel* w) { return w->clearEntry; }
  static FXMenuCommand* clearAllEntry(vomel* w) { return w->clearAllEntry; }
  static void addServer(vomel* w, IrcSocket* s) { w->servers.insert(0, s); }
  static FXbool& ownServerWindow(vomel* w) { return w->ownServerWindow; }
};

// Runs a function from the event loop of the preferences dialog.
class PrefsLater : public FXObject {
  FXDECLARE(PrefsLater)
public:
  enum { ID_RUN = 1 };
  std::function<void()> fn;
  long onRun(FXObject*, FXSelector, void*) {
    if (fn) fn();
    return 1;
  }
};
FXDEFMAP(PrefsLater) PrefsLaterMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, PrefsLater::ID_RUN, PrefsLater::onRun)};
FXIMPLEMENT(PrefsLater, FXObject, PrefsLaterMap, ARRAYNUMBER(PrefsLaterMap))

// The dialog's edited values, through member pointers its subclass may form.
struct ConfigMembers : ConfigDialog {
  static IrcColor& colorsOf(ConfigDialog* d) { return d->*(&ConfigMembers::colors); }
  static FXString& commandsListOf(ConfigDialog* d) { return d->*(&ConfigMembers::commandsList); }
  static FXArray<IgnoreUser>& usersIgnoreOf(ConfigDialog* d) {
    return d->*(&ConfigMembers::usersIgnore);
  }
  static FXbool& sameCmdOf(ConfigDialog* d) { return d->*(&ConfigMembers::sameCmd); }
  static FXbool& sameListOf(ConfigDialog* d) { return d->*(&ConfigMembers::sameList); }
  static FXbool& loggingOf(ConfigDialog* d) { return d->*(&ConfigMembers::logging); }
  static FXTextField*& logPathTextOf(ConfigDialog* d) { return d->*(&ConfigMembers::logPathText); }
  static FXFont*& ircFontOf(ConfigDialog* d) { return d->*(&ConfigMembers::ircFont); }
};

namespace {

// Sets the label colour, the way the tabs mark unread text.
void mark(IrcTabItem* tab, FXColor color) {
  tab->FXLabel::setTextColor(color);
}

FXApp* theApp() {
  return vomeltest::displayApp();
}

class Routing : public ::testing::Test {
protected:
  FXApp* app;
  vomel* win;
  std::vector<IrcSocket*> extra;

  void SetUp() override {
    app = theApp();
    makeAllIcons(app);
    win = new vomel(app);
    win->create();
    settle();
  }

  void TearDown() override {
    std::vector<IrcSocket*> all;
    for (FXint i = 0; i < win->getServers().no(); i++) all.push_back(win->getServers()[i]);
    for (IrcSocket* s : all) {
      if (s->getConnected()) s->disconnect();
    }
    delete win;
    for (IrcSocket* s : all) delete s;
    settle();
  }

  void settle() {
    app->flush();
    app->runWhileEvents();
  }

  FXTabBook* book() { return win->getTabBook(); }
  FXint tabs() { return book()->numChildren() / 2; }
  IrcTabItem* tab(FXint n) { return static_cast<IrcTabItem*>(book()->childAtIndex(2 * n)); }
  IrcTabItem* current() { return tab(book()->getCurrent()); }
  IrcSocket* first() { return win->getServers()[win->getServers().no() - 1]; }

  // Labels of all tabs, "|"-joined, the current one in brackets.
  std::string layout() {
    std::string s;
    for (FXint i = 0; i < tabs(); i++) {
      if (i) s += "|";
      std::string label = tab(i)->getText().text();
      if (i == book()->getCurrent()) label = "[" + label + "]";
      s += label;
    }
    return s;
  }

  // A second connection, not connected, with its server tab.
  IrcSocket* newServer(const char* host) {
    IrcSocket* s = new IrcSocket(app, win, 0, "UTF-8", "");
    s->setServerName(host);
    s->setNickName("me");
    vomelProbe::addServer(win, s);
    win->addTab(s, host, IrcTabItem::SERVER);
    win->sortTabs();
    return s;
  }

  // The first connection, named host, not connected.
  IrcSocket* named(const char* host) {
    IrcSocket* s = first();
    s->setServerName(host);
    s->setNickName("me");
    tab(0)->setType(IrcTabItem::SERVER, host);
    return s;
  }

  // The first connection, connected to peer.
  IrcSocket* connected(vomeltest::ScriptedPeer& peer) {
    IrcSocket* s = first();
    s->setServerName("127.0.0.1");
    s->setServerPort(peer.port());
    s->setNickName("me");
    tab(0)->setType(IrcTabItem::SERVER, "127.0.0.1");
    EXPECT_EQ(1, s->connectServer());
    EXPECT_TRUE(peer.acceptClient());
    peer.takeReceived();
    return s;
  }

  void key(FXuint code, FXuint state) {
    FXEvent ev;
    ev.type = SEL_KEYPRESS;
    ev.code = code;
    ev.state = state;
    ev.text = "";
    FXAccelTable* table = win->getAccelTable();
    ASSERT_TRUE(table != NULL);
    table->handle(win, FXSEL(SEL_KEYPRESS, 0), &ev);
    settle();
  }

  void command(FXuint id) {
    win->handle(win, FXSEL(SEL_COMMAND, id), NULL);
    settle();
  }

  // The widget that gets the keys when the window is focused.
  FXWindow* focusLeaf() {
    FXWindow* w = win;
    while (w->getFocus()) w = w->getFocus();
    return w;
  }

  void setOwnServerWindow(FXbool on) { vomelProbe::ownServerWindow(win) = on; }
};

TEST_F(Routing, NewChannelAddsTabWhenServerTabOptionOn) {
  setOwnServerWindow(TRUE);
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#two");
  s->sendEvent(IRC_NEWCHANNEL, "#one");
  EXPECT_EQ("[alpha]|#one|#two", layout());
  EXPECT_EQ(IrcTabItem::SERVER, tab(0)->getType());
  EXPECT_EQ(IrcTabItem::CHANNEL, tab(1)->getType());
  EXPECT_EQ(0, win->getServerTab(s));
}

TEST_F(Routing, FirstChannelTakesServerTabWhenOptionOff) {
  setOwnServerWindow(FALSE);
  IrcSocket* s = named("alpha");
  IrcTabItem* serverTab = tab(0);
  s->sendEvent(IRC_NEWCHANNEL, "#two");
  EXPECT_EQ("[#two]", layout());
  EXPECT_EQ(serverTab, tab(0));
  EXPECT_EQ(IrcTabItem::CHANNEL, tab(0)->getType());
  s->sendEvent(IRC_NEWCHANNEL, "#one");
  EXPECT_EQ("#one|[#two]", layout());
  EXPECT_EQ(-1, win->getServerTab(s));
}

TEST_F(Routing, AcceptedPreferencesReachEveryTabAndConnection) {
  setOwnServerWindow(TRUE);
  IrcSocket* z = named("zulu");
  IrcSocket* a = newServer("alpha");
  z->sendEvent(IRC_NEWCHANNEL, "#z");
  a->sendEvent(IRC_NEWCHANNEL, "#a");
  a->sendEvent(IRC_QUERY, "bob");
  ASSERT_EQ(5, tabs()) << layout();
  char tmpl[] = "/tmp/vomel-prefs-logs-XXXXXX";
  ASSERT_TRUE(mkdtemp(tmpl) != NULL);
  const FXString logs = tmpl;

  const IrcColor picked = {FXRGB(1, 2, 3),    FXRGB(4, 5, 6),    FXRGB(7, 8, 9),
                           FXRGB(10, 11, 12), FXRGB(13, 14, 15), FXRGB(16, 17, 18),
                           FXRGB(19, 20, 21)};
  for (FXbool same : {TRUE, FALSE}) {
    SCOPED_TRACE(same ? "same fonts" : "own fonts");
    std::vector<FXFont*> cmdFonts, listFonts;
    for (FXint i = 0; i < tabs(); i++) {
      cmdFonts.push_back(tab(i)->commandline->getFont());
      listFonts.push_back(tab(i)->users->getFont());
    }
    bool found = false;
    PrefsLater later;
    later.fn = [&]() {
      ConfigDialog* d = dynamic_cast<ConfigDialog*>(app->getModalWindow());
      if (!d) {
        app->stopModal();
        return;
      }
      found = true;
      ConfigMembers::colorsOf(d) = picked;
      ConfigMembers::commandsListOf(d) = same ? "join;part;" : "quit;";
      ConfigMembers::usersIgnoreOf(d).append(IgnoreUser(same ? "troll" : "spammer", "all", "all"));
      ConfigMembers::sameCmdOf(d) = same;
      ConfigMembers::sameListOf(d) = same;
      ConfigMembers::loggingOf(d) = same;
      ConfigMembers::logPathTextOf(d)->setText(logs);
      FXFont*& font = ConfigMembers::ircFontOf(d);
      delete font;
      font = new FXFont(app, same ? "helvetica,140,bold" : "helvetica,100");
      font->create();
      d->handle(d, FXSEL(SEL_COMMAND, ConfigDialog::ID_CLOSEBUTTON), NULL);
    };
    app->addTimeout(&later, PrefsLater::ID_RUN, 100);
    command(vomel::ID_OPTIONS);
    ASSERT_TRUE(found);
    for (FXint i = 0; i < tabs(); i++) {
      IrcTabItem* t = tab(i);
      SCOPED_TRACE(t->getText().text());
      EXPECT_EQ(t->colors.text, picked.text);
      EXPECT_EQ(t->colors.back, picked.back);
      EXPECT_EQ(t->colors.user, picked.user);
      EXPECT_EQ(t->colors.action, picked.action);
      EXPECT_EQ(t->colors.notice, picked.notice);
      EXPECT_EQ(t->colors.error, picked.error);
      EXPECT_EQ(t->colors.hilight, picked.hilight);
      EXPECT_EQ(t->text->getBackColor(), picked.back);
      EXPECT_EQ(t->commandsList, same ? "join;part;" : "quit;");
      EXPECT_EQ(t->sameCmd, same);
      EXPECT_EQ(t->sameList, same);
      EXPECT_EQ(t->logging, same);
      EXPECT_EQ(t->logPath, logs);
      FXFont* font = t->text->getFont();
      EXPECT_EQ(font->getSize(), same ? 140u : 100u);
      // The command line and the user list take the new font only with their option.
      EXPECT_EQ(t->commandline->getFont(), same ? font : cmdFonts[i]);
      EXPECT_EQ(t->users->getFont(), same ? font : listFonts[i]);
    }
    for (IrcSocket* s : {z, a}) {
      EXPECT_TRUE(s->isUserIgnored("troll", "#a"));
      EXPECT_EQ(s->isUserIgnored("spammer", "#z"), !same);
    }
  }
  FXDir::remove(logs);
}

TEST_F(Routing, RepeatedJoinAddsSecondTab) {
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#dup");
  s->sendEvent(IRC_NEWCHANNEL, "#dup");
  EXPECT_EQ("[alpha]|#dup|#dup", layout());
}

TEST_F(Routing, QueryOpensOncePerConnection) {
  IrcSocket* a = named("alpha");
  IrcSocket* b = newServer("beta");
  a->sendEvent(IRC_QUERY, "Bob");
  a->sendEvent(IRC_QUERY, "bOB");
  b->sendEvent(IRC_QUERY, "bob");
  EXPECT_EQ("[alpha]|Bob|beta|bob", layout());
  EXPECT_EQ(IrcTabItem::QUERY, tab(1)->getType());
  EXPECT_TRUE(a->findTarget(tab(1)));
  EXPECT_TRUE(b->findTarget(tab(3)));
}

TEST_F(Routing, QueryBeforeChannelTakesServerTabWhenOptionOff) {
  setOwnServerWindow(FALSE);
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_QUERY, "bob");
  EXPECT_EQ("[bob]", layout());
  EXPECT_EQ(IrcTabItem::QUERY, tab(0)->getType());
  s->sendEvent(IRC_NEWCHANNEL, "#chan");
  EXPECT_EQ("#chan|[bob]", layout());
  EXPECT_EQ(-1, win->getServerTab(s));
}

TEST_F(Routing, NewTabIsNotSelectedAndSortKeepsCurrentTab) {
  IrcSocket* a = named("alpha");
  a->sendEvent(IRC_NEWCHANNEL, "#m");
  book()->setCurrent(1, TRUE);
  settle();
  // Tabs that sort in front of the current one do not take its place.
  a->sendEvent(IRC_NEWCHANNEL, "#a");
  a->sendEvent(IRC_NEWCHANNEL, "#b");
  EXPECT_EQ("alpha|#a|#b|[#m]", layout());
  newServer("aaa");
  EXPECT_EQ("aaa|alpha|#a|#b|[#m]", layout());
}

TEST_F(Routing, SortRestoresCommandLineFocusAndText) {
  IrcSocket* a = named("alpha");
  a->sendEvent(IRC_NEWCHANNEL, "#m");
  book()->setCurrent(1, TRUE);
  settle();
  IrcTabItem* typing = current();
  typing->commandline->setText("half a sentence");
  typing->commandline->setFocus();
  ASSERT_EQ(typing->commandline, focusLeaf());
  a->sendEvent(IRC_NEWCHANNEL, "#a");  // sorts in front: reparents everything
  EXPECT_EQ("alpha|#a|[#m]", layout());
  EXPECT_EQ(typing->commandline, focusLeaf());
  a->sendEvent(IRC_QUERY, "zed");  // already in order: nothing moves
  EXPECT_EQ("alpha|#a|[#m]|zed", layout());
  EXPECT_EQ(typing->commandline, focusLeaf());
  EXPECT_STREQ("half a sentence", typing->commandline->getText().text());
}

TEST_F(Routing, TabOrderAcrossConnections) {
  IrcSocket* z = named("zulu");
  IrcSocket* a = newServer("Alpha");
  IrcSocket* ab = newServer("alphab");
  z->sendEvent(IRC_NEWCHANNEL, "#z");
  a->sendEvent(IRC_QUERY, "carol");
  a->sendEvent(IRC_NEWCHANNEL, "#B");
  a->sendEvent(IRC_NEWCHANNEL, "#a");
  a->sendEvent(IRC_QUERY, "Bob");
  ab->sendEvent(IRC_NEWCHANNEL, "#x");
  a->sendEvent(IRC_QUERY, "aaron");
  book()->setCurrent(0, FALSE);
  // No separator in the key: "AlphaBob" sorts after "alphab#x", "Alphaaron" before "alphab".
  EXPECT_EQ("[Alpha]|#a|#B|aaron|alphab|#x|Bob|carol|zulu|#z", layout());
}

TEST_F(Routing, TabsWithEqualKeysKeepTheirOrder) {
  // Two connections to one host: their server tabs have the same key.
  IrcSocket* one = named("h");
  IrcSocket* two = newServer("h");
  two->sendEvent(IRC_NEWCHANNEL, "#b");
  one->sendEvent(IRC_NEWCHANNEL, "#a");  // sorts in front of #b: everything is sorted again
  one->sendEvent(IRC_NEWCHANNEL, "#B");  // the same key as #b, added later
  ASSERT_EQ("[h]|h|#a|#b|#B", layout());
  EXPECT_EQ(one, win->findServer(tab(0)));
  EXPECT_EQ(two, win->findServer(tab(1)));
  EXPECT_EQ(two, win->findServer(tab(3)));
  EXPECT_EQ(one, win->findServer(tab(4)));
}

TEST_F(Routing, OwnPartAndKickCloseTheChannelTab) {
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#a");
  s->sendEvent(IRC_NEWCHANNEL, "#b");
  s->sendEvent(IRC_NEWCHANNEL, "#c");
  s->sendEvent(IRC_PART, "other", "#a");  // someone else
  s->sendEvent(IRC_PART, "me_", "#a");    // nick compared by its letters
  s->sendEvent(IRC_KICK, "op", "other", "#b");
  EXPECT_EQ("[alpha]|#a|#b|#c", layout());
  s->sendEvent(IRC_PART, "ME", "#A");  // nick and label without regard to case
  EXPECT_EQ("[alpha]|#b|#c", layout());
  s->sendEvent(IRC_NEWCHANNEL, "#d");
  s->sendEvent(IRC_KICK, "op", "Me", "#d");
  EXPECT_EQ("[alpha]|#b|#c", layout());
  s->sendEvent(IRC_KICK, "op", "me", "#C", "bye");
  EXPECT_EQ("[alpha]|#b", layout());
  s->sendEvent(IRC_KICK, "op", "me", "#gone", "bye");  // no such tab
  s->sendEvent(IRC_PART, "me", "#gone");
  EXPECT_EQ("[alpha]|#b", layout());
}

TEST_F(Routing, LastTabOfConnectedServerBecomesServerTab) {
  vomeltest::ScriptedPeer peer;
  setOwnServerWindow(FALSE);
  IrcSocket* s = connected(peer);
  s->sendEvent(IRC_NEWCHANNEL, "#only");
  EXPECT_EQ("[#only]", layout());
  s->sendEvent(IRC_PART, "me", "#only");
  EXPECT_EQ("[127.0.0.1]", layout());
  EXPECT_EQ(IrcTabItem::SERVER, tab(0)->getType());
  s->sendEvent(IRC_QUERY, "bob");
  // Kicked while the one tab is a query: it still becomes the server tab.
  s->sendEvent(IRC_KICK, "op", "me", "#elsewhere");
  EXPECT_EQ("[127.0.0.1]", layout());
}

TEST_F(Routing, LastTabOfDisconnectedServerCloses) {
  setOwnServerWindow(FALSE);
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#only");
  s->sendEvent(IRC_PART, "me", "#only");
  EXPECT_EQ(0, tabs());
  EXPECT_FALSE(vomelProbe::closeTabEntry(win)->isEnabled());
  EXPECT_FALSE(vomelProbe::clearEntry(win)->isEnabled());
  EXPECT_FALSE(vomelProbe::clearAllEntry(win)->isEnabled());
  // Tab commands without tabs do nothing.
  key(KEY_1, ALTMASK);
  key(KEY_Tab, CONTROLMASK);
  key(KEY_n, CONTROLMASK);
  command(vomel::ID_CLEAR);
  command(vomel::ID_CLEARALL);
  command(vomel::ID_CLOSETAB);
  EXPECT_EQ(0, tabs());
  // A first tab in an empty book is current at once.
  s->sendEvent(IRC_QUERY, "bob");
  EXPECT_EQ("[bob]", layout());
  EXPECT_TRUE(vomelProbe::closeTabEntry(win)->isEnabled());
}

TEST_F(Routing, CurrentIndexNeverPastLastTabAfterClose) {
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#a");
  s->sendEvent(IRC_NEWCHANNEL, "#b");
  book()->setCurrent(2, TRUE);
  settle();
  s->sendEvent(IRC_PART, "me", "#b");
  // Right after the close, before any layout.
  EXPECT_EQ(1, book()->getCurrent());
  ASSERT_TRUE(current() != NULL);
  EXPECT_STREQ("#a", current()->getText().text());
  command(vomel::ID_CLEAR);  // reaches a real tab
  command(vomel::ID_CLOSETAB);
  EXPECT_EQ("[alpha]", layout());
}

TEST_F(Routing, CloseTabCommands) {
  vomeltest::ScriptedPeer peer;
  IrcSocket* s = connected(peer);
  IrcSocket* other = newServer("zzz");
  other->sendEvent(IRC_NEWCHANNEL, "#keep");
  s->sendEvent(IRC_NEWCHANNEL, "#chan");
  s->sendEvent(IRC_QUERY, "bob");
  ASSERT_EQ("[127.0.0.1]|#chan|bob|zzz|#keep", layout());
  EXPECT_EQ("MODE #chan\r\n", peer.takeReceived());

  book()->setCurrent(2, TRUE);
  key(KEY_w, CONTROLMASK);  // query: closed, nothing sent
  // The tab now at the closed one's place is current.
  EXPECT_EQ("127.0.0.1|#chan|[zzz]|#keep", layout());
  EXPECT_EQ("", peer.takeReceived(100));

  book()->setCurrent(1, TRUE);
  command(vomel::ID_CLOSETAB);  // channel: PART at once, tab gone
  EXPECT_EQ("PART #chan\r\n", peer.takeReceived());
  EXPECT_EQ("127.0.0.1|[zzz]|#keep", layout());
  s->sendEvent(IRC_PART, "me", "#chan");  // the echo changes nothing
  EXPECT_EQ("127.0.0.1|[zzz]|#keep", layout());

  book()->setCurrent(0, TRUE);
  command(vomel::ID_CLOSETAB);  // server tab: QUIT, all its tabs close
  EXPECT_EQ(0u, peer.takeReceived().find("QUIT"));
  EXPECT_FALSE(s->getConnected());
  EXPECT_EQ("[zzz]|#keep", layout());
  EXPECT_EQ(2, win->getServers().no());
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
}

TEST_F(Routing, ClosingOnlyTabOfConnectedServerKeepsIt) {
  vomeltest::ScriptedPeer peer;
  setOwnServerWindow(FALSE);
  IrcSocket* s = connected(peer);
  struct Case {
    IrcEventType event;
    const char* name;
    const char* sent;
  } cases[] = {
      {IRC_QUERY, "bob", ""},
      {IRC_NEWCHANNEL, "#solo", "PART #solo\r\n"},
  };
  for (const Case& c : cases) {
    s->sendEvent(c.event, c.name);
    EXPECT_EQ("[" + std::string(c.name) + "]", layout());
    peer.takeReceived(100);  // a channel asks for its modes
    command(vomel::ID_CLOSETAB);
    EXPECT_EQ("[127.0.0.1]", layout()) << c.name;
    EXPECT_EQ(IrcTabItem::SERVER, tab(0)->getType());
    EXPECT_EQ(c.sent, peer.takeReceived(100));
  }
}

TEST_F(Routing, SelectAndNextTabKeys) {
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#a");
  mark(tab(1), RED);
  key(KEY_3, ALTMASK);  // no third tab
  EXPECT_EQ("[alpha]|#a", layout());
  key(KEY_0, ALTMASK);
  EXPECT_EQ("[alpha]|#a", layout());
  key(KEY_2, ALTMASK);
  EXPECT_EQ("alpha|[#a]", layout());
  EXPECT_EQ(BLACK, tab(1)->getTextColor());
  // The chosen tab's command line takes the typing.
  EXPECT_EQ(tab(1)->commandline, tab(1)->commandline->getParent()->getFocus());
  mark(tab(0), BLUE);
  key(KEY_Tab, CONTROLMASK);  // wraps to the first and clears its mark
  EXPECT_EQ("[alpha]|#a", layout());
  EXPECT_EQ(BLACK, tab(0)->getTextColor());
  key(KEY_Tab, CONTROLMASK);
  EXPECT_EQ("alpha|[#a]", layout());
  // Choosing the tab that is current already clears its mark too.
  mark(tab(1), RED);
  key(KEY_2, ALTMASK);
  EXPECT_EQ(BLACK, tab(1)->getTextColor());
}

TEST_F(Routing, NextUnreadPrefersMarksAfterCurrent) {
  IrcSocket* s = named("alpha");
  const char* chans[] = {"#a", "#b", "#c", "#d"};
  for (const char* c : chans) s->sendEvent(IRC_NEWCHANNEL, c);
  book()->setCurrent(2, TRUE);  // #b
  settle();
  mark(tab(1), RED);
  mark(tab(4), BLUE);
  key(KEY_n, CONTROLMASK);
  EXPECT_EQ("alpha|#a|#b|#c|[#d]", layout());
  EXPECT_EQ(BLACK, tab(4)->getTextColor());
  EXPECT_EQ(RED, tab(1)->getTextColor());
  key(KEY_N, CONTROLMASK);  // only marks before: the nearest one
  EXPECT_EQ("alpha|[#a]|#b|#c|#d", layout());
  EXPECT_EQ(BLACK, tab(1)->getTextColor());
  key(KEY_n, CONTROLMASK);  // none left
  EXPECT_EQ("alpha|[#a]|#b|#c|#d", layout());
}

TEST_F(Routing, MarksSurviveCloseSortAndClear) {
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#b");
  s->sendEvent(IRC_NEWCHANNEL, "#c");
  book()->setCurrent(2, TRUE);
  settle();
  mark(tab(0), BLUE);
  mark(tab(1), RED);
  mark(tab(2), RED);  // current, marked: clear window keeps it
  command(vomel::ID_CLEAR);
  EXPECT_EQ(RED, tab(2)->getTextColor());
  s->sendEvent(IRC_NEWCHANNEL, "#a");  // sort moves #b and #c
  s->sendEvent(IRC_PART, "me", "#c");  // close makes #b current
  EXPECT_EQ("alpha|#a|[#b]", layout());
  EXPECT_EQ(BLUE, tab(0)->getTextColor());
  EXPECT_EQ(RED, tab(2)->getTextColor());
  mark(tab(1), BLUE);
  command(vomel::ID_CLEARALL);
  for (FXint i = 0; i < tabs(); i++) EXPECT_EQ(BLACK, tab(i)->getTextColor()) << i;
}

TEST_F(Routing, ServerLinesOpenTabsAndMarkThem) {
  IrcSocket* s = named("alpha");
  auto line = [s](const std::string& l) {
    std::string data = l + "\r\n";
    s->receiveBytes(data.c_str(), (FXint)data.size());
  };
  line(":me!u@host JOIN #b");
  line(":me!u@host JOIN :#a");
  EXPECT_EQ("[alpha]|#a|#b", layout());
  line(":bob!u@host PRIVMSG #a :just chatting");
  line(":bob!u@host PRIVMSG #b :hey me, look");
  line(":carol!u@host PRIVMSG me :psst");  // opens the query, which gets the text
  EXPECT_EQ("[alpha]|#a|#b|carol", layout());
  EXPECT_EQ(BLUE, tab(1)->getTextColor());
  EXPECT_EQ(RED, tab(2)->getTextColor());
  EXPECT_NE(BLACK, tab(3)->getTextColor());
  EXPECT_GT(tab(3)->text->getLength(), 0);
  key(KEY_n, CONTROLMASK);
  EXPECT_EQ("alpha|[#a]|#b|carol", layout());
  EXPECT_EQ(BLACK, tab(1)->getTextColor());
  line(":me!u@host PART #a :bye");  // #b moves up into the current place, keeping its mark
  EXPECT_EQ("alpha|[#b]|carol", layout());
  EXPECT_EQ(RED, tab(1)->getTextColor());
  line(":op!u@host KICK #b me :out");
  EXPECT_EQ("alpha|[carol]", layout());
}

TEST_F(Routing, ClearEmptiesCurrentTabOnly) {
  IrcSocket* s = named("alpha");
  s->sendEvent(IRC_NEWCHANNEL, "#a");
  tab(0)->appendIrcText("server line");
  tab(1)->appendIrcText("channel line");
  ASSERT_GT(tab(0)->text->getLength(), 0);
  ASSERT_GT(tab(1)->text->getLength(), 0);
  key(KEY_l, CONTROLMASK);
  EXPECT_EQ(0, tab(0)->text->getLength());
  EXPECT_GT(tab(1)->text->getLength(), 0);
  tab(0)->appendIrcText("again");
  key(KEY_L, CONTROLMASK | SHIFTMASK);
  EXPECT_EQ(0, tab(0)->text->getLength());
  EXPECT_EQ(0, tab(1)->text->getLength());
}

TEST_F(Routing, DisconnectEntryFollowsConnections) {
  vomeltest::ScriptedPeer peer;
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
  IrcSocket* s = connected(peer);
  s->sendEvent(IRC_SERVERREPLY, "hello");
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
  // The disconnect is announced while the connection still says connected.
  s->disconnect();
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
  // Ctrl-D on the greyed entry asks nothing and closes nothing.
  key(KEY_d, CONTROLMASK);
  EXPECT_EQ(1, tabs());
}

TEST_F(Routing, ServerDropDisablesDisconnect) {
  vomeltest::ScriptedPeer peer;
  IrcSocket* s = connected(peer);
  s->sendEvent(IRC_NEWCHANNEL, "#a");
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
  peer.closeClient();
  // A bounded wait for the reader to see the close.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (s->getConnected() && std::chrono::steady_clock::now() < end) {
    app->addTimeout(win, 9999, 10);  // wakes the blocking wait
    app->runOneEvent(TRUE);
  }
  app->removeTimeout(win, 9999);
  ASSERT_FALSE(s->getConnected());
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
  EXPECT_EQ("[127.0.0.1]|#a", layout());  // tabs stay
}

TEST_F(Routing, EventsOfUnknownConnectionChangeNothing) {
  named("alpha");
  IrcSocket stranger(app, win, 0, "UTF-8", "");
  stranger.setNickName("me");
  stranger.sendEvent(IRC_NEWCHANNEL, "#x");
  stranger.sendEvent(IRC_QUERY, "bob");
  EXPECT_EQ("[alpha]", layout());
}

// A message or action to the own nick in another letter case, with no
// query tab open yet: the query opens and shows it.
TEST_F(Routing, MessageToOwnNickInAnotherCaseOpensTheQuery) {
  IrcSocket* s = named("alpha");
  s->parseLine(":bob!u@h PRIVMSG ME :hi there");
  s->parseLine(":carl!u@h PRIVMSG Me :\001ACTION waves\001");
  ASSERT_EQ("[alpha]|bob|carl", layout());
  EXPECT_NE(std::string::npos, std::string(tab(1)->text->getText().text()).find("<bob> hi there"));
  EXPECT_NE(std::string::npos, std::string(tab(2)->text->getText().text()).find("carl waves"));
}

// A name with control bytes: the label shows blanks, the part finds the tab
// by its exact name.
TEST_F(Routing, ChannelWithControlBytesRoundTrips) {
  IrcSocket* s = named("alpha");
  s->parseLine(":me!u@h JOIN :#a");
  s->parseLine(":me!u@h JOIN :#a\tb");
  EXPECT_EQ("[alpha]|#a|#a b", layout());
  s->parseLine(":me!u@h PART #a\tb");
  EXPECT_EQ("[alpha]|#a", layout());
  s->parseLine(":me!u@h JOIN :#a\tb");
  s->parseLine(":op!u@h KICK #a\tb me");
  EXPECT_EQ("[alpha]|#a", layout());
}

TEST_F(Routing, AmpersandChannelRoundTrips) {
  IrcSocket* s = named("alpha");
  // The connection's own join of "&local" and of "#a&b".
  s->parseLine(":me!u@h JOIN :&local");
  EXPECT_EQ("[alpha]|&local", layout());
  s->parseLine(":me!u@h JOIN #a&b");
  EXPECT_EQ("[alpha]|#a&b|&local", layout());
  s->sendEvent(IRC_PART, "me", "#a&b");
  EXPECT_TRUE(win->tabExist(s, "&LOCAL"));
  s->sendEvent(IRC_PART, "me", "&local");
  EXPECT_EQ("[alpha]", layout());
}

}  // namespace

// The order after many new tabs, a rename, closes and tabs of a second
// connection whose server name the first one's is a prefix of: the same
// as putting each new tab at the end and stable-sorting all tabs by their
// keys, compared without regard to case.
TEST_F(Routing, ManyTabsKeepTheSortedOrder) {
  setOwnServerWindow(TRUE);
  IrcSocket* a = named("alpha");
  IrcSocket* b = newServer("alphab");
  struct Entry {
    IrcSocket* s;
    std::string label;
    bool serverTab;
  };
  std::vector<Entry> model = {{b, "alphab", true}, {a, "alpha", true}};
  auto key = [](const Entry& e) {
    std::string k = e.s->getServerName().text();
    return e.serverTab ? k : k + e.label;
  };
  auto resort = [&] {
    std::stable_sort(model.begin(), model.end(), [&](const Entry& x, const Entry& y) {
      return comparecase(key(x).c_str(), key(y).c_str()) < 0;
    });
  };
  auto expected = [&] {
    std::string s;
    for (const Entry& e : model) s += (s.empty() ? "" : "|") + e.label;
    return s;
  };
  auto labels = [&] {
    std::string s;
    for (FXint i = 0; i < tabs(); i++) s += (i ? "|" : "") + std::string(tab(i)->getText().text());
    return s;
  };
  resort();
  const char* names[] = {"Zed", "bob", "#B", "#a", "Bob2", "zed", "ed", "#dup", "#DUP", "al"};
  unsigned seed = 7;
  for (int i = 0; i < 150; i++) {
    seed = seed * 1103515245u + 12345u;
    IrcSocket* s = (seed >> 8) % 3 ? a : b;
    std::string name = names[(seed >> 12) % 10] + std::to_string((seed >> 16) % 7);
    if (name[0] == '#') {
      s->sendEvent(IRC_NEWCHANNEL, name.c_str());
    } else {
      bool exists = false;
      for (const Entry& e : model) {
        exists =
            exists || (e.s == s && !e.serverTab && comparecase(e.label.c_str(), name.c_str()) == 0);
      }
      s->sendEvent(IRC_QUERY, name.c_str());
      if (exists) continue;
    }
    model.push_back({s, name, false});
    resort();
    if (i % 50 == 49) {
      ASSERT_EQ(expected(), labels()) << "after " << i + 1 << " tabs";
    }
  }
  // A query partner's new nick moves that tab at the next sort.
  IrcTabItem* renamed = NULL;
  for (FXint i = 0; i < tabs() && !renamed; i++) {
    if (tab(i)->getType() == IrcTabItem::QUERY && a->findTarget(tab(i))) renamed = tab(i);
  }
  ASSERT_TRUE(renamed != NULL);
  std::string old = renamed->getText().text();
  a->sendEvent(IRC_NICK, old.c_str(), "aaa");
  for (Entry& e : model) {
    if (e.s == a && e.label == old) e.label = "aaa";
  }
  // The renamed tab answers to its new name only.
  const FXint before = tabs();
  a->sendEvent(IRC_QUERY, "AAA");
  EXPECT_EQ(before, tabs());
  a->sendEvent(IRC_QUERY, old.c_str());
  model.push_back({a, old, false});
  resort();
  // Closing channels keeps the order; a new tab after that still finds its place.
  a->sendEvent(IRC_PART, "me", "#a0");
  a->sendEvent(IRC_KICK, "op", "me", "#B1");
  for (const char* gone : {"#a0", "#B1"}) {
    for (size_t k = model.size(); k-- > 0;) {
      if (model[k].s == a && comparecase(model[k].label.c_str(), gone) == 0) {
        model.erase(model.begin() + (long)k);
        break;
      }
    }
  }
  a->sendEvent(IRC_QUERY, "mid");
  model.push_back({a, "mid", false});
  resort();
  EXPECT_EQ(expected(), labels());
}

// The display server's view of a tab's label: whether its window is mapped.
bool labelMapped(IrcTabItem* tab) {
  if (!tab->id()) return false;
  XWindowAttributes a;
  Display* d = static_cast<Display*>(tab->getApp()->getDisplay());
  return XGetWindowAttributes(d, tab->id(), &a) && a.map_state != IsUnmapped;
}

TEST_F(Routing, LabelsUnderOthersAreUnmappedAndTheTabBarLooksTheSame) {
  vomeltest::ScriptedPeer peer;
  setOwnServerWindow(TRUE);
  connected(peer);
  win->show(PLACEMENT_SCREEN);
  // Many more tabs than fit, with names of three widths.
  std::string burst;
  for (int i = 0; i < 60; i++) {
    const std::string name = i % 7 == 3 ? "#a-much-longer-channel" : i % 5 == 1 ? "#x" : "#c";
    burst += ":me!u@h JOIN :" + name + std::to_string(10 + i) + "\r\n";
  }
  burst += ":bob!u@h PRIVMSG me :hi\r\nPING :end\r\n";
  ASSERT_TRUE(peer.send(burst));
  ASSERT_TRUE(peer.waitFor("PONG :end", 5000, [&] { app->runOneEvent(false); }));
  vomeltest::settle(app);
  ASSERT_EQ(62, tabs());
  Display* d = static_cast<Display*>(app->getDisplay());

  // The tab bar as the display server shows it: the rows of the labels.
  auto tabBar = [&] {
    vomeltest::settle(app);
    FXint top = book()->getHeight(), bottom = 0;
    for (FXint i = 0; i < tabs(); i++) {
      top = FXMIN(top, tab(i)->getY());
      bottom = FXMAX(bottom, tab(i)->getY() + tab(i)->getHeight());
    }
    XImage* image =
        XGetImage(d, book()->id(), 0, top, book()->getWidth(), bottom - top, AllPlanes, ZPixmap);
    std::string pixels;
    if (!image) return pixels;
    for (int y = 0; y < image->height; y++) {
      for (int x = 0; x < image->width; x++) pixels += std::to_string(XGetPixel(image, x, y)) + ",";
    }
    XDestroyImage(image);
    return pixels;
  };
  // With the current tab at the start, in the middle and at the end: the
  // bar looks as it does with every label mapped, and few of the labels
  // under others are mapped.
  for (FXint chosen : {0, 31, 61}) {
    book()->setCurrent(chosen, TRUE);
    const std::string shown = tabBar();
    ASSERT_FALSE(shown.empty());
    std::vector<IrcTabItem*> unmapped;
    for (FXint i = 0; i < tabs(); i++) {
      if (!labelMapped(tab(i))) unmapped.push_back(tab(i));
    }
    EXPECT_GT(unmapped.size(), 40u) << "current " << chosen;
    EXPECT_TRUE(labelMapped(current()));
    for (IrcTabItem* t : unmapped) XMapWindow(d, t->id());
    EXPECT_TRUE(shown == tabBar()) << "current " << chosen;
    for (IrcTabItem* t : unmapped) XUnmapWindow(d, t->id());
  }

  // A page gets its widgets' windows when its tab is first chosen, and
  // typing goes to its command line.
  IrcTabItem* never = tab(45);
  EXPECT_EQ(0u, never->commandline->id());
  book()->setCurrent(45, TRUE);
  vomeltest::settle(app);
  EXPECT_NE(0u, never->commandline->id());
  EXPECT_TRUE(never->commandline->hasFocus());
  IrcTabItem* bob = tab(61);
  ASSERT_STREQ("bob", bob->getText().text());
  EXPECT_NE(std::string::npos, std::string(bob->text->getText().text()).find("<bob> hi"));
}
