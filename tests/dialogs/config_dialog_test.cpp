#include <gtest/gtest.h>

#include "dialogs/ConfigDialog.h"
#include "support/gui/ModalDriver.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the protected parts of the dialog to the tests.
struct Probe : public ConfigDialog {
  template <typename... A>
  Probe(A... a) : ConfigDialog(a...) {}
  using ConfigDialog::addCommand;
  using ConfigDialog::addUser;
  using ConfigDialog::channels;
  using ConfigDialog::commands;
  using ConfigDialog::currentTheme;
  using ConfigDialog::deleteCommand;
  using ConfigDialog::deleteTheme;
  using ConfigDialog::deleteUser;
  using ConfigDialog::fontButton;
  using ConfigDialog::hiliteColor;
  using ConfigDialog::iconAdmin;
  using ConfigDialog::iconAway;
  using ConfigDialog::iconNormal;
  using ConfigDialog::iconOwner;
  using ConfigDialog::iconThemes;
  using ConfigDialog::ircfontButton;
  using ConfigDialog::ircStyles;
  using ConfigDialog::ircText;
  using ConfigDialog::logCheck;
  using ConfigDialog::logPathText;
  using ConfigDialog::lookColors;
  using ConfigDialog::maxAwaySpinner;
  using ConfigDialog::menuLabels;
  using ConfigDialog::modifyUser;
  using ConfigDialog::nickCharText;
  using ConfigDialog::selectPath;
  using ConfigDialog::selFocusLabel;
  using ConfigDialog::servers;
  using ConfigDialog::serverWindowCheck;
  using ConfigDialog::shadowColor;
  using ConfigDialog::textTest;
  using ConfigDialog::themeList;
  using ConfigDialog::tipLabel;
  using ConfigDialog::users;
};

// Every setting the main window hands over, with plain defaults.
struct Settings {
  IrcColor colors{FXRGB(0, 0, 0),   FXRGB(255, 255, 255), FXRGB(191, 191, 191), FXRGB(255, 165, 0),
                  FXRGB(0, 0, 255), FXRGB(255, 0, 0),     FXRGB(0, 255, 0)};
  FXString commandsList = "ban;me;";
  FXArray<IgnoreUser> usersIgnore;
  FXString themePath = "internal";
  FXString themesList = "internal;";
  FXint maxAway = 200;
  FXbool logging = FALSE;
  FXString logPath = "/nonexistent/logs";
  FXbool serverWindow = TRUE;
  FXString nickChar = ":";
  FXString ircFont;
  FXbool sameCmd = FALSE;
  FXbool sameList = TRUE;

  Settings& user(const char* nick, const char* channel, const char* server) {
    usersIgnore.append(IgnoreUser(nick, channel, server));
    return *this;
  }
};

Probe* build(const Settings& s) {
  TestApp& t = TestApp::get();
  FXString font = s.ircFont.empty() ? t.app->getNormalFont()->getFont() : s.ircFont;
  const IrcColor& c = s.colors;
  return new Probe(t.main, c.text, c.back, c.user, c.action, c.notice, c.error, c.hilight,
                   s.commandsList, s.usersIgnore, s.themePath, s.themesList, s.maxAway, s.logging,
                   s.logPath, s.serverWindow, s.nickChar, font, s.sameCmd, s.sameList);
}

// The widgets of a type below a window, in tree order.
template <typename T>
void collect(FXWindow* w, std::vector<T*>& out) {
  for (FXWindow* c = w->getFirst(); c; c = c->getNext()) {
    if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    collect(c, out);
  }
}
template <typename T>
std::vector<T*> all(FXWindow* w) {
  std::vector<T*> out;
  collect(w, out);
  return out;
}
template <typename T>
T* byText(FXWindow* w, const char* text) {
  for (T* t : all<T>(w)) {
    if (t->getText() == text) return t;
  }
  return NULL;
}

// The small dialog running modally above the preferences, if any.
FXDialogBox* nested() {
  FXWindow* w = TestApp::get().app->getModalWindow();
  if (dynamic_cast<ConfigDialog*>(w)) return NULL;
  return dynamic_cast<FXDialogBox*>(w);
}

void accept(FXDialogBox* d) {
  d->handle(d, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
}
void cancel(FXDialogBox* d) {
  d->handle(d, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
}

// A key pressed and released on a window, as the event loop delivers it.
void key(FXWindow* w, FXuint code) {
  FXEvent ev;
  ev.type = SEL_KEYPRESS;
  ev.code = code;
  ev.state = 0;
  ev.text = "";
  w->handle(w, FXSEL(SEL_KEYPRESS, 0), &ev);
  ev.type = SEL_KEYRELEASE;
  w->handle(w, FXSEL(SEL_KEYRELEASE, 0), &ev);
}

std::string lookKey(const char* name) {
  return TestApp::get().app->reg().readStringEntry("SETTINGS", name, "");
}

class ConfigDialogTest : public ::testing::Test {
protected:
  FXApp* app = TestApp::get().app;
  ModalDriver driver{TestApp::get().app};
  Probe* d = NULL;
  FXColor saved[10];

  void SetUp() override {
    saved[0] = app->getBaseColor();
    saved[1] = app->getBorderColor();
    saved[2] = app->getBackColor();
    saved[3] = app->getForeColor();
    saved[4] = app->getSelbackColor();
    saved[5] = app->getSelforeColor();
    saved[6] = app->getTipbackColor();
    saved[7] = app->getTipforeColor();
    saved[8] = app->getSelMenuBackColor();
    saved[9] = app->getSelMenuTextColor();
    app->reg().deleteSection("SETTINGS");
  }
  void TearDown() override {
    delete d;
    setLook(saved);
  }
  void setLook(const FXColor c[10]) {
    app->setBaseColor(c[0]);
    app->setBorderColor(c[1]);
    app->setBackColor(c[2]);
    app->setForeColor(c[3]);
    app->setSelbackColor(c[4]);
    app->setSelforeColor(c[5]);
    app->setTipbackColor(c[6]);
    app->setTipforeColor(c[7]);
    app->setSelMenuBackColor(c[8]);
    app->setSelMenuTextColor(c[9]);
  }
  void setLook(const ColorTheme& t) {
    const FXColor c[10] = {t.base,    t.border,  t.back,    t.fore,     t.selback,
                           t.selfore, t.tipback, t.tipfore, t.menuback, t.menufore};
    setLook(c);
  }

  // Runs the dialog modally with the queued steps; returns what execute returned.
  FXuint run() {
    driver.finish();
    driver.start();
    FXuint rc = d->execute(PLACEMENT_OWNER);
    driver.clear();
    EXPECT_NE(rc, (FXuint)ModalDriver::STOPPED) << "the steps did not end the dialog";
    return rc;
  }
  void send(FXuint id, void* data = NULL) { d->handle(d, FXSEL(SEL_COMMAND, id), data); }
  void close() { send(ConfigDialog::ID_CLOSEBUTTON); }
  // Queues a command that opens a small dialog, then what to do inside it.
  void queueNested(FXuint id, std::function<void(FXDialogBox*)> inside) {
    driver.step([this, id]() { send(id); });
    driver.step([inside]() {
      FXDialogBox* box = nested();
      ASSERT_TRUE(box != NULL) << "no dialog opened";
      inside(box);
    });
  }
  // Picks a row of the theme list as a choice there does.
  void chooseTheme(FXint row) {
    d->themeList->setCurrentItem(row);
    d->handle(d->themeList, FXSEL(SEL_COMMAND, ConfigDialog::ID_THEME), (void*)(FXival)row);
  }
  // Queues a theme choice, then a bold look font of the given size
  // (in tenths of a point) accepted in the font dialog.
  void queueThemeAndBoldFont(FXint row, FXuint size) {
    driver.step([this, row]() {
      chooseTheme(row);
      send(ConfigDialog::ID_FONT);
    });
    driver.step([size]() {
      FXFontDialog* fd = dynamic_cast<FXFontDialog*>(nested());
      ASSERT_TRUE(fd != NULL);
      FXFontDesc sel;
      fd->getFontSelection(sel);
      sel.size = size;
      sel.weight = FXFont::Bold;
      fd->setFontSelection(sel);
      accept(fd);
    });
  }
  // Shows a page by a click on its button in the left column.
  void openPage(const char* caption) {
    FXButton* b = byText<FXButton>(d, caption);
    ASSERT_TRUE(b != NULL) << caption;
    driver.click(b);
  }
  // A real click on a row of a list, with the list's page shown first.
  void click(FXList* list, FXint row) {
    const char* page = list == d->iconThemes ? "Other" : "Ignore";
    openPage(page);
    driver.clickRow(list, row);
  }
  // A real click on a button; a disabled one ignores it.
  void press(FXButton* b) { driver.click(b); }
  // The rows selected in a list.
  static std::vector<FXint> selected(FXList* list) {
    std::vector<FXint> rows;
    for (FXint i = 0; i < list->getNumItems(); i++) {
      if (list->isItemSelected(i)) rows.push_back(i);
    }
    return rows;
  }
  // Every column of the users group shows row selected and current (or,
  // with row -1, nothing selected), and Modify and Delete follow.
  void expectUserRow(FXint row) {
    for (FXList* list : {d->users, d->channels, d->servers}) {
      if (row < 0) {
        EXPECT_TRUE(selected(list).empty());
      } else {
        EXPECT_EQ(selected(list), std::vector<FXint>({row}));
        EXPECT_EQ(list->getCurrentItem(), row);
      }
    }
    EXPECT_EQ(d->deleteUser->isEnabled(), row >= 0);
    EXPECT_EQ(d->modifyUser->isEnabled(), row >= 0);
  }
};

// ---- structure, closing and results ----

TEST_F(ConfigDialogTest, CloseWithoutChangesReturnsTheValuesPassedIn) {
  Settings s;
  s.user("bob", "#a,#b", "all");
  s.logging = TRUE;
  s.logPath = "/tmp";
  d = build(s);
  driver.step([&]() {
    EXPECT_EQ(FXString(d->getTitle()), "Preferences");
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_FALSE(d->shown());
  IrcColor c = d->getColors();
  EXPECT_EQ(c.text, s.colors.text);
  EXPECT_EQ(c.back, s.colors.back);
  EXPECT_EQ(c.user, s.colors.user);
  EXPECT_EQ(c.action, s.colors.action);
  EXPECT_EQ(c.notice, s.colors.notice);
  EXPECT_EQ(c.error, s.colors.error);
  EXPECT_EQ(c.hilight, s.colors.hilight);
  EXPECT_EQ(d->getCommandsList(), "ban;me;");
  ASSERT_EQ(d->getUsersIgnore().no(), 1);
  EXPECT_EQ(d->getUsersIgnore()[0].channel, "#a,#b");
  EXPECT_EQ(d->getThemePath(), "internal");
  EXPECT_EQ(d->getThemesList(), "internal;");
  EXPECT_EQ(d->getMaxAway(), 200);
  EXPECT_TRUE(d->getLogging());
  EXPECT_EQ(d->getLogPath(), "/tmp");
  EXPECT_TRUE(d->getServerWindow());
  EXPECT_EQ(d->getNickCompletionChar(), ":");
  EXPECT_FALSE(d->getSameCmd());
  EXPECT_TRUE(d->getSameList());
  // The font comes back as the description of the font built from it.
  FXFont expected(app, app->getNormalFont()->getFont());
  EXPECT_EQ(d->getIrcFont(), expected.getFont());
  // The look keys are written even without changes.
  EXPECT_FALSE(lookKey("basecolor").empty());
  EXPECT_FALSE(lookKey("normalfont").empty());
}

TEST_F(ConfigDialogTest, WaysToLeaveWithoutSaving) {
  enum Way { CANCEL_BUTTON, ESCAPE, WINDOW_CLOSE };
  for (Way way : {CANCEL_BUTTON, ESCAPE, WINDOW_CLOSE}) {
    SCOPED_TRACE(way);
    app->reg().deleteSection("SETTINGS");
    delete d;
    d = build(Settings());
    bool sawNested = false;
    driver.step([&]() {
      d->maxAwaySpinner->setValue(5);
      d->logCheck->setCheck(TRUE, TRUE);
      if (way == CANCEL_BUTTON) send(ConfigDialog::ID_CANCELBUTTON);
      if (way == ESCAPE) key(d, KEY_Escape);
      if (way == WINDOW_CLOSE) sendDeleteWindow(app, d);
    });
    // Escape must not reach the toolkit's cancel identifier, which is Add here.
    driver.step([&]() {
      if (FXDialogBox* box = nested()) {
        sawNested = true;
        cancel(box);
      }
    });
    EXPECT_EQ(run(), 0u);
    EXPECT_FALSE(sawNested);
    EXPECT_FALSE(d->shown());
    EXPECT_EQ(d->getCommandsList(), "ban;me;");
    EXPECT_FALSE(app->reg().existingEntry("SETTINGS", "basecolor"));
    EXPECT_FALSE(app->reg().existingEntry("SETTINGS", "normalfont"));
  }
}

TEST_F(ConfigDialogTest, ReturnClosesUnlessAFieldTakesIt) {
  d = build(Settings());
  driver.step([&]() {
    // The completion field takes Return for itself.
    d->nickCharText->setFocus();
    key(d, KEY_Return);
  });
  driver.step([&]() {
    EXPECT_TRUE(d->shown());
    EXPECT_EQ(app->getModalWindow(), d);
    if (d->getFocus()) d->getFocus()->killFocus();
    key(d, KEY_Return);
  });
  EXPECT_NE(run(), 0u);
  EXPECT_FALSE(lookKey("basecolor").empty());
}

TEST_F(ConfigDialogTest, PagesAndButtons) {
  d = build(Settings());
  FXSwitcher* switcher = all<FXSwitcher>(d)[0];
  EXPECT_EQ(switcher->getCurrent(), 0);
  // Labels keep their captions without the hot-key marks.
  const char* captions[] = {"Irc Text", "Ignore", "Other", "Look"};
  const char* titles[] = {"Irc text settings", "Ignore commands and users", "Other settings",
                          "FOX toolkit look for vomel"};
  for (int i = 0; i < 4; i++) {
    FXButton* b = byText<FXButton>(d, captions[i]);
    ASSERT_TRUE(b != NULL) << captions[i];
    b->getTarget()->handle(b, FXSEL(SEL_COMMAND, b->getSelector()), NULL);
    EXPECT_EQ(switcher->getCurrent(), i);
    FXLabel* title = dynamic_cast<FXLabel*>(childAt(childAt(switcher, i), 0));
    ASSERT_TRUE(title != NULL);
    EXPECT_EQ(title->getText(), titles[i]);
  }
  FXButton* closeButton = byText<FXButton>(d, "Close");
  ASSERT_TRUE(closeButton != NULL);
  EXPECT_TRUE(closeButton->getButtonStyle() & BUTTON_INITIAL);
  EXPECT_EQ(closeButton->getSelector(), (FXSelector)ConfigDialog::ID_CLOSEBUTTON);
}

// ---- IRC text page ----

TEST_F(ConfigDialogTest, PreviewStartsInThePassedColours) {
  Settings s;
  s.colors.text = FXRGB(255, 255, 255);
  s.colors.back = FXRGB(0, 0, 0);
  d = build(s);
  EXPECT_EQ(d->ircText->getTextColor(), FXRGB(255, 255, 255));
  EXPECT_EQ(d->ircText->getBackColor(), FXRGB(0, 0, 0));
  EXPECT_TRUE(d->ircText->isStyled());
  EXPECT_FALSE(d->ircText->isEditable());
  EXPECT_EQ(d->ircText->getText(),
            "[00:00:00] qim has joined to #vomel\n"
            "[00:00:00] <qim> Welcome in vomel\n"
            "[00:00:00] <zo> qim, vomel is nice\n"
            "[00:00:00] qim is online\n"
            "[00:00:00] server's NOTICE: nice notice\n"
            "[00:00:00] No error\n");
  // Time stamps plain, the rest of each line in its style; line 2 all plain.
  FXString text = d->ircText->getText();
  const struct {
    const char* span;
    int style;
  } spans[] = {{"qim has joined", 1}, {"<qim> Welcome", 0},   {"<zo> qim", 5},
               {"qim is online", 2},  {"server's NOTICE", 3}, {"No error", 4}};
  for (const auto& p : spans) {
    FXint pos = text.find(p.span);
    ASSERT_GE(pos, 0);
    FXchar style[2] = {0, 0};
    d->ircText->extractStyle(style, pos, 1);
    EXPECT_EQ(style[0], p.style) << p.span;
    d->ircText->extractStyle(style, pos - 2, 1);
    EXPECT_EQ(style[0], 0) << "time stamp before " << p.span;
  }
  const FXColor fores[] = {s.colors.user, s.colors.action, s.colors.notice, s.colors.error,
                           s.colors.hilight};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(d->ircStyles[i].normalForeColor, fores[i]);
    EXPECT_EQ(d->ircStyles[i].normalBackColor, FXRGB(0, 0, 0));
    EXPECT_EQ(d->ircStyles[i].hiliteBackColor, FXRGB(255, 128, 128));
    EXPECT_EQ(d->ircStyles[i].style, 0u);
  }
}

TEST_F(ConfigDialogTest, ColourWellsEditColoursAndPreview) {
  d = build(Settings());
  std::vector<FXColorWell*> wells = all<FXColorWell>(d);
  ASSERT_EQ(wells.size(), 17u);
  // Row order on the page: back, text, user, action, notice, error, hilight.
  wells[0]->setRGBA(FXRGB(10, 20, 30), TRUE);
  EXPECT_EQ(d->getColors().back, FXRGB(10, 20, 30));
  EXPECT_EQ(d->ircText->getBackColor(), FXRGB(10, 20, 30));
  for (int i = 0; i < 5; i++) EXPECT_EQ(d->ircStyles[i].normalBackColor, FXRGB(10, 20, 30));
  wells[1]->setRGBA(FXRGB(1, 2, 3), TRUE);
  EXPECT_EQ(d->getColors().text, FXRGB(1, 2, 3));
  EXPECT_EQ(d->ircText->getTextColor(), FXRGB(1, 2, 3));
  EXPECT_EQ(d->ircStyles[0].normalForeColor, FXRGB(191, 191, 191));
  const FXColor picked[] = {FXRGB(1, 1, 1), FXRGB(2, 2, 2), FXRGB(3, 3, 3), FXRGB(4, 4, 4),
                            FXRGB(5, 5, 5)};
  for (int i = 0; i < 5; i++) {
    // Dragging in the colour dialog sends SEL_CHANGED through the well.
    wells[2 + i]->setRGBA(picked[i]);
    wells[2 + i]->getTarget()->handle(wells[2 + i], FXSEL(SEL_CHANGED, FXDataTarget::ID_VALUE),
                                      (void*)(FXuval)picked[i]);
    EXPECT_EQ(d->ircStyles[i].normalForeColor, picked[i]) << i;
  }
  IrcColor c = d->getColors();
  EXPECT_EQ(c.user, picked[0]);
  EXPECT_EQ(c.action, picked[1]);
  EXPECT_EQ(c.notice, picked[2]);
  EXPECT_EQ(c.error, picked[3]);
  EXPECT_EQ(c.hilight, picked[4]);
}

TEST_F(ConfigDialogTest, SameFontChecksFollowTheirBoxes) {
  d = build(Settings());
  FXCheckButton* cmd = byText<FXCheckButton>(d, "Use same font for commandline");
  FXCheckButton* list = byText<FXCheckButton>(d, "Use same font for user list");
  ASSERT_TRUE(cmd && list);
  driver.step([&]() {
    // The boxes show the flags once the dialog has been updated.
    app->forceRefresh();
    EXPECT_FALSE(cmd->getCheck());
    EXPECT_TRUE(list->getCheck());
    cmd->setCheck(TRUE, TRUE);
    list->setCheck(FALSE, TRUE);
    EXPECT_TRUE(d->getSameCmd());
    EXPECT_FALSE(d->getSameList());
    send(ConfigDialog::ID_CANCELBUTTON);
  });
  EXPECT_EQ(run(), 0u);
}

TEST_F(ConfigDialogTest, IrcFontCaptionAndFontDialog) {
  FXFontDesc desc;
  app->getNormalFont()->getFontDesc(desc);
  desc.size = 120;
  desc.weight = FXFont::Bold;
  desc.slant = FXFont::Italic;
  FXFont bold(app, desc);
  Settings s;
  s.ircFont = bold.getFont();
  d = build(s);
  FXString caption = d->ircfontButton->getText();
  EXPECT_TRUE(caption.find(", 12, bold, italic") > 0) << caption.text();
  EXPECT_EQ(caption.rafter(',', 3), " 12, bold, italic");

  driver.step([&]() { send(ConfigDialog::ID_IRCFONT); });
  driver.step([&]() {
    FXFontDialog* fd = dynamic_cast<FXFontDialog*>(nested());
    ASSERT_TRUE(fd != NULL);
    EXPECT_EQ(FXString(fd->getTitle()), "Select font");
    FXFontDesc sel;
    fd->getFontSelection(sel);
    EXPECT_EQ(sel.size, 120u);
    sel.size = 90;
    sel.weight = FXFont::Normal;
    sel.slant = FXFont::Straight;
    fd->setFontSelection(sel);
    accept(fd);
  });
  driver.step([&]() {
    FXString now = d->ircfontButton->getText();
    EXPECT_EQ(now.rafter(','), " 9") << now.text();
    EXPECT_EQ(d->ircText->getFont()->getSize(), 90u);
    // A cancelled font dialog changes nothing.
    send(ConfigDialog::ID_IRCFONT);
  });
  driver.step([&]() {
    FXFontDialog* fd = dynamic_cast<FXFontDialog*>(nested());
    ASSERT_TRUE(fd != NULL);
    cancel(fd);
  });
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  FXFont back(app, d->getIrcFont());
  EXPECT_EQ(back.getSize(), 90u);
  EXPECT_EQ(back.getWeight(), (FXuint)FXFont::Normal);
}

// ---- ignore page ----

std::vector<std::string> comboItems(FXComboBox* combo) {
  std::vector<std::string> out;
  for (FXint i = 0; i < combo->getNumItems(); i++) out.push_back(combo->getItemText(i).text());
  return out;
}

TEST_F(ConfigDialogTest, CommandDialogOffersTheMissingWords) {
  d = build(Settings());
  EXPECT_EQ(d->commands->getNumItems(), 2);
  // Nothing is selected yet, so there is nothing to delete.
  EXPECT_FALSE(d->deleteCommand->isEnabled());
  queueNested(ConfigDialog::ID_ADDCOMMAND, [](FXDialogBox* box) {
    EXPECT_EQ(FXString(box->getTitle()), "Select ignore command");
    FXComboBox* combo = all<FXComboBox>(box)[0];
    EXPECT_EQ(comboItems(combo),
              std::vector<std::string>({"ctcp", "join", "nick", "notice", "part", "quit"}));
    EXPECT_EQ(combo->getText(), "ctcp");
    combo->setCurrentItem(3);
    accept(box);
  });
  driver.step([&]() {
    EXPECT_EQ(d->getCommandsList(), "ban;me;notice;");
    // Delete takes the clicked row ("me"), not the first.
    click(d->commands, 1);
    EXPECT_TRUE(d->deleteCommand->isEnabled());
    press(d->deleteCommand);
    EXPECT_EQ(d->getCommandsList(), "ban;notice;");
    EXPECT_FALSE(d->deleteCommand->isEnabled());
    // Selection drives the Delete button: a second click deselects.
    click(d->commands, 0);
    EXPECT_TRUE(d->deleteCommand->isEnabled());
    click(d->commands, 0);
    EXPECT_FALSE(d->deleteCommand->isEnabled());
    press(d->deleteCommand);
    EXPECT_EQ(d->getCommandsList(), "ban;notice;");
  });
  queueNested(ConfigDialog::ID_ADDCOMMAND, [](FXDialogBox* box) { cancel(box); });
  driver.step([&]() {
    EXPECT_EQ(d->getCommandsList(), "ban;notice;");
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getCommandsList(), "ban;notice;");
}

TEST_F(ConfigDialogTest, CommandListEdgeCases) {
  // Every word listed: an empty combo box, and OK adds nothing.
  Settings s;
  s.commandsList = "ban;ctcp;join;me;nick;notice;part;quit;";
  d = build(s);
  queueNested(ConfigDialog::ID_ADDCOMMAND, [](FXDialogBox* box) {
    EXPECT_EQ(all<FXComboBox>(box)[0]->getNumItems(), 0);
    accept(box);
  });
  driver.step([&]() {
    EXPECT_EQ(d->commands->getNumItems(), 8);
    EXPECT_EQ(d->getCommandsList(), "ban;ctcp;join;me;nick;notice;part;quit;");
    // Removing everything disables Delete; Delete with nothing selected is harmless.
    for (FXint left = 8; left > 0; left--) {
      click(d->commands, 0);
      press(d->deleteCommand);
      ASSERT_EQ(d->commands->getNumItems(), left - 1);
    }
    EXPECT_FALSE(d->deleteCommand->isEnabled());
    EXPECT_EQ(d->getCommandsList(), "");
    send(ConfigDialog::ID_DELETECOMMAND);
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getCommandsList(), "");
  delete d;

  // A last word without its ";" is not listed but kept until the list changes.
  s.commandsList = "ban;me";
  d = build(s);
  EXPECT_EQ(d->commands->getNumItems(), 1);
  EXPECT_EQ(d->getCommandsList(), "ban;me");
  queueNested(ConfigDialog::ID_ADDCOMMAND, [](FXDialogBox* box) {
    EXPECT_EQ(all<FXComboBox>(box)[0]->getText(), "ctcp");
    accept(box);
  });
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getCommandsList(), "ban;ctcp;");
  delete d;

  // A word differing only in case does not keep the real one from being offered.
  s.commandsList = "BAN;";
  d = build(s);
  EXPECT_FALSE(d->deleteCommand->isEnabled());
  queueNested(ConfigDialog::ID_ADDCOMMAND, [](FXDialogBox* box) {
    EXPECT_EQ(all<FXComboBox>(box)[0]->getText(), "ban");
    cancel(box);
  });
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getCommandsList(), "BAN;");
  delete d;
  s.commandsList = "";
  d = build(s);
  EXPECT_FALSE(d->deleteCommand->isEnabled());
}

// Fills the user dialog's three fields and presses OK.
std::function<void(FXDialogBox*)> fillUser(const char* nick, const char* channel,
                                           const char* server, const char* title = NULL) {
  return [=](FXDialogBox* box) {
    if (title) {
      EXPECT_EQ(FXString(box->getTitle()), title);
    }
    std::vector<FXTextField*> f = all<FXTextField>(box);
    ASSERT_EQ(f.size(), 3u);
    f[0]->setText(nick);
    f[1]->setText(channel);
    f[2]->setText(server);
    accept(box);
  };
}

TEST_F(ConfigDialogTest, AddIgnoredUsers) {
  Settings s;
  s.user("bob", "#a", "irc.example.org");
  d = build(s);
  EXPECT_FALSE(d->modifyUser->isEnabled());
  queueNested(ConfigDialog::ID_ADDUSER, [](FXDialogBox* box) {
    EXPECT_EQ(FXString(box->getTitle()), "Add ignore user");
    std::vector<FXTextField*> f = all<FXTextField>(box);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->getText(), "nick!user@host");
    EXPECT_EQ(f[1]->getText(), "all");
    EXPECT_EQ(f[2]->getText(), "all");
    EXPECT_EQ(f[1]->getTipText(), "Channels need to be comma separated");
    EXPECT_EQ(byText<FXLabel>(box, "Channel(s):")->getTipText(),
              "Channels need to be comma separated");
    f[0]->setText("alice");
    f[1]->setText("");
    f[2]->setText("");
    accept(box);
  });
  // Same nick refused, other case accepted, empty nick refused, cancel ignored.
  queueNested(ConfigDialog::ID_ADDUSER, fillUser("bob", "#x", "x"));
  queueNested(ConfigDialog::ID_ADDUSER, fillUser("Bob", "#x,#y", "irc.x"));
  queueNested(ConfigDialog::ID_ADDUSER, fillUser("", "#x", "x"));
  queueNested(ConfigDialog::ID_ADDUSER, [](FXDialogBox* box) { cancel(box); });
  // A pasted line break does not reach the stored pattern.
  queueNested(ConfigDialog::ID_ADDUSER, fillUser("eve\n", "#a\r\n", "srv\n"));
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  FXArray<IgnoreUser> u = d->getUsersIgnore();
  ASSERT_EQ(u.no(), 4);
  EXPECT_EQ(u[1].nick, "alice");
  EXPECT_EQ(u[1].channel, "all");
  EXPECT_EQ(u[1].server, "all");
  EXPECT_EQ(u[2].nick, "Bob");
  EXPECT_EQ(u[2].channel, "#x,#y");
  EXPECT_EQ(u[3].nick, "eve");
  EXPECT_EQ(u[3].channel, "#a");
  EXPECT_EQ(u[3].server, "srv");
  ASSERT_EQ(d->users->getNumItems(), 4);
  for (FXint i = 0; i < 4; i++) {
    EXPECT_EQ(d->users->getItemText(i), u[i].nick);
    EXPECT_EQ(d->channels->getItemText(i), u[i].channel);
    EXPECT_EQ(d->servers->getItemText(i), u[i].server);
  }
}

TEST_F(ConfigDialogTest, ModifyAndDeleteIgnoredUsers) {
  Settings s;
  s.user("bob", "#a", "all").user("carl", "all", "all");
  d = build(s);
  // Nothing selected: nothing to modify or delete.
  EXPECT_FALSE(d->modifyUser->isEnabled());
  EXPECT_FALSE(d->deleteUser->isEnabled());
  driver.step([&]() {
    // A click into the server column selects the whole row.
    click(d->servers, 1);
    expectUserRow(1);
    // A second click deselects it in every column.
    click(d->servers, 1);
    expectUserRow(-1);
    send(ConfigDialog::ID_MODIFYUSER);
    EXPECT_TRUE(nested() == NULL);
    click(d->channels, 1);
    expectUserRow(1);
  });
  queueNested(ConfigDialog::ID_MODIFYUSER, [](FXDialogBox* box) {
    EXPECT_EQ(FXString(box->getTitle()), "Modify ignore user");
    std::vector<FXTextField*> f = all<FXTextField>(box);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->getText(), "carl");
    EXPECT_EQ(f[1]->getText(), "all");
    EXPECT_EQ(f[1]->getTipText(), "");
    // Keeping the nick is accepted.
    f[1]->setText("#c");
    f[2]->setText("");
    accept(box);
  });
  // Taking another row's nick is refused.
  queueNested(ConfigDialog::ID_MODIFYUSER, fillUser("bob", "#z", "z"));
  driver.step([&]() {
    FXArray<IgnoreUser> u = d->getUsersIgnore();
    EXPECT_EQ(u[1].nick, "carl");
    EXPECT_EQ(u[1].channel, "#c");
    EXPECT_EQ(u[1].server, "all");
    EXPECT_EQ(d->channels->getItemText(1), "#c");
    click(d->users, 0);
    expectUserRow(0);
    press(d->deleteUser);
    ASSERT_EQ(d->getUsersIgnore().no(), 1);
    EXPECT_EQ(d->getUsersIgnore()[0].nick, "carl");
    EXPECT_EQ(d->servers->getNumItems(), 1);
    expectUserRow(-1);
    click(d->users, 0);
    press(d->deleteUser);
    EXPECT_EQ(d->getUsersIgnore().no(), 0);
    EXPECT_FALSE(d->modifyUser->isEnabled());
    EXPECT_FALSE(d->deleteUser->isEnabled());
    // With no row left both commands do nothing.
    send(ConfigDialog::ID_MODIFYUSER);
    send(ConfigDialog::ID_DELETEUSER);
    EXPECT_TRUE(nested() == NULL);
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getUsersIgnore().no(), 0);
}

TEST_F(ConfigDialogTest, OneClickSelectsTheRowInEveryColumn) {
  Settings s;
  s.user("bob", "#a", "one").user("carl", "#b", "two").user("dave", "#c", "three");
  d = build(s);
  driver.step([&]() {
    // Each column in turn, each time another row; the buttons follow.
    const struct {
      FXList* list;
      FXint row;
    } clicks[] = {{d->users, 2}, {d->channels, 0}, {d->servers, 1}, {d->users, 0}, {d->servers, 2}};
    for (const auto& c : clicks) {
      SCOPED_TRACE(c.row);
      click(c.list, c.row);
      expectUserRow(c.row);
    }
    // Delete and Modify act on that row.
    click(d->channels, 1);
    press(d->deleteUser);
    ASSERT_EQ(d->getUsersIgnore().no(), 2);
    EXPECT_EQ(d->getUsersIgnore()[0].nick, "bob");
    EXPECT_EQ(d->getUsersIgnore()[1].nick, "dave");
    expectUserRow(-1);
    press(d->deleteUser);
    EXPECT_EQ(d->getUsersIgnore().no(), 2);
    click(d->servers, 1);
    expectUserRow(1);
  });
  driver.step([&]() { driver.click(d->modifyUser, false); });
  driver.await([]() { return nested() != NULL; }, "the modify dialog");
  driver.step([&]() {
    std::vector<FXTextField*> f = all<FXTextField>(nested());
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->getText(), "dave");
    f[0]->setText("eve");
    accept(nested());
  });
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  FXArray<IgnoreUser> u = d->getUsersIgnore();
  ASSERT_EQ(u.no(), 2);
  EXPECT_EQ(u[0].nick, "bob");
  EXPECT_EQ(u[1].nick, "eve");
  EXPECT_EQ(u[1].server, "three");
}

// ---- other settings page ----

std::string themeDir() {
  return std::string(VOMEL_SOURCE_DIR) + "/icons/default";
}

TEST_F(ConfigDialogTest, ThemeSelectionLoadsPreviewIcons) {
  Settings s;
  s.themesList = FXString("internal;") + themeDir().c_str() + ";";
  s.themePath = themeDir().c_str();
  d = build(s);
  EXPECT_EQ(d->iconThemes->getNumItems(), 2);
  EXPECT_TRUE(d->iconThemes->isItemSelected(1));
  EXPECT_EQ(d->iconThemes->getCurrentItem(), 1);
  EXPECT_TRUE(d->iconAdmin->getIcon() != NULL);
  EXPECT_TRUE(d->iconNormal->getIcon() != NULL);
  EXPECT_TRUE(d->iconAway->getIcon() != NULL);
  EXPECT_TRUE(d->deleteTheme->isEnabled());
  EXPECT_EQ(d->iconAdmin->getText(), "");
  EXPECT_EQ(d->iconAdmin->getTipText(), "Admin");
  EXPECT_EQ(d->iconAway->getTipText(), "Away");
  driver.step([&]() {
    click(d->iconThemes, 0);
    EXPECT_EQ(d->getThemePath(), "internal");
    EXPECT_TRUE(d->iconOwner->getIcon() != NULL);
    // With two themes, Delete leaves one and the rest becomes the theme.
    send(ConfigDialog::ID_DELETETHEME);
    EXPECT_EQ(d->iconThemes->getNumItems(), 1);
    EXPECT_FALSE(d->deleteTheme->isEnabled());
    EXPECT_EQ(d->getThemePath(), themeDir().c_str());
    EXPECT_EQ(d->getThemesList(), (themeDir() + ";").c_str());
    // The last theme cannot be deleted.
    send(ConfigDialog::ID_DELETETHEME);
    EXPECT_EQ(d->iconThemes->getNumItems(), 1);
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getThemePath(), themeDir().c_str());
  delete d;

  // A theme that is not listed: nothing selected, no icons.
  s.themePath = "/elsewhere";
  d = build(s);
  EXPECT_EQ(d->iconThemes->getNumItems(), 2);
  EXPECT_FALSE(d->iconThemes->isItemSelected(0));
  EXPECT_FALSE(d->iconThemes->isItemSelected(1));
  EXPECT_TRUE(d->iconAdmin->getIcon() == NULL);
  EXPECT_EQ(d->getThemePath(), "/elsewhere");
}

TEST_F(ConfigDialogTest, ClickedThemeShowsSelectedAndDeleteTakesIt) {
  Settings s;
  s.themesList = FXString("internal;") + themeDir().c_str() + ";/elsewhere;";
  s.themePath = "/nowhere";
  d = build(s);
  // No theme selected: nothing to delete.
  EXPECT_FALSE(d->deleteTheme->isEnabled());
  driver.step([&]() {
    for (FXint row : {1, 0, 0, 2, 1}) {
      SCOPED_TRACE(row);
      click(d->iconThemes, row);
      EXPECT_EQ(selected(d->iconThemes), std::vector<FXint>({row}));
      EXPECT_EQ(d->iconThemes->getCurrentItem(), row);
      EXPECT_EQ(d->getThemePath(), d->iconThemes->getItemText(row));
      EXPECT_TRUE(d->deleteTheme->isEnabled());
    }
    EXPECT_TRUE(d->iconAdmin->getIcon() != NULL);
    // Delete removes the clicked theme; the last one becomes the theme.
    click(d->iconThemes, 0);
    press(d->deleteTheme);
    EXPECT_EQ(d->getThemesList(), (themeDir() + ";/elsewhere;").c_str());
    EXPECT_EQ(d->getThemePath(), "/elsewhere");
    EXPECT_EQ(selected(d->iconThemes), std::vector<FXint>({1}));
    click(d->iconThemes, 0);
    press(d->deleteTheme);
    EXPECT_EQ(d->getThemesList(), "/elsewhere;");
    EXPECT_FALSE(d->deleteTheme->isEnabled());
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getThemePath(), "/elsewhere");
}

TEST_F(ConfigDialogTest, AddThemeDirectories) {
  char tmpl[] = "/tmp/vomel-themes-XXXXXX";
  ASSERT_TRUE(mkdtemp(tmpl) != NULL);
  FXString base(tmpl);
  FXString good = base + "/good", empty = base + "/empty", semi = base + "/a;b";
  ASSERT_TRUE(FXDir::create(good) && FXDir::create(empty) && FXDir::create(semi));
  FILE* f = fopen((good + "/irc_normal.png").text(), "w");
  ASSERT_TRUE(f != NULL);
  fclose(f);
  f = fopen((semi + "/irc_normal.png").text(), "w");
  ASSERT_TRUE(f != NULL);
  fclose(f);

  d = build(Settings());
  EXPECT_FALSE(d->deleteTheme->isEnabled());
  auto pick = [](const FXString& dir) {
    return [dir](FXDialogBox* box) {
      FXDirDialog* dd = dynamic_cast<FXDirDialog*>(box);
      ASSERT_TRUE(dd != NULL);
      EXPECT_EQ(FXString(dd->getTitle()), "Select theme directory");
      dd->setDirectory(dir);
      accept(dd);
    };
  };
  queueNested(ConfigDialog::ID_ADDTHEME, pick(empty));
  queueNested(ConfigDialog::ID_ADDTHEME, pick(good));
  queueNested(ConfigDialog::ID_ADDTHEME, pick(good));
  queueNested(ConfigDialog::ID_ADDTHEME, pick(semi));
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getThemesList(), "internal;" + good + ";");
  EXPECT_EQ(d->iconThemes->getNumItems(), 2);
  EXPECT_FALSE(d->iconThemes->isItemSelected(1));
  EXPECT_EQ(d->getThemePath(), "internal");
  EXPECT_TRUE(d->deleteTheme->isEnabled());
  FXFile::remove(good + "/irc_normal.png");
  FXFile::remove(semi + "/irc_normal.png");
  FXDir::remove(good);
  FXDir::remove(empty);
  FXDir::remove(semi);
  FXDir::remove(base);
}

TEST_F(ConfigDialogTest, CompletionCharKeepsOneByte) {
  d = build(Settings());
  d->nickCharText->setText("ab");
  d->nickCharText->getTarget()->handle(d->nickCharText,
                                       FXSEL(SEL_CHANGED, ConfigDialog::ID_NICKCHAR), NULL);
  EXPECT_EQ(d->getNickCompletionChar(), "a");
  EXPECT_EQ(d->nickCharText->getText(), "a");
  d->nickCharText->setText("");
  d->handle(d->nickCharText, FXSEL(SEL_CHANGED, ConfigDialog::ID_NICKCHAR), NULL);
  EXPECT_EQ(d->getNickCompletionChar(), "");
  d->nickCharText->setText("\n");
  d->handle(d->nickCharText, FXSEL(SEL_CHANGED, ConfigDialog::ID_NICKCHAR), NULL);
  EXPECT_EQ(d->getNickCompletionChar(), "");
  EXPECT_EQ(d->nickCharText->getText(), "");
}

TEST_F(ConfigDialogTest, LoggingAndLogPath) {
  Settings s;
  s.logging = TRUE;
  s.logPath = "/nonexistent/logs";
  d = build(s);
  EXPECT_EQ(d->logPathText->getText(), FXSystem::getHomeDirectory());
  EXPECT_FALSE(d->logPathText->isEnabled());
  EXPECT_TRUE(d->selectPath->isEnabled());
  EXPECT_EQ(d->selectPath->getText(), "...");
  queueNested(ConfigDialog::ID_LOGPATH, [](FXDialogBox* box) {
    FXDirDialog* dd = dynamic_cast<FXDirDialog*>(box);
    ASSERT_TRUE(dd != NULL);
    EXPECT_EQ(FXString(dd->getTitle()), "Select log directory");
    EXPECT_EQ(dd->getDirectory(), FXSystem::getHomeDirectory());
    cancel(dd);
  });
  driver.step([&]() {
    EXPECT_EQ(d->getLogPath(), "/nonexistent/logs");
    send(ConfigDialog::ID_LOGPATH);
  });
  driver.step([&]() {
    FXDirDialog* dd = dynamic_cast<FXDirDialog*>(nested());
    ASSERT_TRUE(dd != NULL);
    dd->setDirectory("/tmp");
    accept(dd);
  });
  driver.step([&]() {
    EXPECT_EQ(d->getLogPath(), "/tmp");
    EXPECT_EQ(d->logPathText->getText(), "/tmp");
    d->logCheck->setCheck(FALSE, TRUE);
    EXPECT_FALSE(d->getLogging());
    EXPECT_FALSE(d->selectPath->isEnabled());
    close();
  });
  EXPECT_NE(run(), 0u);
  EXPECT_FALSE(d->getLogging());
  EXPECT_EQ(d->getLogPath(), "/tmp");
}

TEST_F(ConfigDialogTest, LoggingSwitchedOnLogsToTheShownDirectory) {
  // Never chosen, or stored but gone: the field shows the home directory,
  // and that is where logging goes.
  for (const char* stored : {"", "/nonexistent/logs"}) {
    SCOPED_TRACE(stored);
    delete d;
    Settings s;
    s.logging = FALSE;
    s.logPath = stored;
    d = build(s);
    EXPECT_EQ(d->logPathText->getText(), FXSystem::getHomeDirectory());
    driver.step([&]() {
      openPage("Other");
      driver.click(d->logCheck);
      EXPECT_TRUE(d->getLogging());
      EXPECT_TRUE(d->selectPath->isEnabled());
      driver.click(byText<FXButton>(d, "Close"));
    });
    EXPECT_NE(run(), 0u);
    EXPECT_TRUE(d->getLogging());
    EXPECT_EQ(d->getLogPath(), FXSystem::getHomeDirectory());
  }
  // Logging left off keeps the stored path as it was.
  delete d;
  Settings s;
  s.logPath = "/nonexistent/logs";
  d = build(s);
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  EXPECT_FALSE(d->getLogging());
  EXPECT_EQ(d->getLogPath(), "/nonexistent/logs");
}

TEST_F(ConfigDialogTest, ServerTabOptionShowsRestartMessage) {
  d = build(Settings());
  int boxes = 0;
  for (FXbool state : {FALSE, TRUE}) {
    driver.step([this, state]() { d->serverWindowCheck->setCheck(state, TRUE); });
    driver.step([&]() {
      FXMessageBox* box = dynamic_cast<FXMessageBox*>(nested());
      ASSERT_TRUE(box != NULL);
      EXPECT_EQ(FXString(box->getTitle()), "Information");
      EXPECT_TRUE(byText<FXLabel>(box, "Some changes need restart application") != NULL);
      boxes++;
      box->handle(box, FXSEL(SEL_COMMAND, FXMessageBox::ID_CLICKED_OK), NULL);
    });
    driver.step([this, state]() { EXPECT_EQ(d->getServerWindow(), state); });
  }
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(boxes, 2);
  EXPECT_TRUE(d->getServerWindow());
}

TEST_F(ConfigDialogTest, AwayLimitTakenFromSpinnerOnClose) {
  d = build(Settings());
  FXint lo = -1, hi = -1;
  d->maxAwaySpinner->getRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, INT_MAX);
  EXPECT_EQ(d->maxAwaySpinner->getValue(), 200);
  d->maxAwaySpinner->setValue(INT_MAX);
  EXPECT_EQ(d->getMaxAway(), 200);
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  EXPECT_EQ(d->getMaxAway(), INT_MAX);
}

// ---- toolkit look page ----

TEST_F(ConfigDialogTest, ThemeListMatchesTheLiveColours) {
  setLook(ColorThemes[0]);
  d = build(Settings());
  EXPECT_EQ(d->themeList->getNumItems(), 31);
  EXPECT_EQ(d->themeList->getCurrentItem(), 0);
  EXPECT_EQ(d->themeList->getItemText(0), "FOX");
  EXPECT_EQ(d->themeList->getItemText(30), "User Defined");
  delete d;

  setLook(ColorThemes[22]);
  d = build(Settings());
  EXPECT_EQ(d->themeList->getCurrentItem(), 4);
  EXPECT_EQ(d->themeList->getItemText(4), "Blue Slate");
  delete d;

  ColorTheme odd = ColorThemes[3];
  odd.base = FXRGB(1, 2, 3);
  setLook(odd);
  d = build(Settings());
  EXPECT_EQ(d->themeList->getNumItems(), 32);
  EXPECT_EQ(d->themeList->getCurrentItem(), -1);
  EXPECT_EQ(d->themeList->getItemText(0), "Current");
  EXPECT_EQ(d->themeList->getItemText(1), "FOX");
  // Choose another theme, then "Current" brings the opening colours back.
  chooseTheme(8);
  EXPECT_EQ(d->lookColors.base, ColorThemes[7].base);
  EXPECT_EQ(d->tipLabel->getBackColor(), ColorThemes[7].tipback);
  d->handle(d->themeList, FXSEL(SEL_COMMAND, ConfigDialog::ID_THEME), (void*)(FXival)0);
  EXPECT_EQ(d->lookColors.base, FXRGB(1, 2, 3));
  EXPECT_EQ(d->lookColors.selback, odd.selback);
  EXPECT_EQ(d->shadowColor, makeShadowColor(FXRGB(1, 2, 3)));
  // "User Defined" changes nothing.
  d->handle(d->themeList, FXSEL(SEL_COMMAND, ConfigDialog::ID_THEME), (void*)(FXival)31);
  EXPECT_EQ(d->lookColors.base, FXRGB(1, 2, 3));
}

TEST_F(ConfigDialogTest, LookWellsMakeUserDefinedAndPreviewFollows) {
  setLook(ColorThemes[0]);
  d = build(Settings());
  std::vector<FXColorWell*> wells = all<FXColorWell>(d);
  ASSERT_EQ(wells.size(), 17u);
  // Look rows: base, border, fore, back, selfore, selback, menufore, menuback, tipfore, tipback.
  FXColorWell* baseWell = wells[7];
  // Setting a colour that leaves the theme unchanged still picks "User Defined".
  baseWell->setRGBA(ColorThemes[0].base, TRUE);
  EXPECT_EQ(d->themeList->getCurrentItem(), 30);
  baseWell->setRGBA(FXRGB(100, 110, 120), TRUE);
  EXPECT_EQ(d->lookColors.base, FXRGB(100, 110, 120));
  EXPECT_EQ(d->shadowColor, makeShadowColor(FXRGB(100, 110, 120)));
  EXPECT_EQ(d->hiliteColor, makeHiliteColor(FXRGB(100, 110, 120)));
  wells[14]->setRGBA(FXRGB(9, 9, 9), TRUE);  // selected menu background
  wells[13]->setRGBA(FXRGB(8, 8, 8), TRUE);  // selected menu text
  wells[12]->setRGBA(FXRGB(7, 7, 7), TRUE);  // selected background
  EXPECT_EQ(d->lookColors.menuback, FXRGB(9, 9, 9));
  EXPECT_EQ(d->lookColors.menufore, FXRGB(8, 8, 8));
  EXPECT_EQ(d->menuLabels[1]->getBackColor(), FXRGB(9, 9, 9));
  EXPECT_EQ(d->menuLabels[1]->getTextColor(), FXRGB(8, 8, 8));
  EXPECT_EQ(d->menuLabels[0]->getBackColor(), FXRGB(100, 110, 120));
  EXPECT_EQ(d->selFocusLabel->getBackColor(), FXRGB(7, 7, 7));
  EXPECT_EQ(d->textTest->getSelBackColor(), FXRGB(7, 7, 7));
  EXPECT_EQ(d->textTest->getBackColor(), ColorThemes[0].back);
  EXPECT_EQ(d->textTest->getText(), "Select this text, to see the selected colors");

  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  FXSettings& reg = app->reg();
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "basecolor", 0), FXRGB(100, 110, 120));
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "shadowcolor", 0),
            makeShadowColor(FXRGB(100, 110, 120)));
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "hilitecolor", 0),
            makeHiliteColor(FXRGB(100, 110, 120)));
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "selmenubackcolor", 0), FXRGB(9, 9, 9));
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "selmenutextcolor", 0), FXRGB(8, 8, 8));
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "selbackcolor", 0), FXRGB(7, 7, 7));
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "bordercolor", 1), ColorThemes[0].border);
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "backcolor", 0), ColorThemes[0].back);
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "forecolor", 1), ColorThemes[0].fore);
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "selforecolor", 0), ColorThemes[0].selfore);
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "tipforecolor", 1), ColorThemes[0].tipfore);
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "tipbackcolor", 0), ColorThemes[0].tipback);
  // The live look is untouched.
  EXPECT_EQ(app->getBaseColor(), ColorThemes[0].base);
}

TEST_F(ConfigDialogTest, ChosenThemeAndFontAreSaved) {
  setLook(ColorThemes[0]);
  d = build(Settings());
  queueThemeAndBoldFont(28, 100);
  driver.step([&]() {
    FXString caption = d->fontButton->getText();
    EXPECT_EQ(caption.rafter(',', 2), " 10, bold") << caption.text();
    EXPECT_EQ(d->tipLabel->getFont()->getSize(), 100u);
    EXPECT_EQ(d->menuLabels[2]->getFont()->getWeight(), (FXuint)FXFont::Bold);
    close();
  });
  EXPECT_NE(run(), 0u);
  FXSettings& reg = app->reg();
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "basecolor", 0), ColorThemes[28].base);
  EXPECT_EQ(reg.readColorEntry("SETTINGS", "selbackcolor", 0), ColorThemes[28].selback);
  FXFont saved(app, lookKey("normalfont").c_str());
  EXPECT_EQ(saved.getSize(), 100u);
  EXPECT_EQ(saved.getWeight(), (FXuint)FXFont::Bold);
  EXPECT_EQ(app->getBaseColor(), ColorThemes[0].base);
  // Opened again in the same run, the page starts from the saved choice,
  // which the toolkit applies only at the next start.
  delete d;
  d = build(Settings());
  EXPECT_EQ(d->themeList->getCurrentItem(), 28);
  EXPECT_EQ(d->lookColors.base, ColorThemes[28].base);
  EXPECT_EQ(d->fontButton->getText().rafter(',', 2), " 10, bold");
}

// Opens a font dialog with a click on its button and presses its Accept.
void acceptFontUnchanged(ConfigDialogTest* t, ModalDriver& driver, FXButton* button) {
  (void)t;
  driver.step([&driver, button]() { driver.click(button, false); });
  driver.await([]() { return dynamic_cast<FXFontDialog*>(nested()) != NULL; }, "the font dialog");
  driver.step([&driver]() {
    FXFontDialog* fd = dynamic_cast<FXFontDialog*>(nested());
    FXButton* ok = byText<FXButton>(fd, "Accept");
    ASSERT_TRUE(ok != NULL);
    driver.click(ok, false);
  });
  driver.await([]() { return nested() == NULL; }, "the font dialog to close");
}

TEST_F(ConfigDialogTest, FontDialogsAcceptedWithoutAChangeChangeNothing) {
  // A font described with its weight and slant open, as the toolkit's
  // default font is, and one with all of them given.
  FXFontDesc desc;
  app->getNormalFont()->getFontDesc(desc);
  desc.size = 120;
  desc.weight = FXFont::Bold;
  desc.slant = FXFont::Italic;
  FXFont bold(app, desc);
  for (FXString irc : {app->getNormalFont()->getFont(), bold.getFont()}) {
    SCOPED_TRACE(irc.text());
    delete d;
    app->reg().deleteSection("SETTINGS");
    Settings s;
    s.ircFont = irc;
    d = build(s);
    FXString ircBefore = d->getIrcFont();
    FXString ircCaption = d->ircfontButton->getText();
    FXString lookBefore = FXFont(app, app->getNormalFont()->getFont()).getFont();
    FXString lookCaption = d->fontButton->getText();
    driver.step([&]() { openPage("Irc Text"); });
    acceptFontUnchanged(this, driver, d->ircfontButton);
    driver.step([&]() { openPage("Look"); });
    acceptFontUnchanged(this, driver, d->fontButton);
    driver.step([&]() {
      EXPECT_EQ(d->ircfontButton->getText(), ircCaption);
      EXPECT_EQ(d->fontButton->getText(), lookCaption);
      close();
    });
    EXPECT_NE(run(), 0u);
    EXPECT_EQ(d->getIrcFont(), ircBefore);
    EXPECT_EQ(FXString(lookKey("normalfont").c_str()), lookBefore);
  }
}

TEST_F(ConfigDialogTest, ChosenLookStaysChosenAcrossASecondClose) {
  setLook(ColorThemes[0]);
  const char* keys[13] = {"basecolor",    "bordercolor",  "backcolor",        "forecolor",
                          "hilitecolor",  "shadowcolor",  "selforecolor",     "selbackcolor",
                          "tipforecolor", "tipbackcolor", "selmenutextcolor", "selmenubackcolor",
                          "normalfont"};
  d = build(Settings());
  // "Dark Blue", and a font of its own.
  queueThemeAndBoldFont(7, 140);
  driver.step([&]() { close(); });
  EXPECT_NE(run(), 0u);
  std::vector<std::string> first;
  for (const char* k : keys) first.push_back(lookKey(k));
  EXPECT_EQ(app->reg().readColorEntry("SETTINGS", "basecolor", 0), ColorThemes[7].base);

  // Opened again for another change and closed: every look key stays.
  delete d;
  d = build(Settings());
  EXPECT_EQ(d->themeList->getItemText(d->themeList->getCurrentItem()), "Dark Blue");
  driver.step([&]() {
    d->maxAwaySpinner->setValue(7);
    close();
  });
  EXPECT_NE(run(), 0u);
  for (int i = 0; i < 13; i++) EXPECT_EQ(lookKey(keys[i]), first[i]) << keys[i];
  // The running toolkit keeps its look until the next start.
  EXPECT_EQ(app->getBaseColor(), ColorThemes[0].base);
}

}  // namespace
