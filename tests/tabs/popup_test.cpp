// The user pop-up menu of a channel tab with its operator actions, the kick
// and ban dialogs, Enter in the topic line and the lines about bans. The
// menu and the dialogs run their own modal loops: a timer set before the
// click looks at them and closes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fx.h>
#include <FXPNGImage.h>
#include <fxkeys.h>

#include "support/tabs/TabSession.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

FXApp* app() {
  return tabTestAppWithIcons();
}

// Runs a function on the window of the innermost modal loop once it is
// shown, then makes sure that loop ends.
class ModalDriver : public FXObject {
  FXDECLARE(ModalDriver)
public:
  enum { ID_TICK = 1 };
  explicit ModalDriver(std::function<void(FXWindow*)> f = nullptr) : fn(f) {}
  ~ModalDriver() { app()->removeTimeout(this, ID_TICK); }

  void arm() { app()->addTimeout(this, ID_TICK, 20); }

  long onTick(FXObject*, FXSelector, void*) {
    FXWindow* w = app()->getModalWindow();
    if (!w || !w->shown() || (want && !w->isMemberOf(want))) {
      if (++waits < 150) arm();
      return 1;
    }
    ran = true;
    settle(app());
    if (fn) fn(w);
    if (closeAfter && app()->getModalWindow() == w && w->shown()) close(w);
    return 1;
  }

  static void close(FXWindow* w) {
    if (w->isMemberOf(FXMETACLASS(FXPopup)))
      static_cast<FXPopup*>(w)->popdown();
    else
      w->handle(w, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
  }

  std::function<void(FXWindow*)> fn;
  int waits = 0;
  bool ran = false;
  bool closeAfter = true;          // FALSE: real input that follows closes it
  const FXMetaClass* want = NULL;  // waits for a modal window of this class
};

FXDEFMAP(ModalDriver) ModalDriverMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, ModalDriver::ID_TICK, ModalDriver::onTick),
};
FXIMPLEMENT(ModalDriver, FXObject, ModalDriverMap, ARRAYNUMBER(ModalDriverMap))

// An icon that tells when it is deleted.
class TrackedIcon : public FXIcon {
public:
  TrackedIcon(FXApp* a, bool* gone) : FXIcon(a, NULL, 0, 0, 1, 1), deleted(gone) {}
  ~TrackedIcon() { *deleted = true; }
  bool* deleted;
};

// Entries of a menu pane: a separator is "-", a cascade "> caption".
std::vector<std::string> entries(FXWindow* pane) {
  std::vector<std::string> out;
  for (FXWindow* c = pane->getFirst(); c; c = c->getNext()) {
    if (c->isMemberOf(FXMETACLASS(FXMenuSeparator)))
      out.push_back("-");
    else if (c->isMemberOf(FXMETACLASS(FXMenuCascade)))
      out.push_back(std::string("> ") + static_cast<FXMenuCaption*>(c)->getText().text());
    else if (c->isMemberOf(FXMETACLASS(FXMenuCaption)))
      out.push_back(static_cast<FXMenuCaption*>(c)->getText().text());
  }
  return out;
}

FXMenuCaption* entry(FXWindow* pane, const char* text) {
  for (FXWindow* c = pane->getFirst(); c; c = c->getNext())
    if (c->isMemberOf(FXMETACLASS(FXMenuCaption)) &&
        static_cast<FXMenuCaption*>(c)->getText() == text)
      return static_cast<FXMenuCaption*>(c);
  return NULL;
}

FXPopup* operatorPane(FXWindow* pane) {
  FXMenuCaption* c = entry(pane, "Operator actions");
  return c && c->isMemberOf(FXMETACLASS(FXMenuCascade)) ? static_cast<FXMenuCascade*>(c)->getMenu()
                                                        : NULL;
}

// Chooses a menu entry as its accelerator would.
void choose(FXWindow* pane, const char* text) {
  FXMenuCaption* c = entry(pane, text);
  ASSERT_TRUE(c != NULL) << text;
  FXEvent ev = FXEvent();
  ev.code = LEFTBUTTON;
  ev.win_x = c->getWidth() / 2;
  ev.win_y = c->getHeight() / 2;
  c->translateCoordinatesTo(ev.root_x, ev.root_y, c->getApp()->getRootWindow(), ev.win_x, ev.win_y);
  ev.type = SEL_ENTER;
  c->handle(c, FXSEL(SEL_ENTER, 0), &ev);
  ev.type = SEL_LEFTBUTTONPRESS;
  c->handle(c, FXSEL(SEL_LEFTBUTTONPRESS, 0), &ev);
  ev.type = SEL_LEFTBUTTONRELEASE;
  c->handle(c, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &ev);
}

// Text fields and labels of a dialog, in order.
void collect(FXWindow* w, std::vector<FXTextField*>& fields, std::vector<std::string>& labels) {
  for (FXWindow* c = w->getFirst(); c; c = c->getNext()) {
    if (c->isMemberOf(FXMETACLASS(FXTextField)))
      fields.push_back(static_cast<FXTextField*>(c));
    else if (c->isMemberOf(FXMETACLASS(FXButton)) || c->isMemberOf(FXMETACLASS(FXLabel)))
      labels.push_back(static_cast<FXLabel*>(c)->getText().text());
    collect(c, fields, labels);
  }
}

struct DialogSeen {
  std::string title;
  std::vector<std::string> labels;
  std::vector<std::string> initial;
};

// Fills a dialog's fields with `values` (when given) and presses OK or Cancel.
std::function<void(FXWindow*)> answerDialog(DialogSeen* seen, std::vector<std::string> values,
                                            bool ok) {
  return [seen, values, ok](FXWindow* w) {
    ASSERT_TRUE(w->isMemberOf(FXMETACLASS(FXDialogBox)));
    std::vector<FXTextField*> fields;
    seen->title = static_cast<FXDialogBox*>(w)->getTitle().text();
    collect(w, fields, seen->labels);
    for (size_t i = 0; i < fields.size(); i++) {
      seen->initial.push_back(fields[i]->getText().text());
      if (i < values.size()) fields[i]->setText(values[i].c_str());
    }
    w->handle(w, FXSEL(SEL_COMMAND, ok ? FXDialogBox::ID_ACCEPT : FXDialogBox::ID_CANCEL), NULL);
  };
}

// A test directory as working directory, with the flags the tab looks up in
// ./icons/flags: sizes tell them apart.
void makeFlags() {
  static bool done = false;
  if (done) return;
  done = true;
  FXString root = FXString(getenv("HOME")) + "/popup-cwd";
  FXDir::create(root);
  FXDir::create(root + "/icons");
  FXDir::create(root + "/icons/flags");
  FXDir::create(root + "/icons/flags/sub");
  struct Flag {
    const char* file;
    FXint w, h;
  } flags[] = {{"nl.png", 3, 2}, {"unknown.png", 5, 4}, {"gw.png", 4, 4}, {"sub/deep.png", 6, 6}};
  for (const Flag& f : flags) {
    std::vector<FXColor> pix(f.w * f.h, FXRGB(200, 10, 10));
    FXFileStream s;
    s.open(root + "/icons/flags/" + f.file, FXStreamSave);
    FX::fxsavePNG(s, pix.data(), f.w, f.h);
    s.close();
  }
  FXFile bad(root + "/icons/flags/xx.png", FXIO::Writing);
  bad.writeBlock("not a png", 9);
  bad.close();
  ASSERT_TRUE(FXSystem::setCurrentDirectory(root));
}

class PopupTest : public ::testing::Test {
protected:
  void SetUp() override {
    makeFlags();
    session = new TabSession();
    win = session->window;
    sock = session->socket;
    tab = session->addTab("#x", IrcTabItem::CHANNEL);
    win->showAndSettle();
    session->serverSays({":irc.test 353 me = #x :@me bob carol dave",
                         ":irc.test 311 me me m hm.example.se * :My Name",
                         ":irc.test 311 me bob b h1 * :Bob Real"});
    settle(app());
    EXPECT_TRUE(tab->iamOp);
    EXPECT_TRUE(chatLines(tab).empty());
    EXPECT_EQ(std::vector<std::string>{"MODE #x"}, sent());
    win->events.clear();
  }
  void TearDown() override {
    settle(app());
    delete session;
  }

  // What the client sent since the last call.
  std::vector<std::string> sent() { return session->sent(); }

  // The server's WHOIS reply on a user.
  void whois(const std::string& nick, const std::string& user, const std::string& host,
             const std::string& real) {
    session->serverSays(":irc.test 311 me " + nick + " " + user + " " + host + " * :" + real);
  }

  // Releases the right button over `nick` in the user list; `fn` sees the
  // menu. FALSE when no menu opened.
  bool rightClick(const char* nick, std::function<void(FXWindow*)> fn, bool moved = false) {
    FXList* list = tab->users;
    FXint index = list->findItem(nick, -1, SEARCH_EXACT | SEARCH_FORWARD);
    EXPECT_GE(index, 0) << nick;
    FXint y = -1;
    for (FXint yy = 0; yy < list->getHeight() && y < 0; yy++)
      if (list->getItemAt(5, yy) == index) y = yy;
    EXPECT_GE(y, 0);
    return releaseAt(5, y, fn, moved);
  }

  bool releaseAt(FXint x, FXint y, std::function<void(FXWindow*)> fn, bool moved = false) {
    FXEvent ev = FXEvent();
    ev.type = SEL_RIGHTBUTTONRELEASE;
    ev.code = RIGHTBUTTON;
    ev.win_x = x;
    ev.win_y = y;
    tab->users->translateCoordinatesTo(ev.root_x, ev.root_y, app()->getRootWindow(), x, y);
    ev.moved = moved;
    ModalDriver driver(fn);
    driver.arm();
    tab->users->handle(tab->users, FXSEL(SEL_RIGHTBUTTONRELEASE, 0), &ev);
    return driver.ran;
  }

  // The menu shown for `nick`.
  std::vector<std::string> menuOf(const char* nick, std::vector<std::string>* opEntries = NULL) {
    std::vector<std::string> seen;
    rightClick(nick, [&](FXWindow* w) {
      seen = entries(w);
      FXPopup* op = operatorPane(w);
      if (opEntries && op) *opEntries = entries(op);
    });
    return seen;
  }

  // Chooses `path` (an entry, or "Operator actions" then an entry) in the
  // menu of `nick`; `dialog` answers a dialog that opens.
  void act(const char* nick, const char* item, bool inOperatorPane,
           std::function<void(FXWindow*)> dialog = nullptr) {
    bool chosen = false;
    rightClick(nick, [&](FXWindow* w) {
      FXWindow* pane = w;
      if (inOperatorPane) {
        FXMenuCaption* cascade = entry(w, "Operator actions");
        ASSERT_TRUE(cascade != NULL);
        cascade->handle(cascade, FXSEL(SEL_COMMAND, FXWindow::ID_POST), NULL);
        pane = operatorPane(w);
        ASSERT_TRUE(pane != NULL && pane->shown());
      }
      ModalDriver answer(dialog);
      if (dialog) answer.arm();
      choose(pane, item);
      chosen = true;
      EXPECT_FALSE(w->shown()) << "the menu stayed open after " << item;
      if (dialog) {
        EXPECT_TRUE(answer.ran) << "no dialog for " << item;
      }
    });
    EXPECT_TRUE(chosen);
  }

  TabSession* session;
  RecorderWindow* win;
  IrcSocket* sock;
  IrcTabItem* tab;
};

TEST_F(PopupTest, EntriesDependOnNickAndOperatorStatus) {
  const std::vector<std::string> info = {"User: b@h1", "Realname: Bob Real"};
  const std::vector<std::string> plain = {"User: b@h1", "Realname: Bob Real", "-", "Query",
                                          "User information (WHOIS)"};
  std::vector<std::string> withOp = plain;
  withOp.push_back("> Operator actions");

  tab->iamOp = FALSE;
  EXPECT_EQ(plain, menuOf("bob"));
  EXPECT_EQ((std::vector<std::string>{"User: m@hm.example.se", "Realname: My Name"}), menuOf("me"));

  tab->iamOp = TRUE;
  std::vector<std::string> op;
  EXPECT_EQ(withOp, menuOf("bob", &op));
  EXPECT_EQ((std::vector<std::string>{"Give op", "Remove op", "-", "Give voice", "Remove voice",
                                      "-", "Kick", "-", "Ban", "KickBan"}),
            op);
  // Our own nick has only the two information lines, operator or not.
  EXPECT_EQ((std::vector<std::string>{"User: m@hm.example.se", "Realname: My Name"}), menuOf("me"));

  EXPECT_EQ("me", std::string(tab->nickOnRight.nick.text()));
  EXPECT_TRUE(sent().empty());
}

TEST_F(PopupTest, ReleaseAfterDragOrOnEmptySpaceOpensNothing) {
  menuOf("bob");
  FXIcon* flag = flagIcon;
  EXPECT_FALSE(rightClick("carol", nullptr, true));
  EXPECT_FALSE(releaseAt(5, tab->users->getHeight() - 2, nullptr));
  EXPECT_EQ(flag, flagIcon);
  EXPECT_EQ("bob", std::string(tab->nickOnRight.nick.text()));
}

TEST_F(PopupTest, FlagFromTheHostOnlyWhenPlain) {
  struct Case {
    const char* host;
    FXint w, h;  // of the flag shown
  } cases[] = {
      {"gw.example.nl", 3, 2},
      {"gw.example.NL", 3, 2},
      {"gw", 4, 4},
      {"gw.example.zz", 5, 4},
      {"10.1.2.3", 5, 4},
      {"a.sub/deep", 5, 4},
      {"", 5, 4},
      {"ab.xx", 1, 1},  // found but not an image: empty icon
  };
  for (const Case& c : cases) {
    whois("bob", "b", c.host, "Bob Real");
    FXIcon* shown = NULL;
    rightClick("bob", [&](FXWindow* w) {
      FXMenuCaption* user = static_cast<FXMenuCaption*>(w->getFirst());
      shown = user->getIcon();
    });
    ASSERT_TRUE(shown != NULL) << c.host;
    EXPECT_EQ(shown, flagIcon) << c.host;
    EXPECT_EQ(c.w, shown->getWidth()) << c.host;
    EXPECT_EQ(c.h, shown->getHeight()) << c.host;
  }
}

TEST_F(PopupTest, EachClickReplacesTheOneFlagIcon) {
  bool firstGone = false, secondGone = false;
  flagIcon = new TrackedIcon(app(), &firstGone);
  FXIcon* during = NULL;
  rightClick("bob", [&](FXWindow*) { during = flagIcon; });
  EXPECT_TRUE(firstGone);
  EXPECT_EQ(during, flagIcon);

  delete flagIcon;
  flagIcon = new TrackedIcon(app(), &secondGone);
  rightClick("me", nullptr);
  EXPECT_TRUE(secondGone);
  for (int i = 0; i < 5; i++) rightClick(i % 2 ? "bob" : "carol", nullptr);
  EXPECT_TRUE(flagIcon != NULL);
}

TEST_F(PopupTest, MenuTextsFromTheServerAreShownLiterally) {
  whois("bob", "b&c", "h1", "Tom & Jerry\tx");
  std::vector<std::string> seen = menuOf("bob");
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ("User: b&c@h1", seen[0]);
  EXPECT_EQ("Realname: Tom & Jerry x", seen[1]);
}

TEST_F(PopupTest, QueryReachesTheMainWindowAsFromTheConnection) {
  act("bob", "Query", false);
  ASSERT_EQ(1u, win->events.size());
  const RecordedEvent& e = win->events[0];
  EXPECT_EQ(IRC_QUERY, e.eventType);
  EXPECT_EQ(sock, e.socket);
  EXPECT_EQ(static_cast<FXObject*>(sock), e.sender);
  EXPECT_EQ("bob", e.param1);
  EXPECT_EQ("", e.param2 + e.param3 + e.param4);
  EXPECT_TRUE(sent().empty());
}

TEST_F(PopupTest, WhoisAndModeActionsSendTheirLines) {
  struct Case {
    const char* item;
    bool opPane;
    const char* line;
  } cases[] = {
      {"User information (WHOIS)", false, "WHOIS bob"},
      {"Give op", true, "MODE #x +o bob"},
      {"Remove op", true, "MODE #x -o bob"},
      {"Give voice", true, "MODE #x +v bob"},
      {"Remove voice", true, "MODE #x -v bob"},
  };
  for (const Case& c : cases) {
    sent();
    act("bob", c.item, c.opPane);
    EXPECT_EQ(std::vector<std::string>{c.line}, sent()) << c.item;
  }
  // The information lines do nothing.
  sent();
  act("bob", "Realname: Bob Real", false);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(win->events.empty());
}

TEST_F(PopupTest, KickAndBanDialogs) {
  DialogSeen kick, ban, kickban;
  act("bob", "Kick", true, answerDialog(&kick, {"flooding"}, true));
  EXPECT_EQ("Kick dialog", kick.title);
  EXPECT_EQ((std::vector<std::string>{"Kick reason:", "OK", "Cancel"}), kick.labels);
  EXPECT_EQ(std::vector<std::string>{""}, kick.initial);

  act("bob", "Ban", true, answerDialog(&ban, {}, true));
  EXPECT_EQ("Ban dialog", ban.title);
  EXPECT_EQ((std::vector<std::string>{"Banmask:", "OK", "Cancel"}), ban.labels);
  EXPECT_EQ(std::vector<std::string>{"bob!b@h1"}, ban.initial);

  act("bob", "KickBan", true, answerDialog(&kickban, {"bye", "*!*@h1"}, true));
  EXPECT_EQ("Kick/Ban dialog", kickban.title);
  EXPECT_EQ((std::vector<std::string>{"Kick reason:", "Banmask:", "OK", "Cancel"}), kickban.labels);
  EXPECT_EQ((std::vector<std::string>{"", "bob!b@h1"}), kickban.initial);

  EXPECT_EQ((std::vector<std::string>{"KICK #x bob :flooding", "MODE #x +b bob!b@h1",
                                      "KICK #x bob :bye", "MODE #x +b *!*@h1"}),
            sent());
}

TEST_F(PopupTest, DialogTextsAreTakenAsTyped) {
  DialogSeen a, b;
  act("bob", "Kick", true, answerDialog(&a, {""}, true));
  act("bob", "Ban", true, answerDialog(&b, {""}, true));
  EXPECT_EQ((std::vector<std::string>{"KICK #x bob :", "MODE #x +b "}), sent());
  // Pasted line breaks stay inside the one line sent, as blanks.
  DialogSeen c;
  act("bob", "KickBan", true, answerDialog(&c, {"two\r\nlines", "*!*@h1\nQUIT"}, true));
  EXPECT_EQ("KICK #x bob :two  lines\r\nMODE #x +b *!*@h1 QUIT\r\n", session->sentBytes());
}

TEST_F(PopupTest, CancelOrEscapeSendsNothing) {
  DialogSeen a, b;
  act("bob", "Kick", true, answerDialog(&a, {"reason"}, false));
  act("bob", "KickBan", true, answerDialog(&b, {"r", "m"}, false));
  act("bob", "Ban", true, [](FXWindow* w) {
    FXEvent ev = FXEvent();
    ev.type = SEL_KEYPRESS;
    ev.code = FX::KEY_Escape;
    w->handle(w, FXSEL(SEL_KEYPRESS, 0), &ev);
    EXPECT_FALSE(w->shown()) << "Escape left the dialog open";
  });
  EXPECT_TRUE(sent().empty());
}

// The main window deletes the tab when we are kicked or part while its
// menu or a dialog is open: the loop ends and nothing is sent.
TEST_F(PopupTest, TabDeletedWhileMenuOrDialogIsOpen) {
  IrcTabItem* second = win->addTab(sock, "#y", IrcTabItem::CHANNEL);
  second->addUser("bob");
  second->iamOp = TRUE;
  settle(app());
  sent();

  bool closed = false;
  rightClick("bob", [&](FXWindow* w) {
    FXMenuCaption* cascade = entry(w, "Operator actions");
    ASSERT_TRUE(cascade != NULL);
    cascade->handle(cascade, FXSEL(SEL_COMMAND, FXWindow::ID_POST), NULL);
    FXPopup* op = operatorPane(w);
    win->removeTab(tab);
    closed = !w->shown() && !op->shown();
  });
  tab = second;
  EXPECT_TRUE(closed);
  settle(app());

  bool dialogClosed = false;
  act("bob", "KickBan", true, [&](FXWindow* w) {
    win->removeTab(second);
    dialogClosed = !w->shown();
  });
  tab = NULL;
  EXPECT_TRUE(dialogClosed);
  settle(app());
  EXPECT_EQ(std::vector<std::string>{}, sent());
}

TEST_F(PopupTest, NickWithoutRecordActsOnTheClickedNick) {
  std::vector<std::string> seen = menuOf("carol");
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ("User: @", seen[0]);
  EXPECT_EQ("Query", seen[3]);
  EXPECT_EQ("carol", std::string(tab->nickOnRight.nick.text()));

  DialogSeen ban;
  act("carol", "User information (WHOIS)", false);
  act("carol", "Remove voice", true);
  act("carol", "Ban", true, answerDialog(&ban, {}, true));
  EXPECT_EQ(std::vector<std::string>{"carol!*@*"}, ban.initial);
  EXPECT_EQ((std::vector<std::string>{"WHOIS carol", "MODE #x -v carol", "MODE #x +b carol!*@*"}),
            sent());
}

TEST_F(PopupTest, EnterInTheTopicLine) {
  struct Case {
    FXbool editable, op;
    const char* typed;
    const char* line;   // "" when nothing is sent
    const char* after;  // the topic line afterwards
  } cases[] = {
      {TRUE, FALSE, "new topic", "TOPIC #x :new topic", "new topic"},
      {FALSE, TRUE, "by op", "TOPIC #x :by op", "by op"},
      {TRUE, FALSE, "", "TOPIC #x", ""},
      {FALSE, FALSE, "not allowed", "", "old topic"},
      {TRUE, FALSE, "pasted\ntwo lines", "TOPIC #x :pasted two lines", "pasted\ntwo lines"},
  };
  for (const Case& c : cases) {
    sent();
    tab->topic = "old topic";
    tab->editableTopic = c.editable;
    tab->iamOp = c.op;
    tab->topicline->setText(c.typed);
    FXEvent ev = FXEvent();
    ev.type = SEL_KEYPRESS;
    ev.code = FX::KEY_Return;
    tab->topicline->setFocus();
    tab->topicline->handle(tab->topicline, FXSEL(SEL_KEYPRESS, 0), &ev);
    std::vector<std::string> expect;
    if (*c.line) expect.push_back(c.line);
    EXPECT_EQ(expect, sent()) << c.typed;
    EXPECT_EQ(std::string(c.after), tab->topicline->getText().text()) << c.typed;
  }
}

TEST_F(PopupTest, BanLinesForListedUsers) {
  // Bans set and lifted by a channel operator, against the nick table the
  // WHOIS replies fill.
  whois("carol", "c", "h1", "Carol");
  whois("zoe", "z", "h1", "Zoe");  // not in the channel
  session->serverSays(":op!o@h MODE #x +b *!*@h1");
  std::vector<FXint> styles;
  EXPECT_EQ((std::vector<std::string>{"bob was banned by op", "carol was banned by op"}),
            chatLines(tab, &styles));
  EXPECT_EQ((std::vector<FXint>{IrcTabItem::USER_STYLE, IrcTabItem::USER_STYLE}), styles);

  tab->clearChat();
  session->serverSays(":op!o@h MODE #x -b *!*@h1");
  session->serverSays(":op!o@h MODE #x +b nobody!*@*");
  EXPECT_TRUE(chatLines(tab).empty());

  session->serverSays(":op!o@h MODE #x +b *!*@*");
  EXPECT_EQ((std::vector<std::string>{"You was banned by op", "bob was banned by op",
                                      "carol was banned by op"}),
            chatLines(tab));

  // Each part of the mask is matched as whole words anywhere in its field:
  // "h1" is a word of "gw.h1" and of "h1.example", not of "h12".
  tab->clearChat();
  whois("carol", "c", "gw.h1", "Carol");
  whois("dave", "d", "h12", "Dave");
  whois("bob", "b", "h1.example", "Bob Real");
  session->serverSays(":op!o@h MODE #x +b *!*@h1");
  EXPECT_EQ((std::vector<std::string>{"bob was banned by op", "carol was banned by op"}),
            chatLines(tab));
  tab->clearChat();
  session->serverSays(":op!o@h MODE #x +b b!*@*");  // "b" is not a word of "bob"
  EXPECT_TRUE(chatLines(tab).empty());
}

TEST_F(PopupTest, BanOnOurselvesShownEvenWhenBanLinesAreIgnored) {
  tab->setCommandsList("ban;part");
  session->serverSays(":chanop!o@h MODE #x +b *!*@*");
  EXPECT_EQ(std::vector<std::string>{"You was banned by chanop"}, chatLines(tab));
}

// Root position of the middle of a window.
void centre(FXWindow* w, FXint& x, FXint& y) {
  w->translateCoordinatesTo(x, y, w->getApp()->getRootWindow(), w->getWidth() / 2,
                            w->getHeight() / 2);
}

void xdotool(const std::string& args) {
  std::string cmd = "xdotool " + args;
  ASSERT_EQ(0, system(cmd.c_str())) << cmd;
}

// The whole way with the pointer: a right click on bob, the operator
// cascade opened by hovering, a click on KickBan, OK in the dialog.
TEST_F(PopupTest, PointerRightClickCascadeAndDialog) {
  if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  ModalDriver menu, item, click, dialog, watchdog;
  dialog.want = FXMETACLASS(FXDialogBox);
  // Closes whatever a failed step leaves open.
  app()->addTimeout(&watchdog, ModalDriver::ID_TICK, 5000);
  bool menusClosed = false;
  int hoverWaits = 0;
  dialog.fn = [&](FXWindow* w) {
    ASSERT_TRUE(w->isMemberOf(FXMETACLASS(FXDialogBox)));
    std::vector<FXTextField*> fields;
    std::vector<std::string> labels;
    collect(w, fields, labels);
    ASSERT_EQ(2u, fields.size());
    fields[0]->setText("bye");
    menusClosed = menu.ran && item.ran;
    for (FXWindow* r = app()->getRootWindow()->getFirst(); r; r = r->getNext())
      if (r->isMemberOf(FXMETACLASS(FXPopup)) && r->shown()) menusClosed = false;
    w->handle(w, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  };
  item.closeAfter = false;
  item.fn = [&](FXWindow* w) {
    FXPopup* op = operatorPane(w);
    ASSERT_TRUE(op != NULL);
    if (!op->shown() && ++hoverWaits < 30) {  // the cascade opens after a pause
      app()->addTimeout(&item, ModalDriver::ID_TICK, 100);
      return;
    }
    ASSERT_TRUE(op->shown()) << "hovering did not open the cascade";
    FXint x, y;
    centre(entry(op, "KickBan"), x, y);
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    app()->addTimeout(&click, ModalDriver::ID_TICK, 300);
  };
  click.closeAfter = false;
  click.fn = [&](FXWindow*) {
    dialog.arm();
    xdotool("click 1");
  };
  menu.closeAfter = false;
  menu.fn = [&](FXWindow* w) {
    FXint x, y;
    centre(entry(w, "Operator actions"), x, y);
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    app()->addTimeout(&item, ModalDriver::ID_TICK, 500);
  };

  win->raise();
  tab->users->setFocus();
  FXint index = tab->users->findItem("bob", -1, SEARCH_EXACT | SEARCH_FORWARD);
  FXint x, y;
  tab->users->translateCoordinatesTo(
      x, y, app()->getRootWindow(), 10,
      index * tab->users->getItemHeight(0) + tab->users->getItemHeight(0) / 2);
  ASSERT_EQ(index, tab->users->getItemAt(10, index * tab->users->getItemHeight(0) +
                                                 tab->users->getItemHeight(0) / 2));
  menu.arm();
  xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 3");
  for (int i = 0; i < 100 && !dialog.ran; i++) {
    app()->runWhileEvents();
    FXThread::sleep(20000000);
  }
  EXPECT_TRUE(menu.ran && item.ran && dialog.ran);
  EXPECT_TRUE(menusClosed) << "a menu pane stayed open under the dialog";
  EXPECT_EQ((std::vector<std::string>{"KICK #x bob :bye", "MODE #x +b bob!b@h1"}), sent());
}

// Pictures of the open menu with its operator cascade and of the kick/ban
// dialog when VOMEL_POPUP_SHOT is an absolute file name (the dialog's gets "dialog-"
// in front).
TEST_F(PopupTest, ScreenshotOfTheOpenMenu) {
  const char* shot = getenv("VOMEL_POPUP_SHOT");
  if (!shot || !FXPath::isAbsolute(shot)) GTEST_SKIP() << "VOMEL_POPUP_SHOT not an absolute path";
  whois("bob", "b", "h1.example.nl", "Bob Real");
  // A pointer left where the menu opens (by the pointer test) keeps the
  // toolkit busy with enter and leave events: out of the way with it.
  if (system("command -v xdotool >/dev/null 2>&1") == 0) xdotool("mousemove 0 0");
  // The program's own flags.
  FXString testDir = FXSystem::getCurrentDirectory();
  ASSERT_TRUE(FXSystem::setCurrentDirectory(VOMEL_SOURCE_DIR));
  rightClick("bob", [&](FXWindow* w) {
    FXMenuCaption* c = entry(w, "Operator actions");
    ASSERT_TRUE(c != NULL);
    c->handle(c, FXSEL(SEL_COMMAND, FXWindow::ID_POST), NULL);
    settle(app());
    std::string cmd = std::string("import -window root ") + shot;
    EXPECT_EQ(0, system(cmd.c_str()));
    static_cast<FXPopup*>(w)->popdown();
  });
  act("bob", "KickBan", true, [&](FXWindow* w) {
    settle(app());
    FXString file = FXPath::directory(shot) + PATHSEPSTRING + "dialog-" + FXPath::name(shot);
    std::string cmd = std::string("import -window root ") + file.text();
    EXPECT_EQ(0, system(cmd.c_str()));
    w->handle(w, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
  });
  FXSystem::setCurrentDirectory(testDir);
}

}  // namespace
