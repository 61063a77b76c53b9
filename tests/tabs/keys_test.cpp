// Tab, Up and Down reaching the tab from its command line.
#include <gtest/gtest.h>

#include <fxkeys.h>

#include "support/tabs/TabSession.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

FXApp* app() {
  return tabTestAppWithIcons();
}

class KeysTab : public ::testing::Test {
protected:
  void SetUp() override {
    session = new TabSession();
    tab = session->addTab("#x", IrcTabItem::CHANNEL);
    session->window->showAndSettle();
    session->serverSays(":irc.test 353 me = #x :carl alice bobby bob");
    EXPECT_EQ(session->sent(),
              (std::vector<std::string>{"MODE #x"}));  // asked by a new channel tab
    tab->commandline->setFocus();
    settle(app());
  }
  void TearDown() override { delete session; }

  // A key press as the toolkit hands it to the focused command line.
  long press(FXuint key) {
    FXEvent ev = FXEvent();
    ev.type = SEL_KEYPRESS;
    ev.code = key;
    return tab->commandline->handle(tab->commandline, FXSEL(SEL_KEYPRESS, 0), &ev);
  }

  std::string line() { return tab->commandline->getText().text(); }

  TabSession* session;
  IrcTabItem* tab;
};

TEST_F(KeysTab, TabCompletesNicksOfTheSortedUserList) {
  tab->commandline->setText("b");
  EXPECT_EQ(press(KEY_Tab), 1);
  EXPECT_EQ(line(), "bob: ");
  press(KEY_Tab);
  EXPECT_EQ(line(), "bobby: ");
  EXPECT_EQ(tab->commandline->getCursorPos(), 7);
  tab->commandline->setText("/jo");
  press(KEY_Tab);
  EXPECT_EQ(line(), "/JOIN");
  EXPECT_TRUE(tab->commandline->hasFocus());
}

// Tab with Ctrl or Alt is left to the main window's accelerators.
TEST_F(KeysTab, TabWithCtrlOrAltIsNotTaken) {
  const FXuint states[] = {CONTROLMASK, ALTMASK, CONTROLMASK | SHIFTMASK};
  for (FXuint state : states) {
    tab->commandline->setText("/jo");
    FXEvent ev = FXEvent();
    ev.type = SEL_KEYPRESS;
    ev.code = KEY_Tab;
    ev.state = state;
    EXPECT_EQ(
        tab->onKeyPress(tab->commandline, FXSEL(SEL_KEYPRESS, IrcTabItem::ID_COMMANDLINE), &ev), 0)
        << state;
    EXPECT_EQ(line(), "/jo") << state;
  }
}

TEST_F(KeysTab, UpAndDownWalkTheLinesEntered) {
  for (const char* text : {"one", "two"}) enterLine(tab, text);
  EXPECT_EQ(session->sent(), (std::vector<std::string>{"PRIVMSG #x :one", "PRIVMSG #x :two"}));
  tab->commandline->setText("typing");
  const char* steps[][2] = {{"up", "two"},   {"up", "one"}, {"up", "one"},
                            {"down", "two"}, {"down", ""},  {"down", ""}};
  for (auto& step : steps) {
    EXPECT_EQ(press(std::string(step[0]) == "up" ? KEY_Up : KEY_Down), 1);
    EXPECT_EQ(line(), step[1]) << step[0];
  }
}

TEST_F(KeysTab, OtherKeysAndAnUnfocusedLineAreLeftToTheField) {
  tab->commandline->setText("b");
  FXEvent ev = FXEvent();
  ev.code = KEY_Left;
  EXPECT_EQ(tab->handle(tab->commandline, FXSEL(SEL_KEYPRESS, IrcTabItem::ID_COMMANDLINE), &ev), 0);
  tab->topicline->setFocus();
  ev.code = KEY_Tab;
  EXPECT_EQ(tab->handle(tab->commandline, FXSEL(SEL_KEYPRESS, IrcTabItem::ID_COMMANDLINE), &ev), 0);
  EXPECT_EQ(line(), "b");
}

}  // namespace
