#include <gtest/gtest.h>

#include "dialogs/ServerDialog.h"
#include "support/gui/ModalDriver.h"

#include <string>

namespace {

// Opens the protected parts of the dialog to the tests.
struct Probe : public ServerDialog {
  Probe(FXMainWindow* owner, const FXArray<ServerInfo>& s) : ServerDialog(owner, s) {}
  using ServerDialog::autoconnect;
  using ServerDialog::buttonDelete;
  using ServerDialog::buttonJoin;
  using ServerDialog::buttonModify;
  using ServerDialog::channels;
  using ServerDialog::hostname;
  using ServerDialog::list;
  using ServerDialog::nick;
  using ServerDialog::passwd;
  using ServerDialog::port;
  using ServerDialog::realname;
};

ServerInfo entry(const char* host, FXint port = 6667, const char* nick = "nick",
                 const char* real = "Real", const char* chans = "", const char* pass = "",
                 FXbool autoc = FALSE) {
  ServerInfo s;
  s.hostname = host;
  s.port = port;
  s.nick = nick;
  s.realname = real;
  s.channels = chans;
  s.passwd = pass;
  s.autoconnect = autoc;
  return s;
}

FXArray<ServerInfo> listOf(std::initializer_list<ServerInfo> items) {
  FXArray<ServerInfo> a;
  for (const ServerInfo& s : items) a.append(s);
  return a;
}

// The fields of the "Server edit" dialog, found through its window tree.
struct EditDialog : ServerFields {
  FXDialogBox* box = NULL;

  static EditDialog current() {
    EditDialog d;
    FXWindow* w = TestApp::get().app->getModalWindow();
    d.box = dynamic_cast<FXDialogBox*>(w);
    if (!d.box || dynamic_cast<ServerDialog*>(w)) {
      d.box = NULL;
      return d;
    }
    d.find(d.box);
    return d;
  }
  bool complete() const {
    return box && host && port && passwd && nick && real && channels && autoc;
  }
  void accept() { box->handle(box, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL); }
  void cancel() { box->handle(box, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL); }
};

class ServerDialogTest : public ::testing::Test {
protected:
  FXApp* app = TestApp::get().app;
  FXMainWindow* owner = TestApp::get().main;
  ModalDriver driver{TestApp::get().app};

  // Runs the dialog modally with the queued steps; returns what execute returned.
  FXuint run(ServerDialog& dialog) {
    driver.finish();
    driver.start();
    FXuint rc = dialog.execute(PLACEMENT_OWNER);
    driver.clear();
    EXPECT_NE(rc, (FXuint)ModalDriver::STOPPED) << "the steps did not end the dialog";
    return rc;
  }
  void send(ServerDialog& d, FXuint id, void* data = NULL) {
    d.handle(&d, FXSEL(SEL_COMMAND, id), data);
  }
  // Clicks the list entry: makes it current and lets the list tell the dialog.
  void click(Probe& d, FXint index) {
    d.list->setCurrentItem(index);
    d.list->selectItem(index);
    d.handle(d.list, FXSEL(SEL_COMMAND, ServerDialog::ID_LIST), (void*)(FXival)index);
  }
  // Queues Add (or Modify) with the given field values, then the OK button.
  void queueEdit(Probe* d, FXuint id, std::function<void(EditDialog&)> fill, bool ok = true) {
    driver.step([this, d, id]() { send(*d, id); });
    driver.step([fill, ok]() {
      EditDialog e = EditDialog::current();
      ASSERT_TRUE(e.complete());
      fill(e);
      if (ok)
        e.accept();
      else
        e.cancel();
    });
  }
};

TEST_F(ServerDialogTest, EmptyListShowsNothingAndSaveCloseReturnsEmptyList) {
  Probe d(owner, FXArray<ServerInfo>());
  driver.step([&]() {
    EXPECT_EQ(d.list->getNumItems(), 0);
    EXPECT_EQ(d.hostname->getText(), "");
    EXPECT_EQ(d.port->getText(), "");
    EXPECT_FALSE(d.autoconnect->getCheck());
    EXPECT_FALSE(d.autoconnect->isEnabled());
    EXPECT_FALSE(d.buttonJoin->isEnabled());
    EXPECT_FALSE(d.buttonModify->isEnabled());
    EXPECT_FALSE(d.buttonDelete->isEnabled());
    EXPECT_EQ(FXString(d.getTitle()), "Servers list");
    send(d, ServerDialog::ID_SAVECLOSE);
  });
  EXPECT_NE(run(d), 0u);
  EXPECT_EQ(d.getIndexJoin(), -1);
  EXPECT_EQ(d.getServers().no(), 0);
  EXPECT_FALSE(d.shown());
}

TEST_F(ServerDialogTest, AddFirstEntryWithDefaults) {
  Probe d(owner, FXArray<ServerInfo>());
  driver.step([&]() { send(d, ServerDialog::ID_ADD); });
  driver.step([&]() {
    EditDialog e = EditDialog::current();
    ASSERT_TRUE(e.complete());
    EXPECT_EQ(FXString(e.box->getTitle()), "Server edit");
    EXPECT_EQ(e.host->getText(), "localhost");
    EXPECT_EQ(e.port->getValue(), 6667);
    FXint lo, hi;
    e.port->getRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 65535);
    EXPECT_EQ(e.passwd->getText(), "");
    EXPECT_EQ(e.nick->getText(), FXSystem::currentUserName());
    EXPECT_EQ(e.real->getText(), "");
    EXPECT_EQ(e.channels->getText(), "#");
    EXPECT_FALSE(e.autoc->getCheck());
    e.nick->setText("tester");
    e.accept();
  });
  driver.step([&]() {
    ASSERT_EQ(d.list->getNumItems(), 1);
    EXPECT_EQ(d.list->getItemText(0), "localhost");
    EXPECT_EQ(d.hostname->getText(), "localhost");
    EXPECT_EQ(d.port->getText(), "6667");
    EXPECT_EQ(d.realname->getText(), "tester");
    // Details show it, but the buttons wait for a click.
    EXPECT_FALSE(d.buttonJoin->isEnabled());
    EXPECT_FALSE(d.buttonModify->isEnabled());
    EXPECT_FALSE(d.buttonDelete->isEnabled());
    click(d, 0);
    EXPECT_TRUE(d.buttonJoin->isEnabled());
    EXPECT_TRUE(d.buttonModify->isEnabled());
    EXPECT_TRUE(d.buttonDelete->isEnabled());
    send(d, ServerDialog::ID_SAVECLOSE);
  });
  EXPECT_NE(run(d), 0u);
  FXArray<ServerInfo> s = d.getServers();
  ASSERT_EQ(s.no(), 1);
  EXPECT_EQ(s[0].hostname, "localhost");
  EXPECT_EQ(s[0].port, 6667);
  EXPECT_EQ(s[0].nick, "tester");
  EXPECT_EQ(s[0].realname, "tester");
  EXPECT_EQ(s[0].channels, "");
  EXPECT_EQ(s[0].passwd, "");
  EXPECT_FALSE(s[0].autoconnect);
  EXPECT_EQ(d.getIndexJoin(), -1);
}

// What the edit dialog stores for given input, starting from a list that
// holds "irc.example.org".
struct AddCase {
  const char* name;
  std::string host, nick, real, channels, passwd;
  FXint port;
  bool autoc;
  bool accepted;
  const char* storedReal;
  const char* storedChannels;
};

void PrintTo(const AddCase& c, std::ostream* os) {
  *os << c.name;
}

class ServerDialogAdd : public ServerDialogTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(ServerDialogAdd, StoresOrDrops) {
  const AddCase& c = GetParam();
  Probe d(owner, listOf({entry("irc.example.org")}));
  queueEdit(&d, ServerDialog::ID_ADD, [&c](EditDialog& e) {
    e.host->setText(FXString(c.host.data(), c.host.size()));
    e.nick->setText(FXString(c.nick.data(), c.nick.size()));
    e.real->setText(FXString(c.real.data(), c.real.size()));
    e.channels->setText(FXString(c.channels.data(), c.channels.size()));
    e.passwd->setText(FXString(c.passwd.data(), c.passwd.size()));
    e.port->setValue(c.port);
    e.autoc->setCheck(c.autoc);
  });
  driver.step([&]() {
    // The list is rebuilt and its first entry shown, whatever happened.
    EXPECT_EQ(d.list->getCurrentItem(), 0);
    EXPECT_EQ(d.hostname->getText(), "irc.example.org");
    send(d, ServerDialog::ID_SAVECLOSE);
  });
  EXPECT_NE(run(d), 0u);
  FXArray<ServerInfo> s = d.getServers();
  if (!c.accepted) {
    ASSERT_EQ(s.no(), 1);
    EXPECT_EQ(s[0].hostname, "irc.example.org");
    return;
  }
  ASSERT_EQ(s.no(), 2);
  EXPECT_EQ(s[1].hostname, FXString(c.host.c_str()));
  EXPECT_EQ(s[1].nick, FXString(c.nick.c_str()));
  EXPECT_EQ(s[1].realname, c.storedReal);
  EXPECT_EQ(s[1].channels, c.storedChannels);
  EXPECT_EQ(s[1].passwd, FXString(c.passwd.c_str()));
  EXPECT_EQ(s[1].port, c.port);
  EXPECT_EQ(s[1].autoconnect, (FXbool)c.autoc);
}

INSTANTIATE_TEST_SUITE_P(
    Input, ServerDialogAdd,
    ::testing::Values(
        AddCase{"Full", "irc.other.net", "me", "My Name", "#a,#b", "secret", 6697, true, true,
                "My Name", "#a,#b"},
        AddCase{"LoneHashStoresNoChannels", "h2", "me", "", "#", "", 6667, false, true, "me", ""},
        AddCase{"TwoBytesChannelKept", "h2", "me", "r", "#a", "", 6667, false, true, "r", "#a"},
        AddCase{"FieldsNotTrimmed", " h2 ", " me", "r ", "", "", 0, false, true, "r ", ""},
        AddCase{"OtherCaseHostAccepted", "IRC.example.org", "me", "", "", "", 6667, false, true,
                "me", ""},
        AddCase{"EmptyHost", "", "me", "", "", "", 6667, false, false, "", ""},
        AddCase{"EmptyNick", "h2", "", "", "", "", 6667, false, false, "", ""},
        AddCase{"SameHost", "irc.example.org", "me", "", "", "", 7000, false, false, "", ""},
        AddCase{"LineFeedInHost", "h2\nQUIT", "me", "", "", "", 6667, false, false, "", ""},
        AddCase{"CarriageReturnInNick", "h2", "me\r", "", "", "", 6667, false, false, "", ""},
        AddCase{"LineFeedInRealname", "h2", "me", "a\nb", "", "", 6667, false, false, "", ""},
        AddCase{"LineFeedInPassword", "h2", "me", "", "", "p\r\nQUIT", 6667, false, false, "", ""},
        AddCase{"LineFeedInChannels", "h2", "me", "", "#a\r\nJOIN #b", "", 6667, false, false, "",
                ""},
        AddCase{"NulInNick", std::string("h2"), std::string("m\0e", 3), "", "", "", 6667, false,
                false, "", ""},
        AddCase{"PortAboveRangeClamped", "h2", "me", "", "", "", 65535, false, true, "me", ""}),
    [](const ::testing::TestParamInfo<AddCase>& i) { return std::string(i.param.name); });

TEST_F(ServerDialogTest, PortSpinnerKeepsItsRange) {
  Probe d(owner, FXArray<ServerInfo>());
  queueEdit(&d, ServerDialog::ID_ADD, [](EditDialog& e) {
    e.port->setValue(70000);
    EXPECT_EQ(e.port->getValue(), 65535);
    e.port->setValue(6667);
    EXPECT_EQ(e.port->getValue(), 6667);  // the toolkit's default range would give 100
  });
  driver.step([&]() { send(d, ServerDialog::ID_SAVECLOSE); });
  run(d);
  ASSERT_EQ(d.getServers().no(), 1);
  EXPECT_EQ(d.getServers()[0].port, 6667);
}

TEST_F(ServerDialogTest, ModifyKeepsOrRefusesHostName) {
  Probe d(owner, listOf({entry("alpha", 6667, "a", "A", "#x", "pw", TRUE), entry("beta")}));
  // Modify the second entry, keeping its host name: accepted.
  driver.step([&]() { click(d, 1); });
  driver.step([&]() { send(d, ServerDialog::ID_MODIFY); });
  driver.step([&]() {
    EditDialog e = EditDialog::current();
    ASSERT_TRUE(e.complete());
    EXPECT_EQ(e.host->getText(), "beta");
    EXPECT_EQ(e.nick->getText(), "nick");
    EXPECT_EQ(e.real->getText(), "Real");
    e.port->setValue(7000);
    e.real->setText("");
    e.accept();
  });
  driver.step([&]() {
    EXPECT_EQ(d.list->getCurrentItem(), 0);
    EXPECT_EQ(d.hostname->getText(), "alpha");
    // Renaming the second one to the first's host name: dropped.
    click(d, 1);
  });
  queueEdit(&d, ServerDialog::ID_MODIFY, [](EditDialog& e) {
    e.host->setText("alpha");
    e.port->setValue(1);
  });
  // A cancelled edit changes nothing either.
  driver.step([&]() { click(d, 0); });
  queueEdit(
      &d, ServerDialog::ID_MODIFY,
      [](EditDialog& e) {
        EXPECT_EQ(e.passwd->getText(), "pw");
        EXPECT_TRUE(e.autoc->getCheck());
        e.host->setText("changed");
      },
      false);
  driver.step([&]() { send(d, ServerDialog::ID_SAVECLOSE); });
  EXPECT_NE(run(d), 0u);
  FXArray<ServerInfo> s = d.getServers();
  ASSERT_EQ(s.no(), 2);
  EXPECT_EQ(s[0].hostname, "alpha");
  EXPECT_EQ(s[0].passwd, "pw");
  EXPECT_EQ(s[1].hostname, "beta");
  EXPECT_EQ(s[1].port, 7000);
  EXPECT_EQ(s[1].realname, "nick");
}

TEST_F(ServerDialogTest, DeleteRemovesCurrentEntryWithoutAsking) {
  Probe d(owner, listOf({entry("alpha"), entry("beta"), entry("gamma")}));
  driver.step([&]() {
    click(d, 1);
    send(d, ServerDialog::ID_DELETE);
    ASSERT_EQ(d.list->getNumItems(), 2);
    EXPECT_EQ(d.list->getItemText(0), "alpha");
    EXPECT_EQ(d.list->getItemText(1), "gamma");
    EXPECT_EQ(d.hostname->getText(), "alpha");
    send(d, ServerDialog::ID_DELETE);
    send(d, ServerDialog::ID_DELETE);
    EXPECT_EQ(d.list->getNumItems(), 0);
    EXPECT_EQ(d.hostname->getText(), "");
    EXPECT_EQ(d.nick->getText(), "");
    EXPECT_FALSE(d.buttonJoin->isEnabled());
    EXPECT_FALSE(d.buttonModify->isEnabled());
    EXPECT_FALSE(d.buttonDelete->isEnabled());
    // Nothing left to delete or modify: no crash, nothing changes.
    send(d, ServerDialog::ID_DELETE);
    send(d, ServerDialog::ID_MODIFY);
    send(d, ServerDialog::ID_SAVECLOSE);
  });
  EXPECT_NE(run(d), 0u);
  EXPECT_EQ(d.getServers().no(), 0);
}

TEST_F(ServerDialogTest, DetailsAndTooltips) {
  const char* host18 = "abcdefghijklmnopqr";   // 18 bytes
  const char* host19 = "abcdefghijklmnopqrs";  // 19 bytes
  Probe d(owner, listOf({entry(host18, 6667, "n", "r", "#a-very-long-channel-list", "p"),
                         entry(host19, 1234, "nick-of-19-bytes-xx", "short", "#c",
                               "a-very-long-password-here", TRUE)}));
  EXPECT_EQ(d.hostname->getText(), host18);
  EXPECT_EQ(d.hostname->getTipText(), "");
  EXPECT_EQ(d.channels->getTipText(), "#a-very-long-channel-list");
  EXPECT_TRUE(d.buttonJoin->isEnabled());
  click(d, 1);
  EXPECT_EQ(d.hostname->getTipText(), host19);
  EXPECT_EQ(d.port->getText(), "1234");
  EXPECT_EQ(d.nick->getTipText(), "nick-of-19-bytes-xx");
  EXPECT_EQ(d.realname->getTipText(), "");
  EXPECT_EQ(d.channels->getTipText(), "");
  EXPECT_EQ(d.passwd->getText(), "a-very-long-password-here");
  EXPECT_EQ(d.passwd->getTipText(), "");
  EXPECT_EQ(d.port->getTipText(), "");
  EXPECT_TRUE(d.autoconnect->getCheck());
  EXPECT_TRUE(d.passwd->getTextStyle() & TEXTFIELD_PASSWD);
  EXPECT_FALSE(d.hostname->isEditable());
  // Deselecting disables the entry buttons.
  d.handle(d.list, FXSEL(SEL_DESELECTED, ServerDialog::ID_LIST), (void*)(FXival)1);
  EXPECT_FALSE(d.buttonJoin->isEnabled());
  EXPECT_FALSE(d.buttonDelete->isEnabled());
}

TEST_F(ServerDialogTest, JoinAndDoubleClickPickAnEntry) {
  {
    Probe d(owner, listOf({entry("alpha"), entry("beta")}));
    driver.step([&]() {
      click(d, 1);
      send(d, ServerDialog::ID_JOIN);
    });
    EXPECT_NE(run(d), 0u);
    EXPECT_EQ(d.getIndexJoin(), 1);
  }
  {
    Probe d(owner, listOf({entry("alpha"), entry("beta")}));
    driver.step([&]() {
      // Empty space below the entries: nothing happens.
      d.handle(d.list, FXSEL(SEL_DOUBLECLICKED, ServerDialog::ID_LIST), (void*)(FXival)-1);
      EXPECT_TRUE(d.shown());
    });
    driver.step([&]() {
      d.handle(d.list, FXSEL(SEL_DOUBLECLICKED, ServerDialog::ID_LIST), (void*)(FXival)1);
    });
    EXPECT_NE(run(d), 0u);
    EXPECT_EQ(d.getIndexJoin(), 1);
    EXPECT_FALSE(d.shown());
  }
}

// Escape and the close box end the run like Cancel: nothing joins.
TEST_F(ServerDialogTest, EscapeAndCloseCancel) {
  enum How { CANCEL, ESCAPE, CLOSE_MESSAGE, WINDOW_MANAGER_CLOSE };
  for (How how : {CANCEL, ESCAPE, CLOSE_MESSAGE, WINDOW_MANAGER_CLOSE}) {
    SCOPED_TRACE(how);
    Probe d(owner, listOf({entry("alpha"), entry("beta")}));
    driver.step([&]() { send(d, ServerDialog::ID_DELETE); });
    driver.step([&, how]() {
      switch (how) {
        case CANCEL:
          send(d, ServerDialog::ID_CANCELBUTTON);
          break;
        case ESCAPE: {
          FXEvent ev;
          ev.type = SEL_KEYPRESS;
          ev.code = KEY_Escape;
          ev.state = 0;
          ev.text = "\x1b";
          d.handle(&d, FXSEL(SEL_KEYPRESS, 0), &ev);
          break;
        }
        case CLOSE_MESSAGE:
          d.handle(&d, FXSEL(SEL_CLOSE, 0), NULL);
          break;
        case WINDOW_MANAGER_CLOSE:
          sendDeleteWindow(app, &d);
          break;
      }
    });
    EXPECT_EQ(run(d), 0u);
    EXPECT_EQ(d.getIndexJoin(), -1);
    EXPECT_FALSE(d.shown());
  }
}

TEST_F(ServerDialogTest, OtherKeysAreNotTaken) {
  Probe d(owner, listOf({entry("alpha")}));
  FXEvent ev;
  ev.type = SEL_KEYPRESS;
  ev.code = KEY_a;
  ev.state = 0;
  ev.text = "a";
  EXPECT_EQ(d.handle(&d, FXSEL(SEL_KEYPRESS, 0), &ev), 0);
}

TEST_F(ServerDialogTest, HostnameExistIsCaseSensitive) {
  Probe d(owner, listOf({entry("Alpha")}));
  EXPECT_TRUE(d.hostnameExist("Alpha"));
  EXPECT_FALSE(d.hostnameExist("alpha"));
  EXPECT_FALSE(d.hostnameExist(""));
}

}  // namespace
