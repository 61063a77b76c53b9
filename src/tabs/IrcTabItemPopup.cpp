// User pop-up menu of the user list, operator actions, the topic line and
// the lines about bans hitting users of the channel.
#include "tabs/IrcTabItem.h"

#include "tabs/FlagName.h"
#include "tabs/Icons.h"
#include "tabs/Paths.h"
#include "tabs/TabNames.h"
#include "tabs/UserList.h"

#include "platform/Gettext.h"

namespace {

// Remote text shown as a menu entry: a '&' stays a character instead of
// marking a hot key, a tab does not start the accelerator column.
FXString menuText(const FXString& text) {
  FXString out = labelFromName(text);
  out.substitute('\t', ' ');
  return out;
}

// nick!user@host, with "*" for a part the connection does not know yet.
FXString banMask(const NickInfo& info) {
  return info.nick + "!" + (info.user.empty() ? FXString("*") : info.user) + "@" +
         (info.host.empty() ? FXString("*") : info.host);
}

// Watches a tab's page while a modal loop of the tab runs. The main window
// deletes a tab with its page when we leave or are kicked from its channel,
// which may happen while the loop runs; the watch then ends the loop and
// tells the handler not to touch the tab again.
class PageWatch : public FXFrame {
  FXDECLARE(PageWatch)
public:
  PageWatch(FXComposite* page, FXbool* gone)
      : FXFrame(page, 0, 0, 0, 0, 0, 0, 0, 0, 0), gone(gone), dialog(NULL) {
    menus[0] = menus[1] = NULL;
    hide();  // never created, takes no room
    *gone = FALSE;
  }
  ~PageWatch() {
    if (!gone) return;
    *gone = TRUE;
    for (FXPopup* menu : menus)
      if (menu && menu->shown()) menu->popdown();
    if (dialog && dialog->shown()) {
      getApp()->stopModal(dialog, FALSE);
      dialog->hide();
    }
  }
  // The loop ended normally: remove the watch quietly.
  void release() {
    gone = NULL;
    delete this;
  }

  FXbool* gone;
  FXPopup* menus[2];
  FXDialogBox* dialog;

protected:
  PageWatch() : gone(NULL), dialog(NULL) {}
};

// The shared layout of the kick and ban dialogs: rows of a label and a
// text field, then OK and Cancel.
class ActionDialog {
public:
  ActionDialog(FXWindow* owner, const FXString& title)
      : dialog(owner, title, DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {
    content = new FXVerticalFrame(&dialog, LAYOUT_SIDE_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0,
                                  0, 0, 10, 10, 10, 10, 0, 0);
  }

  FXTextField* addField(const FXString& label, const FXString& initial) {
    FXHorizontalFrame* row = addRow();
    new FXLabel(row, label, NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 2, 2, 2,
                2);
    FXTextField* field = new FXTextField(
        row, 25, NULL, 0, FRAME_SUNKEN | FRAME_THICK | LAYOUT_SIDE_RIGHT, 0, 0, 0, 0, 2, 2, 2, 2);
    field->setText(initial);
    return field;
  }

  // TRUE when closed with OK; `gone` tells whether the tab went meanwhile.
  FXbool run(IrcTabItem* tab, FXbool* gone) {
    FXHorizontalFrame* row = addRow();
    new FXButton(row, _("OK"), NULL, &dialog, FXDialogBox::ID_ACCEPT,
                 BUTTON_INITIAL | BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0,
                 0, 0, 0, 32, 32, 5, 5);
    new FXButton(row, _("Cancel"), NULL, &dialog, FXDialogBox::ID_CANCEL,
                 BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0, 0, 0, 0, 32, 32,
                 5, 5);
    PageWatch* watch = new PageWatch(tab->usersframe, gone);
    watch->dialog = &dialog;
    FXuint accepted = dialog.execute(PLACEMENT_CURSOR);
    if (*gone) return FALSE;
    watch->release();
    return accepted ? TRUE : FALSE;
  }

private:
  FXHorizontalFrame* addRow() {
    return new FXHorizontalFrame(content, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4,
                                 4);
  }

  FXDialogBox dialog;
  FXVerticalFrame* content;
};

}  // namespace

FXIMPLEMENT(PageWatch, FXFrame, NULL, 0)

long IrcTabItem::onRightMouse(FXObject*, FXSelector, void* ptr) {
  FXEvent* event = static_cast<FXEvent*>(ptr);
  if (!event || event->moved) return 1;
  FXint index = users->getItemAt(event->win_x, event->win_y);
  if (index < 0) return 1;
  FXString nick = users->getItemText(index);
  NickInfo info = server->getNickInfo(nick);
  // No record yet (before the first WHO reply): act on the clicked nick.
  if (info.nick.empty()) info.nick = nick;
  nickOnRight = info;
  nickOnRightChannel = type == CHANNEL ? name : FXString();

  FXString flagsPath = flagsDir();
  FXIcon* newFlag = makeIcon(getApp(), flagsPath, flagFileName(flagsPath, info.host), TRUE);
  delete flagIcon;
  flagIcon = newFlag;

  FXMenuPane opmenu(this);
  new FXMenuCommand(&opmenu, _("Give op"), NULL, this, ID_OP);
  new FXMenuCommand(&opmenu, _("Remove op"), NULL, this, ID_DEOP);
  new FXMenuSeparator(&opmenu);
  new FXMenuCommand(&opmenu, _("Give voice"), NULL, this, ID_VOICE);
  new FXMenuCommand(&opmenu, _("Remove voice"), NULL, this, ID_DEVOICE);
  new FXMenuSeparator(&opmenu);
  new FXMenuCommand(&opmenu, _("Kick"), NULL, this, ID_KICK);
  new FXMenuSeparator(&opmenu);
  new FXMenuCommand(&opmenu, _("Ban"), NULL, this, ID_BAN);
  new FXMenuCommand(&opmenu, _("KickBan"), NULL, this, ID_KICKBAN);

  FXMenuPane popup(this);
  new FXMenuCommand(
      &popup,
      FXStringFormat(_("User: %s@%s"), menuText(info.user).text(), menuText(info.host).text()),
      flagIcon);
  new FXMenuCommand(&popup, FXStringFormat(_("Realname: %s"), menuText(info.real).text()));
  if (!server->isOwnNick(info.nick)) {
    new FXMenuSeparator(&popup);
    new FXMenuCommand(&popup, _("Query"), NULL, this, ID_NEWQUERY);
    new FXMenuCommand(&popup, _("User information (WHOIS)"), NULL, this, ID_WHOIS);
    if (iamOp) new FXMenuCascade(&popup, _("Operator actions"), NULL, &opmenu);
  }
  popup.create();
  FXbool gone = FALSE;
  PageWatch* watch = new PageWatch(usersframe, &gone);
  watch->menus[0] = &popup;
  watch->menus[1] = &opmenu;
  popup.popup(NULL, event->root_x, event->root_y);
  getApp()->runModalWhileShown(&popup);
  if (!gone) watch->release();
  return 1;
}

long IrcTabItem::onNewQuery(FXObject*, FXSelector, void*) {
  IrcEvent ev;
  ev.eventType = IRC_QUERY;
  ev.socket = server;
  ev.param1 = nickOnRight.nick;
  parent->getParent()->getParent()->handle(server, FXSEL(SEL_COMMAND, IrcSocket::ID_SERVER), &ev);
  return 1;
}

long IrcTabItem::onWhois(FXObject*, FXSelector, void*) {
  server->sendWhoIs(nickOnRight.nick);
  return 1;
}

// TRUE while this tab is still the channel whose user was right-clicked: a
// kick turns the last tab into the server tab, and a join may give it
// another channel, while the menu or a dialog is open.
static FXbool stillThatChannel(IrcTabItem* tab) {
  return tab->type == IrcTabItem::CHANNEL && !tab->nickOnRightChannel.empty() &&
         tab->getName() == tab->nickOnRightChannel;
}

long IrcTabItem::onOp(FXObject*, FXSelector, void*) {
  if (stillThatChannel(this)) server->sendMode(name + " +o " + nickOnRight.nick);
  return 1;
}

long IrcTabItem::onDeop(FXObject*, FXSelector, void*) {
  if (stillThatChannel(this)) server->sendMode(name + " -o " + nickOnRight.nick);
  return 1;
}

long IrcTabItem::onVoice(FXObject*, FXSelector, void*) {
  if (stillThatChannel(this)) server->sendMode(name + " +v " + nickOnRight.nick);
  return 1;
}

long IrcTabItem::onDevoice(FXObject*, FXSelector, void*) {
  if (stillThatChannel(this)) server->sendMode(name + " -v " + nickOnRight.nick);
  return 1;
}

long IrcTabItem::onKick(FXObject*, FXSelector, void*) {
  if (!stillThatChannel(this)) return 1;
  ActionDialog dialog(this, _("Kick dialog"));
  FXTextField* reason = dialog.addField(_("Kick reason:"), "");
  FXbool gone;
  if (dialog.run(this, &gone) && stillThatChannel(this))
    server->sendKick(name, nickOnRight.nick, reason->getText());
  return 1;
}

long IrcTabItem::onBan(FXObject*, FXSelector, void*) {
  if (!stillThatChannel(this)) return 1;
  ActionDialog dialog(this, _("Ban dialog"));
  FXTextField* mask = dialog.addField(_("Banmask:"), banMask(nickOnRight));
  FXbool gone;
  if (dialog.run(this, &gone) && stillThatChannel(this))
    server->sendMode(name + " +b " + mask->getText());
  return 1;
}

long IrcTabItem::onKickban(FXObject*, FXSelector, void*) {
  if (!stillThatChannel(this)) return 1;
  ActionDialog dialog(this, _("Kick/Ban dialog"));
  FXTextField* reason = dialog.addField(_("Kick reason:"), "");
  FXTextField* mask = dialog.addField(_("Banmask:"), banMask(nickOnRight));
  FXbool gone;
  if (dialog.run(this, &gone) && stillThatChannel(this)) {
    server->sendKick(name, nickOnRight.nick, reason->getText());
    server->sendMode(name + " +b " + mask->getText());
  }
  return 1;
}

// Enter in the topic line: set the topic where we may, else restore it.
long IrcTabItem::onTopic(FXObject*, FXSelector, void*) {
  if (editableTopic || iamOp) {
    server->sendTopic(name, topicline->getText());
  } else {
    topicline->setText(topic);
  }
  return 1;
}

void IrcTabItem::showBanMessages(const FXString& mask, const FXbool& adding,
                                 const FXString& setter) {
  std::unordered_set<std::string> told;
  showBanMessages(mask, adding, setter, told);
}

void IrcTabItem::showBanMessages(const FXString& mask, const FXbool& adding,
                                 const FXString& setter, std::unordered_set<std::string>& told) {
  if (!adding) return;
  FXString list = server->getNicksMatchingMask(mask);
  FXint start = 0;
  for (FXint end = list.find(';'); end >= 0; end = list.find(';', start)) {
    FXString entry = list.mid(start, end - start);
    start = end + 1;
    // The user list holds each nick once.
    if (entry.empty() || findUserItem(users, entry) < 0) continue;
    if (!told.insert(std::string(entry.text(), (size_t)entry.length())).second) continue;
    if (server->isOwnNick(entry)) {
      appendIrcStyledText(FXStringFormat(_("You was banned by %s"), setter.text()), USER_STYLE);
    } else if (!isCommandIgnored("ban")) {
      appendIrcStyledText(FXStringFormat(_("%s was banned by %s"), entry.text(), setter.text()),
                          USER_STYLE);
    }
  }
}
