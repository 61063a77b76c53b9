// Operator actions of the user pop-up menu on a channel tab that stops
// being that channel while the menu or a kick/ban dialog is open (the main
// window turns the last tab into the server tab on a kick, a join may then
// make it another channel): nothing is sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/tabs/TabSession.h"
#include "tabs/IrcTabItem.h"

namespace {

FXApp* app() {
  return tabTestAppWithIcons();
}

// Runs fn on the innermost modal window once it is shown, then closes it
// unless fn did.
class OnModal : public FXObject {
  FXDECLARE(OnModal)
public:
  enum { ID_TICK = 1 };
  explicit OnModal(std::function<void(FXWindow*)> f = nullptr) : fn(f) {}
  ~OnModal() { app()->removeTimeout(this, ID_TICK); }
  void arm() { app()->addTimeout(this, ID_TICK, 20); }
  long onTick(FXObject*, FXSelector, void*) {
    FXWindow* w = app()->getModalWindow();
    if (!w || !w->shown()) {
      if (++waits < 250) arm();
      return 1;
    }
    ran = true;
    if (fn) fn(w);
    if (app()->getModalWindow() == w && w->shown()) {
      if (w->isMemberOf(FXMETACLASS(FXPopup)))
        static_cast<FXPopup*>(w)->popdown();
      else
        w->handle(w, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
    }
    return 1;
  }
  std::function<void(FXWindow*)> fn;
  int waits = 0;
  bool ran = false;

protected:
  OnModal(const OnModal&) = delete;
};

FXDEFMAP(OnModal) OnModalMap[] = {FXMAPFUNC(SEL_TIMEOUT, OnModal::ID_TICK, OnModal::onTick)};
FXIMPLEMENT(OnModal, FXObject, OnModalMap, ARRAYNUMBER(OnModalMap))

class PopupActions : public ::testing::Test {
protected:
  void SetUp() override {
    chan = s.addTab("#x", IrcTabItem::CHANNEL);
    s.window->showAndSettle();
    s.serverSays({":irc.test 353 me = #x :@me bob", ":bob!b@h1 JOIN #y"});
    s.sent();
  }

  // Right-clicks bob in the user list; the menu is closed again at once.
  void rightClickBob() {
    FXList* list = chan->users;
    FXint index = list->findItem("bob", -1, SEARCH_EXACT | SEARCH_FORWARD);
    ASSERT_GE(index, 0);
    FXint y = -1;
    for (FXint yy = 0; yy < list->getHeight() && y < 0; yy++)
      if (list->getItemAt(5, yy) == index) y = yy;
    ASSERT_GE(y, 0);
    FXEvent ev = FXEvent();
    ev.type = SEL_RIGHTBUTTONRELEASE;
    ev.code = RIGHTBUTTON;
    ev.win_x = 5;
    ev.win_y = y;
    list->translateCoordinatesTo(ev.root_x, ev.root_y, app()->getRootWindow(), 5, y);
    OnModal menu;
    menu.arm();
    list->handle(list, FXSEL(SEL_RIGHTBUTTONRELEASE, 0), &ev);
    ASSERT_TRUE(menu.ran);
  }

  // Chooses an action; `meanwhile` runs while its dialog is open, and the
  // dialog is then closed with OK. FALSE when no dialog opened.
  bool act(FXSelector id, std::function<void()> meanwhile) {
    OnModal dialog([&](FXWindow* w) {
      if (meanwhile) meanwhile();
      if (w->shown()) w->handle(w, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
    });
    dialog.arm();
    chan->handle(chan, FXSEL(SEL_COMMAND, id), NULL);
    return dialog.ran;
  }

  TabSession s;
  IrcTabItem* chan;
};

TEST_F(PopupActions, NothingSentOnceTheTabIsAnotherChannelOrTheServerTab) {
  const auto retype = [this]() { chan->setType(IrcTabItem::SERVER, "irc.test"); };
  const auto rename = [this]() {
    chan->setType(IrcTabItem::SERVER, "irc.test");
    chan->setType(IrcTabItem::CHANNEL, "#y");
  };
  struct Case {
    const char* what;
    FXSelector id;
    bool dialog;
    std::function<void()> before;  // after the right click, before the action
    std::function<void()> during;  // while its dialog is open
    std::vector<std::string> sent;
  } cases[] = {
      {"op", IrcTabItem::ID_OP, false, nullptr, nullptr, {"MODE #x +o bob"}},
      {"op, retyped", IrcTabItem::ID_OP, false, retype, nullptr, {}},
      // A rename asks for the new channel's modes, and that is all.
      {"deop, renamed", IrcTabItem::ID_DEOP, false, rename, nullptr, {"MODE #y"}},
      {"voice, retyped", IrcTabItem::ID_VOICE, false, retype, nullptr, {}},
      {"devoice, renamed", IrcTabItem::ID_DEVOICE, false, rename, nullptr, {"MODE #y"}},
      {"kick", IrcTabItem::ID_KICK, true, nullptr, nullptr, {"KICK #x bob :"}},
      {"kick, retyped in the dialog", IrcTabItem::ID_KICK, true, nullptr, retype, {}},
      {"ban, renamed in the dialog", IrcTabItem::ID_BAN, true, nullptr, rename, {"MODE #y"}},
      {"kickban, retyped in the dialog", IrcTabItem::ID_KICKBAN, true, nullptr, retype, {}},
      {"kickban, renamed before", IrcTabItem::ID_KICKBAN, false, rename, nullptr, {"MODE #y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chan->setType(IrcTabItem::CHANNEL, "#x");
    chan->iamOp = TRUE;
    s.serverSays(":irc.test 353 me = #x :@me bob");
    s.sent();
    rightClickBob();
    if (c.before) c.before();
    EXPECT_EQ(act(c.id, c.during), c.dialog);
    EXPECT_EQ(s.sent(), c.sent);
  }
}

}  // namespace
