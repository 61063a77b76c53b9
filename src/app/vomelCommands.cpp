// Menu commands of the main window: quit, disconnect, users list, help, about.
#include "app/vomel.h"

#include "dialogs/ConfigDialog.h"
#include "irc/IrcSocket.h"
#include "tabs/IrcTabItem.h"
#include "tabs/TabBook.h"
#include "tabs/TabNames.h"

#include "platform/Gettext.h"

using tabbook::tabAt;
using tabbook::tabCount;

namespace {

const FXchar HELP_TEXT[] =
    N_("   vomel, another IRC client\n"
       " \n"
       "   Made by the vomel developers.\n"
       " \n"
       "   Built with the FOX toolkit and GNU gettext.\n"
       " \n"
       " You may redistribute and modify this program under the terms of the licence "
       "that comes with its source code.\n"
       " \n"
       " This program comes WITHOUT ANY WARRANTY; without even the implied warranty of "
       "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.\n"
       " \n"
       "   Description\n"
       "   =-=-=-=-=-=\n"
       " \n"
       " vomel is a simple IRC client for various operating systems (Linux, the BSDs, "
       "Windows), written with the FOX toolkit.\n"
       " \n"
       "   Key bindings:\n"
       "   =-=-=-=-=-=-=\n"
       " \n"
       "     o Help - F1\n"
       "     o Server list - F2\n"
       "     o Quick connect - Ctrl-k\n"
       "     o Disconnect - Ctrl-d\n"
       "     o Close current tab - Ctrl-w\n"
       "     o Clear window - Ctrl-l\n"
       "     o Clear all windows - Ctrl-shift-l\n"
       "     o Show/Hide users list - Ctrl-u\n"
       "     o Switch between tabs - Alt-0~9 or Ctrl-tab\n"
       "     o Switch between unreaded tabs - Ctrl-n\n"
       "    o Quit - Alt-F4\n"
       " \n"
       "   Configuration\n"
       "   =-=-=-=-=-=-=\n"
       " \n"
       " Every customisation (ignoring, colours and the rest) can be made inside the "
       "program, without editing any file by hand, though some are easy to make by "
       "editing the configuration files.\n"
       " \n"
       " Quit the program before you edit a configuration file by hand, or your changes "
       "may be lost.\n"
       " \n"
       "   Bugs\n"
       "   =-=-\n"
       " \n"
       " Please report any problem you find to the developers through the project's "
       "issue tracker.\n"
       " \n"
       "   Translations\n"
       "   =-=-=-=-=-=-\n"
       " \n"
       " vomel is available in several languages. To translate it, fill in the catalogue "
       "template locale/vomel.pot of the source tree with a catalogue editor and send "
       "the result back.\n"
       " \n"
       "   Patches\n"
       "   =-=-=-=\n"
       " \n"
       " Please send your patches, so that they can be included in a later release.\n"
       " \n"
       " [ Thanks to Jeroen van der Zijp for the FOX toolkit, to everyone who "
       "contributed patches, translations, tests and advice, and to all users. ]\n");

}  // namespace

long vomel::onCmdQuit(FXObject*, FXSelector, void*) {
  if (quitting.no()) return 1;
  while (servers.no()) {
    if (servers[0]->getConnected()) servers[0]->disconnect();
    if (servers[0]->isClosing()) quitting.append(servers[0]);
    servers.erase(0);
  }
  storeSettings();
  if (quitting.no()) {
    // A QUIT the server has not taken yet goes out while the window is gone;
    // each connection gives up on it after a short bound.
    hide();
    getApp()->addTimeout(this, ID_QUITWAIT, 20);
    return 1;
  }
  leaveLoop();
  return 1;
}

long vomel::onQuitWait(FXObject*, FXSelector, void*) {
  for (FXint i = 0; i < quitting.no(); i++) {
    if (quitting[i]->isClosing()) {
      getApp()->addTimeout(this, ID_QUITWAIT, 20);
      return 1;
    }
  }
  leaveLoop();
  return 1;
}

void vomel::leaveLoop() {
  getApp()->exit(0);
}

long vomel::onCmdAbout(FXObject*, FXSelector, void*) {
  FXDialogBox dialog(this, FXStringFormat(_("About %s"), VOMEL_NAME), DECOR_TITLE | DECOR_BORDER, 0,
                     0, 0, 0, 0, 0, 0, 0, 0, 0);
  FXVerticalFrame* content =
      new FXVerticalFrame(&dialog, LAYOUT_FILL, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);
  new FXLabel(content, FXStringFormat("%s %s\n", VOMEL_NAME, VOMEL_VERSION), NULL,
              JUSTIFY_LEFT | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  new FXLabel(
      content,
      labelFromName(FXStringFormat(_("This software uses the FOX Toolkit Library version %d.%d.%d "
                                     "(http://www.fox-toolkit.org).\n"),
                                   FOX_MAJOR, FOX_MINOR, FOX_LEVEL)),
      NULL, JUSTIFY_LEFT | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  FXButton* ok =
      new FXButton(content, _("OK"), NULL, &dialog, FXDialogBox::ID_ACCEPT,
                   BUTTON_INITIAL | BUTTON_DEFAULT | LAYOUT_CENTER_X | FRAME_RAISED | FRAME_THICK,
                   0, 0, 0, 0, 32, 32, 5, 5);
  ok->setFocus();
  dialog.execute(PLACEMENT_OWNER);
  return 1;
}

long vomel::onCmdDisconnect(FXObject*, FXSelector, void*) {
  if (tabbook->numChildren() == 0) {
    updateMenus();
    return 1;
  }
  fixCurrentTab();
  IrcTabItem* tab = tabAt(tabbook, tabbook->getCurrent());
  IrcSocket* server = tab ? findServer(tab) : NULL;
  if (server) {
    if (server->getConnected()) {
      FXDialogBox confirm(this, _("Confirm disconnect"), DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0);
      FXVerticalFrame* content =
          new FXVerticalFrame(&confirm, LAYOUT_FILL, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);
      new FXLabel(
          content,
          labelFromName(FXStringFormat(_("Disconnect server: %s:%d?"),
                                       server->getServerName().text(), server->getServerPort())),
          NULL, JUSTIFY_LEFT | LAYOUT_FILL_X);
      FXHorizontalFrame* buttons =
          new FXHorizontalFrame(content, LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
      new FXButton(buttons, _("OK"), NULL, &confirm, FXDialogBox::ID_ACCEPT,
                   BUTTON_INITIAL | BUTTON_DEFAULT | LAYOUT_CENTER_X | FRAME_RAISED | FRAME_THICK,
                   0, 0, 0, 0, 32, 32, 5, 5);
      new FXButton(buttons, _("Cancel"), NULL, &confirm, FXDialogBox::ID_CANCEL,
                   BUTTON_DEFAULT | LAYOUT_CENTER_X | FRAME_RAISED | FRAME_THICK, 0, 0, 0, 0, 32,
                   32, 5, 5);
      if (confirm.execute(PLACEMENT_OWNER)) {
        if (server->getConnected()) server->disconnect();
        closeServerTabs(server);
      }
    } else {
      closeServerTabs(server);
    }
  }
  sortTabs();
  updateMenus();
  return 1;
}

long vomel::onCmdUsers(FXObject*, FXSelector, void*) {
  usersShown = !usersShown;
  for (FXint i = 0; i < tabCount(tabbook); i++) {
    IrcTabItem* tab = tabAt(tabbook, i);
    if (usersShown)
      tab->showUsers();
    else
      tab->hideUsers();
  }
  return 1;
}

long vomel::onCmdOptions(FXObject*, FXSelector, void*) {
  ConfigDialog dialog(this, colors.text, colors.back, colors.user, colors.action, colors.notice,
                      colors.error, colors.hilight, commandsList, usersIgnore, themePath,
                      themesList, maxAway, logging, logPath, serverWindow, nickCompletionChar,
                      ircFont ? ircFont->getFont() : FXString(), sameCmd, sameList);
  if (!dialog.execute(PLACEMENT_CURSOR)) return 1;

  commandsList = dialog.getCommandsList();
  usersIgnore = dialog.getUsersIgnore();
  colors = dialog.getColors();
  themePath = dialog.getThemePath();
  themesList = dialog.getThemesList();
  maxAway = dialog.getMaxAway();
  logging = dialog.getLogging();
  serverWindow = dialog.getServerWindow();
  logPath = dialog.getLogPath();
  nickCompletionChar = dialog.getNickCompletionChar();
  sameCmd = dialog.getSameCmd();
  sameList = dialog.getSameList();
  FXString fontDesc = dialog.getIrcFont();
  if (!fontDesc.empty()) {
    // Widgets whose same-font option is off keep the font they have, so the
    // replaced one stays alive until the window goes.
    // A description the toolkit cannot make a font of keeps the font there is.
    FXFont* font = new FXFont(getApp(), fontDesc);
    try {
      font->create();
      if (ircFont) retiredFonts.append(ircFont);
      ircFont = font;
    } catch (const FXException&) {
      delete font;
    }
  }

  for (FXint i = 0; i < tabCount(tabbook); i++) {
    IrcTabItem* tab = tabAt(tabbook, i);
    tab->setColor(colors);
    tab->setCommandsList(commandsList);
    tab->setMaxAway(maxAway);
    tab->setLogging(logging);
    tab->setLogPath(logPath);
    tab->setNickCompletionChar(nickCompletionChar);
    tab->setSameCmd(sameCmd);
    tab->setSameList(sameList);
    tab->setIrcFont(ircFont);
  }
  for (FXint i = 0; i < servers.no(); i++) servers[i]->setIgnoreList(usersIgnore);
  storeSettings();
  return 1;
}

long vomel::onCmdHelp(FXObject*, FXSelector, void*) {
  FXDialogBox dialog(this, _("Help"), DECOR_TITLE | DECOR_BORDER);
  FXVerticalFrame* content = new FXVerticalFrame(&dialog, LAYOUT_FILL, 0, 0, 0, 0, 10, 10, 10, 10);
  FXHorizontalFrame* frame = new FXHorizontalFrame(
      content, LAYOUT_FILL | FRAME_SUNKEN | FRAME_THICK, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  FXText* text = new FXText(frame, NULL, 0, TEXT_READONLY | TEXT_WORDWRAP | LAYOUT_FILL, 0, 0, 0, 0,
                            3, 3, 2, 2);
  text->setVisibleRows(35);
  text->setVisibleColumns(90);
  text->setText(_(HELP_TEXT));
  new FXButton(content, _("Close"), NULL, &dialog, FXDialogBox::ID_ACCEPT,
               BUTTON_INITIAL | BUTTON_DEFAULT | LAYOUT_RIGHT | FRAME_RAISED | FRAME_THICK, 0, 0, 0,
               0, 32, 32, 5, 5);
  dialog.execute(PLACEMENT_CURSOR);
  return 1;
}
