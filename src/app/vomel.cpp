// The main window: meta-class, message map, construction, create, shut-down.
#include "app/vomel.h"

#include <fxkeys.h>

#include "app/SettingsStore.h"
#include "irc/IrcSocket.h"
#include "platform/CodePage.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"
#include "tabs/TabBook.h"

#include "platform/Gettext.h"

FXDEFMAP(vomel) vomelMap[] = {
    FXMAPFUNC(SEL_CLOSE, 0, vomel::onCmdQuit),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_QUIT, vomel::onCmdQuit),
    FXMAPFUNC(SEL_TIMEOUT, vomel::ID_QUITWAIT, vomel::onQuitWait),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_ABOUT, vomel::onCmdAbout),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_CONNECT, vomel::onCmdConnect),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_CONNECTREQUEST, vomel::onCmdConnect),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_DISCONNECT, vomel::onCmdDisconnect),
    FXMAPFUNC(SEL_COMMAND, IrcTabItem::ID_DISCONNECTREQUEST, vomel::onCmdDisconnect),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_SERVERS, vomel::onCmdServers),
    FXMAPFUNC(SEL_COMMAND, IrcSocket::ID_SERVER, vomel::onIrcEvent),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_TABS, vomel::onTabBook),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_CLEAR, vomel::onCmdClear),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_CLEARALL, vomel::onCmdClearAll),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_CLOSETAB, vomel::onCmdCloseTab),
    FXMAPFUNC(SEL_KEYPRESS, vomel::ID_SELECTTAB, vomel::onCmdSelectTab),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_USERS, vomel::onCmdUsers),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_HELP, vomel::onCmdHelp),
    FXMAPFUNC(SEL_COMMAND, vomel::ID_OPTIONS, vomel::onCmdOptions),
    FXMAPFUNC(SEL_KEYPRESS, vomel::ID_NEXTTAB, vomel::onCmdNextTab),
    FXMAPFUNC(SEL_KEYPRESS, vomel::ID_NEXTUNREAD, vomel::onCmdNextUnread),
};

FXIMPLEMENT(vomel, FXMainWindow, vomelMap, ARRAYNUMBER(vomelMap))

vomel::vomel() {}

vomel::vomel(FXApp* a)
    : FXMainWindow(a, VOMEL_NAME, NULL, NULL, DECOR_ALL, 0, 0, 800, 600, 0, 0, 0, 0, 0, 0),
      app(a),
      usersShown(TRUE),
      ownServerWindow(TRUE),
      serverWindow(TRUE),
      maxAway(200) {
  setIcon(bigIcon);
  setMiniIcon(smallIcon);

  detectEncoding();
  readConfig();

  menubar = new FXMenuBar(this, LAYOUT_FILL_X | FRAME_RAISED);

  serverMenu = new FXMenuPane(this);
  new FXMenuCommand(serverMenu, _("&Server list\tF2"), serverIcon, this, ID_SERVERS);
  new FXMenuCommand(serverMenu, _("Quick &connect\tCtrl-K"), connectIcon, this, ID_CONNECT);
  disconnectEntry =
      new FXMenuCommand(serverMenu, _("&Disconnect\tCtrl-D"), disconnectIcon, this, ID_DISCONNECT);
  disconnectEntry->disable();
  new FXMenuSeparator(serverMenu);
  new FXMenuCommand(serverMenu, _("&Quit\tAlt-F4"), quitIcon, this, ID_QUIT);
  new FXMenuTitle(menubar, _("&Server"), NULL, serverMenu);

  editMenu = new FXMenuPane(this);
  closeTabEntry =
      new FXMenuCommand(editMenu, _("Close current tab\tCtrl-W"), closeIcon, this, ID_CLOSETAB);
  closeTabEntry->disable();
  new FXMenuSeparator(editMenu);
  clearEntry = new FXMenuCommand(editMenu, _("Clear window\tCtrl-L"), clearIcon, this, ID_CLEAR);
  clearAllEntry =
      new FXMenuCommand(editMenu, _("Clear all windows\tCtrl-Shift-L"), NULL, this, ID_CLEARALL);
  new FXMenuSeparator(editMenu);
  usersEntry =
      new FXMenuCheck(editMenu, _("Users list\tCtrl-U\tShow/Hide users list"), this, ID_USERS);
  usersEntry->setCheck(usersShown);
  new FXMenuCommand(editMenu, _("&Preferences"), optionsIcon, this, ID_OPTIONS);
  new FXMenuTitle(menubar, _("&Edit"), NULL, editMenu);

  helpMenu = new FXMenuPane(this);
  new FXMenuCommand(helpMenu, _("&Help\tF1"), helpIcon, this, ID_HELP);
  new FXMenuCommand(helpMenu, _("&About..."), NULL, this, ID_ABOUT);
  new FXMenuTitle(menubar, _("&Help"), NULL, helpMenu);

  statusbar = new FXStatusBar(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);

  mainframe = new FXVerticalFrame(this, LAYOUT_FILL, 0, 0, 0, 0, 1, 1, 1, 1, 4, 4);

  tabbook = new TabBook(mainframe, this, ID_TABS,
                        PACK_UNIFORM_WIDTH | PACK_UNIFORM_HEIGHT | LAYOUT_FILL | LAYOUT_RIGHT);
  tabbook->setTabStyle(TABBOOK_BOTTOMTABS);
  tabbook->setPackingHints(tabbook->getPackingHints() & ~PACK_UNIFORM_WIDTH);

  IrcSocket* server = new IrcSocket(app, this, 0, encoding, "");
  server->setIgnoreList(usersIgnore);
  servers.append(server);

  IrcTabItem* tab =
      new IrcTabItem(tabbook, "(server)", serverTabIcon, TAB_BOTTOM, IrcTabItem::SERVER, server,
                     ownServerWindow, usersShown, logging, commandsList, logPath, maxAway, colors,
                     nickCompletionChar, ircFont, sameCmd, sameList);
  server->appendTarget(tab, tab->getName());

  new FXToolTip(app);

  FXAccelTable* table = getAccelTable();
  if (table) {
    static const FXuint digits[9] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    for (int i = 0; i < 9; i++)
      table->addAccel(MKUINT(digits[i], ALTMASK), this, FXSEL(SEL_KEYPRESS, ID_SELECTTAB));
    table->addAccel(MKUINT(KEY_Tab, CONTROLMASK), this, FXSEL(SEL_KEYPRESS, ID_NEXTTAB));
    table->addAccel(MKUINT(KEY_n, CONTROLMASK), this, FXSEL(SEL_KEYPRESS, ID_NEXTUNREAD));
    table->addAccel(MKUINT(KEY_N, CONTROLMASK), this, FXSEL(SEL_KEYPRESS, ID_NEXTUNREAD));
  }
}

void vomel::create() {
  FXMainWindow::create();
  readServersConfig();
  show(PLACEMENT_SCREEN);
  if (settingsKind == SettingsFileKind::Unreadable)
    FXMessageBox::error(this, MBOX_OK, _("Error"), "%s",
                        FXStringFormat(_("Unable to read settings from %s: %s\n"
                                         "The settings of this session will not be saved."),
                                       settingsFilePath().text(), settingsReason.text())
                            .text());
}

vomel::~vomel() {
  getApp()->removeTimeout(this, ID_QUITWAIT);
  dropTabIndex();
  deleteAllIcons();
  delete serverMenu;
  delete editMenu;
  delete helpMenu;
  delete ircFont;
  for (FXint i = 0; i < retiredFonts.no(); i++) delete retiredFonts[i];
  retiredFonts.clear();
  serverMenu = editMenu = helpMenu = NULL;
  ircFont = NULL;
}

// Turns the system's code page into a codec name. The result is handed to a connection when it is
// constructed, so a later change would not reach existing ones by itself.
void vomel::detectEncoding() {
  encoding = codecNameFromCodePage(systemCodePage()).c_str();
}
