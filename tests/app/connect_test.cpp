// Connecting from the main window: quick connect, the server list and
// auto-connect at start, against server stand-ins on 127.0.0.1.
#include <gtest/gtest.h>

#include <fx.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/vomel.h"
#include "support/gui/ModalDriver.h"
#include "dialogs/ServerDialog.h"
#include "irc/IrcSocket.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"
#include "support/net/UnansweredListener.h"
#include "platform/SettingsFile.h"

struct vomelProbe {
  static FXArray<ServerInfo>& serverList(vomel* w) { return w->serverList; }
  static FXMenuCommand* disconnectEntry(vomel* w) { return w->disconnectEntry; }
};

using vomeltest::ScriptedPeer;

namespace {

ServerInfo entry(const std::string& host, FXint port, const char* nick, const char* real,
                 const char* chans, FXbool autoc = FALSE) {
  ServerInfo s;
  s.hostname = host.c_str();
  s.port = port;
  s.nick = nick;
  s.realname = real;
  s.channels = chans;
  s.autoconnect = autoc;
  return s;
}

// The inputs of the "Quick connect" dialog, found through its window tree.
struct QuickConnect : ServerFields {
  FXDialogBox* box = NULL;

  static QuickConnect current(FXApp* app) {
    QuickConnect q;
    q.box = dynamic_cast<FXDialogBox*>(app->getModalWindow());
    if (q.box) q.find(q.box);
    return q;
  }
  bool complete() const { return box && host && port && passwd && nick && real && channels; }
};

class Connect : public ::testing::Test {
protected:
  FXApp* app = TestApp::get().app;
  vomel* win = NULL;
  std::unique_ptr<ModalDriver> driver;

  void SetUp() override {
    makeAllIcons(app);
    driver.reset(new ModalDriver(app));
  }
  void open() {
    win = new vomel(app);
    win->create();
    settle();
  }
  void TearDown() override {
    driver.reset();
    if (!win) return;
    std::vector<IrcSocket*> all;
    for (FXint i = 0; i < win->getServers().no(); i++) all.push_back(win->getServers()[i]);
    for (IrcSocket* s : all)
      if (s->getConnected()) s->disconnect();
    delete win;
    for (IrcSocket* s : all) delete s;
    settle();
    app->reg().deleteSection("SERVERS");
    for (int i = 0; i < 8; i++) app->reg().deleteSection(FXStringFormat("SERVER%d", i).text());
  }
  void settle() {
    app->flush();
    app->runWhileEvents();
  }
  // Runs the event loop until cond holds or ms have passed.
  bool pump(std::function<bool()> cond, int ms = 2000) {
    for (int waited = 0; waited < ms; waited += 10) {
      app->runWhileEvents();
      if (cond()) return true;
      usleep(10000);
    }
    return cond();
  }

  FXTabBook* book() { return win->getTabBook(); }
  FXint tabs() { return book()->numChildren() / 2; }
  IrcTabItem* tab(FXint n) { return static_cast<IrcTabItem*>(book()->childAtIndex(2 * n)); }
  FXint connections() { return win->getServers().no(); }
  IrcSocket* server(FXint i) { return win->getServers()[i]; }

  // Labels of all tabs, "|"-joined.
  std::string labels() {
    std::string s;
    for (FXint i = 0; i < tabs(); i++) {
      if (i) s += "|";
      s += tab(i)->getText().text();
    }
    return s;
  }

  // Sends the command and lets the queued steps answer its modal dialog.
  void runModal(FXSelector id) {
    const int want = driver->ran + driver->pending();
    driver->finish();
    driver->start();
    win->handle(win, FXSEL(SEL_COMMAND, id), NULL);
    driver->clear();
    EXPECT_EQ(driver->ran, want) << "the dialog did not end by the steps";
  }

  // Quick connect with the given inputs; the rest keep their defaults.
  void quickConnect(std::function<void(QuickConnect&)> fill, bool ok = true) {
    FXApp* a = app;
    driver->step([a, fill, ok]() {
      QuickConnect q = QuickConnect::current(a);
      ASSERT_TRUE(q.complete());
      fill(q);
      q.box->handle(q.box, FXSEL(SEL_COMMAND, ok ? FXDialogBox::ID_ACCEPT : FXDialogBox::ID_CANCEL),
                    NULL);
    });
    runModal(vomel::ID_CONNECT);
  }
  void quickConnect(const char* host, int port, const char* nick, const char* real = "",
                    const char* chans = "#", const char* pass = "") {
    quickConnect([=](QuickConnect& q) {
      q.host->setText(host);
      q.port->setValue(port);
      q.nick->setText(nick);
      q.real->setText(real);
      q.channels->setText(chans);
      q.passwd->setText(pass);
    });
  }

  // The server-list dialog of the running command, and its list.
  ServerDialog* serverDialog() { return dynamic_cast<ServerDialog*>(app->getModalWindow()); }
  static FXList* listOf(ServerDialog* d) {
    return dynamic_cast<FXList*>(childAt(childAt(childAt(childAt(d, 0), 0), 0), 0));
  }
  void serverListAction(std::function<void(ServerDialog*, FXList*)> act) {
    Connect* self = this;
    driver->step([self, act]() {
      ServerDialog* d = self->serverDialog();
      ASSERT_TRUE(d != NULL);
      FXList* l = listOf(d);
      ASSERT_TRUE(l != NULL);
      act(d, l);
    });
  }
  static void pick(ServerDialog* d, FXList* l, FXint i) {
    l->setCurrentItem(i);
    d->handle(l, FXSEL(SEL_COMMAND, ServerDialog::ID_LIST), (void*)(FXival)i);
  }
};

TEST_F(Connect, QuickConnectDefaultsReuseTheIdleConnection) {
  open();
  ScriptedPeer peer;
  ASSERT_EQ(labels(), "(server)");
  IrcSocket* idle = server(0);
  driver->step([this, &peer]() {
    QuickConnect q = QuickConnect::current(app);
    ASSERT_TRUE(q.complete());
    EXPECT_EQ(FXString(q.box->getTitle()), "Quick connect");
    EXPECT_EQ(q.host->getText(), "localhost");
    EXPECT_EQ(q.port->getValue(), 6667);
    FXint lo, hi;
    q.port->getRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 65535);
    EXPECT_EQ(q.nick->getText(), FXSystem::currentUserName());
    EXPECT_EQ(q.real->getText(), "");
    EXPECT_EQ(q.passwd->getText(), "");
    EXPECT_TRUE(q.passwd->getTextStyle() & TEXTFIELD_PASSWD);
    EXPECT_EQ(q.channels->getText(), "#");
    q.host->setText("127.0.0.1");
    q.port->setValue(peer.port());
    q.nick->setText("alice");
    q.box->handle(q.box, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  });
  runModal(vomel::ID_CONNECT);
  ASSERT_EQ(connections(), 1);
  EXPECT_EQ(server(0), idle);
  EXPECT_EQ(labels(), "127.0.0.1");
  EXPECT_EQ(tab(0)->getType(), IrcTabItem::SERVER);
  EXPECT_TRUE(idle->getConnected());
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
  ASSERT_TRUE(peer.acceptClient());
  EXPECT_EQ(peer.readSettled(), "NICK alice\r\nUSER alice 0 * :alice\r\n");
}

// Nick, user name, realname, password and channels as the connection gets them.
struct RequestCase {
  const char* name;
  const char* nick;
  const char* real;
  const char* chans;
  const char* pass;
  const char* registration;  // what the server reads first
  const char* join;          // what it reads after the end of the MOTD
};

void PrintTo(const RequestCase& c, std::ostream* os) {
  *os << c.name;
}

class QuickConnectRequest : public Connect, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(QuickConnectRequest, HandsOverCompletedValues) {
  const RequestCase& c = GetParam();
  open();
  ScriptedPeer peer;
  quickConnect("127.0.0.1", peer.port(), c.nick, c.real, c.chans, c.pass);
  ASSERT_TRUE(peer.acceptClient());
  EXPECT_EQ(peer.readSettled(), c.registration);
  peer.send(":srv 376 x :End of MOTD\r\n");
  std::string expected = std::string(c.registration) + c.join;
  if (*c.join)
    pump([&]() { return peer.readSettled(0) == expected; });
  else
    pump([]() { return false; }, 200);
  EXPECT_EQ(peer.readSettled(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, QuickConnectRequest,
    ::testing::Values(
        RequestCase{"EmptyNick", "", "", "#", "", "NICK _xxx_\r\nUSER _xxx_ 0 * :_xxx_\r\n", ""},
        RequestCase{"EmptyNickWithRealname", "", "Real Name", "", "",
                    "NICK _xxx_\r\nUSER _xxx_ 0 * :Real Name\r\n", ""},
        RequestCase{"NickAsRealname", "bob", "", "#", "", "NICK bob\r\nUSER bob 0 * :bob\r\n", ""},
        RequestCase{"Password", "bob", "B", "", "s3cret",
                    "PASS s3cret\r\nNICK bob\r\nUSER bob 0 * :B\r\n", ""},
        RequestCase{"TwoChannels", "bob", "B", "#a,#b", "", "NICK bob\r\nUSER bob 0 * :B\r\n",
                    "JOIN #a,#b\r\n"},
        RequestCase{"TwoByteChannel", "bob", "B", "#a", "", "NICK bob\r\nUSER bob 0 * :B\r\n",
                    "JOIN #a\r\n"}),
    [](const ::testing::TestParamInfo<RequestCase>& i) { return std::string(i.param.name); });

// Return in any input accepts the dialog as "&OK" does; the spinner's arrows do not.
TEST_F(Connect, ReturnInAnInputAcceptsQuickConnect) {
  open();
  ScriptedPeer peer;
  for (int field = 0; field < 6; field++) {
    SCOPED_TRACE(field);
    FXApp* a = app;
    const int port = peer.port();
    bool stillOpen = false;
    driver->step([a, field, port, &stillOpen]() {
      QuickConnect q = QuickConnect::current(a);
      ASSERT_TRUE(q.complete());
      q.host->setText("127.0.0.1");
      q.port->setValue(port - 1);
      q.port->handle(q.port, FXSEL(SEL_COMMAND, FXSpinner::ID_INCREMENT), NULL);
      stillOpen = a->getModalWindow() == q.box;
      q.nick->setText(FXStringFormat("n%d", field));
      FXWindow* inputs[] = {q.host, q.port, q.passwd, q.nick, q.real, q.channels};
      FXEvent ev;
      ev.type = SEL_KEYPRESS;
      ev.code = KEY_Return;
      ev.state = 0;
      ev.text = "\r";
      inputs[field]->handle(inputs[field], FXSEL(SEL_KEYPRESS, 0), &ev);
    });
    runModal(vomel::ID_CONNECT);
    EXPECT_TRUE(stillOpen);
    ASSERT_TRUE(peer.acceptClient());
    EXPECT_EQ(peer.readSettled().substr(0, 9), FXStringFormat("NICK n%d\r\n", field).text());
    peer.closeClient();
    pump([this]() { return !server(0)->getConnected(); });
    peer.clearReceived();
  }
}

TEST_F(Connect, CancelledQuickConnectChangesNothing) {
  open();
  ScriptedPeer peer;
  quickConnect(
      [&](QuickConnect& q) {
        q.host->setText("127.0.0.1");
        q.port->setValue(peer.port());
      },
      false);
  EXPECT_EQ(connections(), 1);
  EXPECT_EQ(labels(), "(server)");
  EXPECT_FALSE(server(0)->getConnected());
  EXPECT_FALSE(peer.pending(50));
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
}

// Escape and the close box cancel the quick-connect dialog too.
TEST_F(Connect, EscapeAndCloseBoxCancelQuickConnect) {
  open();
  ScriptedPeer peer;
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape);
    FXApp* a = app;
    const int port = peer.port();
    driver->step([a, port, escape]() {
      QuickConnect q = QuickConnect::current(a);
      ASSERT_TRUE(q.complete());
      q.host->setText("127.0.0.1");
      q.port->setValue(port);
      if (escape) {
        FXEvent ev;
        ev.type = SEL_KEYPRESS;
        ev.code = KEY_Escape;
        ev.state = 0;
        q.box->handle(q.box, FXSEL(SEL_KEYPRESS, 0), &ev);
      } else {
        sendDeleteWindow(a, q.box);
      }
    });
    runModal(vomel::ID_CONNECT);
    EXPECT_EQ(labels(), "(server)");
    EXPECT_FALSE(server(0)->getConnected());
    EXPECT_FALSE(peer.pending(50));
  }
}

TEST_F(Connect, TabConnectRequestOpensQuickConnect) {
  open();
  bool seen = false;
  driver->step([&]() {
    QuickConnect q = QuickConnect::current(app);
    seen = q.complete();
    if (q.box) q.box->handle(q.box, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
  });
  driver->finish();
  driver->start();
  win->handle(tab(0), FXSEL(SEL_COMMAND, IrcTabItem::ID_CONNECTREQUEST), NULL);
  driver->clear();
  EXPECT_TRUE(seen);
}

TEST_F(Connect, SecondServerGetsNewConnectionAndSortedTab) {
  open();
  ScriptedPeer a, b;
  quickConnect("localhost", a.port(), "alice");
  IrcSocket* first = server(0);
  ASSERT_TRUE(first->getConnected());
  quickConnect("127.0.0.1", b.port(), "alice");
  ASSERT_EQ(connections(), 2);
  EXPECT_EQ(server(1), first);  // the newest comes first
  EXPECT_EQ(server(0)->getServerName(), "127.0.0.1");
  EXPECT_TRUE(server(0)->getConnected());
  EXPECT_EQ(labels(), "127.0.0.1|localhost");
  EXPECT_TRUE(server(0)->findTarget(tab(0)));
  EXPECT_TRUE(first->findTarget(tab(1)));
  ASSERT_TRUE(b.acceptClient());
  EXPECT_EQ(b.readSettled(), "NICK alice\r\nUSER alice 0 * :alice\r\n");
}

TEST_F(Connect, SameHostAndPortOfConnectedServerIsDropped) {
  open();
  ScriptedPeer a, b;
  quickConnect("localhost", a.port(), "alice");
  ASSERT_TRUE(a.acceptClient());
  a.readSettled();
  quickConnect("localhost", a.port(), "bob");
  EXPECT_EQ(connections(), 1);
  EXPECT_EQ(labels(), "localhost");
  EXPECT_FALSE(a.pending(50));
  EXPECT_EQ(server(0)->getNickName(), "alice");
  EXPECT_TRUE(win->serverExist("localhost", a.port()));
  EXPECT_FALSE(win->serverExist("LOCALHOST", a.port()));
  EXPECT_FALSE(win->serverExist("localhost", b.port()));
  // Another port, or the host in other letter case, is another server.
  quickConnect("localhost", b.port(), "bob");
  EXPECT_EQ(connections(), 2);
  quickConnect("LOCALHOST", a.port(), "carol");
  EXPECT_EQ(connections(), 3);
  EXPECT_EQ(tabs(), 3);
  EXPECT_TRUE(a.pending(500));
}

TEST_F(Connect, DisconnectedConnectionWithoutTabsIsReusedWithNewServerTab) {
  open();
  ScriptedPeer a, b;
  quickConnect("127.0.0.1", a.port(), "alice");
  IrcSocket* s = server(0);
  s->disconnect();
  win->closeServerTabs(s);
  settle();
  ASSERT_EQ(tabs(), 0);
  quickConnect("localhost", b.port(), "alice");
  ASSERT_EQ(connections(), 1);
  EXPECT_EQ(server(0), s);
  EXPECT_EQ(labels(), "localhost");
  EXPECT_TRUE(s->findTarget(tab(0)));
  EXPECT_EQ(book()->getCurrent(), 0);
  EXPECT_TRUE(s->getConnected());
  EXPECT_TRUE(b.acceptClient());
}

TEST_F(Connect, ReusedConnectionFirstChannelTabBecomesServerTab) {
  open();
  ScriptedPeer peer;
  IrcSocket* s = server(0);
  tab(0)->setType(IrcTabItem::CHANNEL, "#zzz");
  win->addTab(s, "bob", IrcTabItem::QUERY);
  win->addTab(s, "#aaa", IrcTabItem::CHANNEL);
  quickConnect("127.0.0.1", peer.port(), "alice");
  ASSERT_EQ(connections(), 1);
  EXPECT_EQ(labels(), "127.0.0.1|#aaa|bob");
  EXPECT_EQ(tab(0)->getType(), IrcTabItem::SERVER);
  EXPECT_EQ(tab(1)->getType(), IrcTabItem::CHANNEL);
  EXPECT_EQ(tab(2)->getType(), IrcTabItem::QUERY);
}

TEST_F(Connect, LineBreaksInTheRequestConnectNothing) {
  open();
  ScriptedPeer peer;
  const char* bad[][3] = {{"alice\r\nQUIT", "", "#"},
                          {"alice", "Real\nQUIT", "#"},
                          {"alice", "", "#a\r\nPRIVMSG x :y"}};
  for (auto& v : bad) {
    quickConnect("127.0.0.1", peer.port(), v[0], v[1], v[2]);
    EXPECT_EQ(connections(), 1);
    EXPECT_EQ(labels(), "(server)");
    EXPECT_FALSE(server(0)->getConnected());
  }
  quickConnect([&](QuickConnect& q) {
    q.host->setText("127.0.0.1");
    q.port->setValue(peer.port());
    q.passwd->setText("pw\r\nQUIT");
  });
  EXPECT_FALSE(server(0)->getConnected());
  EXPECT_FALSE(peer.pending(50));
}

TEST_F(Connect, ServerListJoinConnectsTheChosenEntry) {
  open();
  ScriptedPeer a, b;
  vomelProbe::serverList(win).append(entry("127.0.0.1", a.port(), "alice", "Alice", "#x"));
  vomelProbe::serverList(win).append(entry("localhost", b.port(), "bob", "", "#a,#b"));
  serverListAction([](ServerDialog* d, FXList* l) {
    EXPECT_EQ(l->getNumItems(), 2);
    pick(d, l, 1);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_JOIN), NULL);
  });
  runModal(vomel::ID_SERVERS);
  ASSERT_EQ(connections(), 1);
  EXPECT_EQ(labels(), "localhost");
  EXPECT_FALSE(a.pending(50));
  ASSERT_TRUE(b.acceptClient());
  EXPECT_EQ(b.readSettled(), "NICK bob\r\nUSER bob 0 * :bob\r\n");
  b.send(":srv 422 bob :MOTD File is missing\r\n");
  EXPECT_TRUE(pump([&]() { return b.readSettled(0).find("JOIN #a,#b\r\n") != std::string::npos; }));
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());

  // Join on the entry that is connected already: the list is kept, nothing more.
  serverListAction([](ServerDialog* d, FXList* l) {
    pick(d, l, 0);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_DELETE), NULL);  // drops 127.0.0.1
    pick(d, l, 0);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_JOIN), NULL);
  });
  runModal(vomel::ID_SERVERS);
  EXPECT_EQ(connections(), 1);
  ASSERT_EQ(win->getServerList().no(), 1);
  EXPECT_EQ(win->getServerList()[0].hostname, "localhost");
  EXPECT_FALSE(b.pending(50));
}

TEST_F(Connect, ServerListSaveCloseAndCancel) {
  const FXString file = FXSystem::getHomeDirectory() + "/.foxrc/vomel";
  std::remove(file.text());
  open();
  ScriptedPeer a;
  vomelProbe::serverList(win).append(entry("127.0.0.1", a.port(), "alice", "Alice", ""));
  vomelProbe::serverList(win).append(entry("localhost", a.port(), "bob", "Bob", ""));
  // Cancel after deleting: the entries are back.
  serverListAction([](ServerDialog* d, FXList* l) {
    pick(d, l, 0);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_DELETE), NULL);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_CANCELBUTTON), NULL);
  });
  runModal(vomel::ID_SERVERS);
  EXPECT_EQ(win->getServerList().no(), 2);
  // Escape cancels as well; it never joins.
  serverListAction([](ServerDialog* d, FXList* l) {
    pick(d, l, 1);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_DELETE), NULL);
    FXEvent ev;
    ev.type = SEL_KEYPRESS;
    ev.code = KEY_Escape;
    ev.state = 0;
    d->handle(d, FXSEL(SEL_KEYPRESS, 0), &ev);
  });
  runModal(vomel::ID_SERVERS);
  EXPECT_EQ(win->getServerList().no(), 2);
  EXPECT_FALSE(server(0)->getConnected());
  // Save and close without a change writes nothing (nor did the cancels).
  serverListAction([](ServerDialog* d, FXList* l) {
    pick(d, l, 0);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_SAVECLOSE), NULL);
  });
  runModal(vomel::ID_SERVERS);
  EXPECT_FALSE(FXStat::exists(file));
  // Save and close: the edit is kept, nothing connects.
  serverListAction([](ServerDialog* d, FXList* l) {
    pick(d, l, 0);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_DELETE), NULL);
    d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_SAVECLOSE), NULL);
  });
  runModal(vomel::ID_SERVERS);
  ASSERT_EQ(win->getServerList().no(), 1);
  EXPECT_EQ(win->getServerList()[0].hostname, "localhost");
  EXPECT_EQ(connections(), 1);
  EXPECT_FALSE(server(0)->getConnected());
  EXPECT_EQ(labels(), "(server)");
  EXPECT_FALSE(a.pending(50));
  // ... and is in the settings file at once, not only at quit
  FXSettings stored;
  ASSERT_TRUE(stored.parseFile(file, true));
  EXPECT_EQ(stored.readIntEntry("SERVERS", "number", -1), 1);
  EXPECT_STREQ(stored.readStringEntry("SERVER0", "hostname", ""), "localhost");
}

// The labels of a window tree, "|"-joined.
void labelsOf(FXWindow* win, std::string& out) {
  for (FXWindow* c = win->getFirst(); c; c = c->getNext()) {
    if (c->isMemberOf(FXMETACLASS(FXLabel)))
      out += std::string(((FXLabel*)c)->getText().text()) + "|";
    labelsOf(c, out);
  }
}

// The longest text of unit repeats that the settings file keeps under key.
std::string longest(const std::string& key, const std::string& unit) {
  std::string v;
  while (settingsValueFits(key, v + unit)) v += unit;
  return v;
}

// What a server entry may hold is what the settings file keeps whole: the
// longest value of each field is taken and comes back from the file as it
// was; one more character is refused with a message naming the field.
TEST_F(Connect, ServerEntriesKeepOnlyWhatTheSettingsFileKeepsWhole) {
  const FXString file = FXSystem::getHomeDirectory() + "/.foxrc/vomel";
  std::remove(file.text());
  open();
  struct Field {
    const char* name;  // in the message
    FXTextField* ServerFields::*input;
    std::string value;
    std::string more;  // one unit more than fits
  };
  // the password is stored scrambled: each byte counted in its longest form
  const std::string pw = std::string(longest("hes", "\x80").size(), 'p');
  const Field fields[] = {
      {"host name", &ServerFields::host, longest("hostname", "h"), longest("hostname", "h") + "h"},
      {"password", &ServerFields::passwd, pw, pw + "p"},
      {"nickname", &ServerFields::nick, longest("nick", "n"), longest("nick", "n") + "n"},
      {"real name", &ServerFields::real, longest("realname", "\xc3\xa9"),
       longest("realname", "\xc3\xa9") + "\xc3\xa9"},
      {"channel list", &ServerFields::channels, longest("channels", "#c,"),
       longest("channels", "#c,") + "#c,"},
  };
  FXApp* a = app;
  // Adds one entry through "Server edit" with the longest values, or with
  // one field one unit too long; the message box shown, if any.
  auto add = [&](const Field* tooLong) {
    std::string message;
    serverListAction([](ServerDialog* d, FXList*) {
      d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_ADD), NULL);
    });
    driver->step([&, a, tooLong]() {
      FXDialogBox* box = dynamic_cast<FXDialogBox*>(a->getModalWindow());
      ASSERT_TRUE(box != NULL);
      ServerFields f;
      f.find(box);
      ASSERT_TRUE(f.host && f.passwd && f.nick && f.real && f.channels);
      for (const Field& field : fields)
        (f.*field.input)->setText((&field == tooLong ? field.more : field.value).c_str());
      box->handle(box, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
    });
    if (tooLong) {
      driver->step([&, a]() {
        FXMessageBox* box = dynamic_cast<FXMessageBox*>(a->getModalWindow());
        ASSERT_TRUE(box != NULL) << "no message";
        labelsOf(box, message);
        box->handle(box, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
      });
    }
    driver->step([&, a]() {
      ServerDialog* d = dynamic_cast<ServerDialog*>(a->getModalWindow());
      ASSERT_TRUE(d != NULL);
      d->handle(d, FXSEL(SEL_COMMAND, ServerDialog::ID_SAVECLOSE), NULL);
    });
    runModal(vomel::ID_SERVERS);
    return message;
  };

  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    std::string message = add(&field);
    EXPECT_NE(message.find(std::string("The ") + field.name + " is too long"), std::string::npos)
        << message;
    EXPECT_EQ(win->getServerList().no(), 0);
  }
  EXPECT_FALSE(FXStat::exists(file));

  add(nullptr);
  ASSERT_EQ(win->getServerList().no(), 1);
  FXSettings stored;
  ASSERT_TRUE(stored.parseFile(file, true));
  EXPECT_STREQ(stored.readStringEntry("SERVER0", "hostname", ""), fields[0].value.c_str());
  EXPECT_STREQ(stored.readStringEntry("SERVER0", "nick", ""), fields[2].value.c_str());
  EXPECT_STREQ(stored.readStringEntry("SERVER0", "realname", ""), fields[3].value.c_str());
  EXPECT_STREQ(stored.readStringEntry("SERVER0", "channels", ""), fields[4].value.c_str());
  EXPECT_EQ(win->decodePassword(stored.readStringEntry("SERVER0", "hes", "")), pw.c_str());
  // every line whole: nothing of a value is read as a key of its own
  FXStringDict* group = stored.find("SERVER0");
  ASSERT_TRUE(group != NULL);
  EXPECT_EQ(group->no(), 7);
}

// Stored servers marked for auto-connect connect when the window is created.
TEST_F(Connect, AutoConnectAtStart) {
  ScriptedPeer a, b;
  FXSettings& reg = app->reg();
  const ServerInfo stored[] = {
      entry("127.0.0.1", a.port(), "alice", "", "#start", TRUE),
      entry("unused.invalid", 6667, "x", "x", "", FALSE),
      entry("localhost", b.port(), "", "", "", TRUE),
      entry("127.0.0.1", a.port(), "again", "", "", TRUE),  // served already: skipped
  };
  reg.writeIntEntry("SERVERS", "number", 4);
  for (int i = 0; i < 4; i++) {
    FXString sec = FXStringFormat("SERVER%d", i);
    reg.writeStringEntry(sec.text(), "hostname", stored[i].hostname.text());
    reg.writeIntEntry(sec.text(), "port", stored[i].port);
    reg.writeStringEntry(sec.text(), "nick", stored[i].nick.text());
    reg.writeStringEntry(sec.text(), "realname", stored[i].realname.text());
    reg.writeStringEntry(sec.text(), "hes", "");
    reg.writeStringEntry(sec.text(), "channels", stored[i].channels.text());
    reg.writeBoolEntry(sec.text(), "autoconnect", stored[i].autoconnect);
  }
  open();
  EXPECT_EQ(win->getServerList().no(), 4);
  ASSERT_EQ(connections(), 2);
  EXPECT_EQ(labels(), "127.0.0.1|localhost");
  EXPECT_TRUE(server(0)->getConnected());
  EXPECT_TRUE(server(1)->getConnected());
  EXPECT_EQ(server(1)->getServerName(), "127.0.0.1");  // the idle connection, reused
  EXPECT_TRUE(win->shown());
  ASSERT_TRUE(a.acceptClient());
  EXPECT_EQ(a.readSettled(), "NICK alice\r\nUSER alice 0 * :alice\r\n");
  EXPECT_FALSE(a.pending(50));
  ASSERT_TRUE(b.acceptClient());
  EXPECT_EQ(b.readSettled(), "NICK _xxx_\r\nUSER _xxx_ 0 * :_xxx_\r\n");
  a.send(":srv 376 alice :End\r\n");
  EXPECT_TRUE(
      pump([&]() { return a.readSettled(0).find("JOIN #start\r\n") != std::string::npos; }));
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
}

// A stored server whose values hold line breaks is not connected at start.
TEST_F(Connect, AutoConnectRefusesLineBreaks) {
  ScriptedPeer a;
  FXSettings& reg = app->reg();
  reg.writeIntEntry("SERVERS", "number", 1);
  reg.writeStringEntry("SERVER0", "hostname", "127.0.0.1");
  reg.writeIntEntry("SERVER0", "port", a.port());
  reg.writeStringEntry("SERVER0", "nick", "alice");
  reg.writeStringEntry("SERVER0", "realname", "x\r\nQUIT :gone");
  reg.writeBoolEntry("SERVER0", "autoconnect", TRUE);
  open();
  EXPECT_EQ(win->getServerList().no(), 1);
  EXPECT_EQ(labels(), "(server)");
  EXPECT_FALSE(server(0)->getConnected());
  EXPECT_FALSE(a.pending(100));
}

TEST_F(Connect, FailedConnectKeepsConnectionAndTab) {
  open();
  int port;
  {
    ScriptedPeer gone;
    port = gone.port();
  }
  ScriptedPeer a;
  quickConnect("127.0.0.1", a.port(), "alice");
  quickConnect("localhost", port, "alice");  // refused
  ASSERT_EQ(connections(), 2);
  EXPECT_FALSE(server(0)->getConnected());
  EXPECT_EQ(labels(), "127.0.0.1|localhost");
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
}

// A connect that gets no answer leaves the window working: closing its tab
// cancels it, and one that fails at its bound gives up the connected state.
TEST_F(Connect, PendingConnectIsCancelledWithItsTabsOrEndsAtItsBound) {
  open();
  vomeltest::UnansweredListener silent;
  ASSERT_TRUE(silent.ready());
  const int watches = vomeltest::loopWatchCount(app);
  IrcSocket* idle = server(0);
  quickConnect("127.0.0.1", silent.port(), "alice");
  EXPECT_EQ(server(0), idle);
  EXPECT_TRUE(idle->getConnected());
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
  win->handle(win, FXSEL(SEL_COMMAND, vomel::ID_CLOSETAB), NULL);
  EXPECT_EQ(tabs(), 0);
  EXPECT_FALSE(idle->getConnected());
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
  EXPECT_EQ(watches, vomeltest::loopWatchCount(app));

  // Again, now left to its (shortened) bound.
  idle->setConnectTimeout(300);
  quickConnect("127.0.0.1", silent.port(), "alice");
  ASSERT_EQ(connections(), 1);
  EXPECT_TRUE(vomelProbe::disconnectEntry(win)->isEnabled());
  ASSERT_TRUE(pump([&]() { return !idle->getConnected(); }, 3000));
  EXPECT_FALSE(vomelProbe::disconnectEntry(win)->isEnabled());
  EXPECT_EQ(labels(), "127.0.0.1");
  EXPECT_EQ(watches, vomeltest::loopWatchCount(app));
}

// Quitting while the server takes nothing: the window goes at once, the
// QUIT gets its short bound, then the connection is closed.
TEST_F(Connect, QuitLetsTheQuitLineGoOutWithoutHoldingTheWindow) {
  for (bool reads : {true, false}) {
    SCOPED_TRACE(reads ? "server reads" : "server never reads");
    open();
    ScriptedPeer peer;
    quickConnect("127.0.0.1", peer.port(), "alice");
    ASSERT_TRUE(peer.acceptClient());
    IrcSocket* s = server(0);
    const std::string line(1000, 'q');
    for (int i = 0; i < 20000 && s->getWaitingBytes() == 0; i++) s->sendMsg("#x", line.c_str());
    ASSERT_GT(s->getWaitingBytes(), 0);
    const long long start = vomelnet::monotonicMs();
    win->handle(win, FXSEL(SEL_COMMAND, vomel::ID_QUIT), NULL);
    // The handler has not waited for the QUIT: the window is gone while the
    // connection is still closing. (Its time is the settings file's sync,
    // which a busy disk makes long; no bound on it here.)
    EXPECT_FALSE(win->shown());
    EXPECT_TRUE(s->isClosing());
    ASSERT_TRUE(pump(
        [&]() {
          if (reads) peer.readAvailable(0);
          return !s->isClosing();
        },
        4000));
    const long long took = vomelnet::monotonicMs() - start;
    if (reads) {
      peer.readSettled(100);
      const std::string& got = peer.received();
      EXPECT_EQ(got.size() - 6, got.rfind("QUIT\r\n")) << got.size();
    } else {
      EXPECT_GE(took, 1900);
    }
    EXPECT_LT(took, 3000);
    delete s;
    delete win;
    win = NULL;
  }
}

}  // namespace
