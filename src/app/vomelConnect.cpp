// Connecting: quick connect, the server list and the connect procedure.
#include "app/vomel.h"

#include <fxkeys.h>

#include "dialogs/ServerInfo.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/ServerDialog.h"
#include "irc/IrcSocket.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"
#include "tabs/TabNames.h"

#include "platform/Gettext.h"

namespace {

FXLabel* inputLabel(FXComposite* parent, const FXString& text) {
  return new FXLabel(parent, text, NULL, JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
}

// Used for the input widgets only. A matrix column stretches only when all its children carry the
// fill-column hint; the labels lack it, so extra width goes to the fields alone.
const FXuint INPUT_LAYOUT = LAYOUT_FILL_X | LAYOUT_FILL_COLUMN;

}  // namespace

// Target of the quick-connect port spinner: Return there accepts the dialog
// like in the text fields (the spinner's own commands also come from its
// arrows, so they cannot accept it).
class SpinnerReturn : public FXObject {
  FXDECLARE(SpinnerReturn)
public:
  SpinnerReturn() : dialog(NULL) {}
  void setDialog(FXDialogBox* d) { dialog = d; }
  long onKeyPress(FXObject*, FXSelector, void* ptr) {
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    // Returning 0 tells the spinner that the key was not used, so its own handling of other keys
    // goes on. Until setDialog has run, every key is passed back this way.
    if (!dialog || !event || (event->code != KEY_Return && event->code != KEY_KP_Enter)) return 0;
    dialog->handle(this, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
    return 1;
  }

private:
  FXDialogBox* dialog;
};

FXDEFMAP(SpinnerReturn) SpinnerReturnMap[] = {
    FXMAPFUNC(SEL_KEYPRESS, 0, SpinnerReturn::onKeyPress),
};
FXIMPLEMENT(SpinnerReturn, FXObject, SpinnerReturnMap, ARRAYNUMBER(SpinnerReturnMap))

long vomel::onCmdConnect(FXObject*, FXSelector, void*) {
  SpinnerReturn portReturn;  // outlives the dialog and its spinner
  FXDialogBox dialog(this, _("Quick connect"), DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0);
  FXVerticalFrame* contents =
      new FXVerticalFrame(&dialog, LAYOUT_FILL, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);
  FXMatrix* matrix =
      new FXMatrix(contents, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  // Return in a text field accepts the dialog like "&OK".
  const FXuint fieldOpts = TEXTFIELD_NORMAL | TEXTFIELD_ENTER_ONLY | INPUT_LAYOUT;

  inputLabel(matrix, _("Hostname:"));
  FXTextField* hostname = new FXTextField(matrix, 25, &dialog, FXDialogBox::ID_ACCEPT, fieldOpts);
  hostname->setText("localhost");

  inputLabel(matrix, _("Port:"));
  portReturn.setDialog(&dialog);
  FXSpinner* port = new FXSpinner(matrix, 23, &portReturn, 0,
                                  SPIN_NORMAL | FRAME_SUNKEN | FRAME_THICK | INPUT_LAYOUT);
  port->setRange(0, 65535);
  port->setValue(6667);

  inputLabel(matrix, _("Password:"));
  FXTextField* passwd =
      new FXTextField(matrix, 25, &dialog, FXDialogBox::ID_ACCEPT, fieldOpts | TEXTFIELD_PASSWD);

  inputLabel(matrix, _("Nickname:"));
  FXTextField* nick = new FXTextField(matrix, 25, &dialog, FXDialogBox::ID_ACCEPT, fieldOpts);
  nick->setText(FXSystem::currentUserName());

  inputLabel(matrix, _("Realname:"));
  FXTextField* realname = new FXTextField(matrix, 25, &dialog, FXDialogBox::ID_ACCEPT, fieldOpts);

  inputLabel(matrix, _("Channel(s):\tChannels need to be comma separated"));
  FXTextField* channels = new FXTextField(matrix, 25, &dialog, FXDialogBox::ID_ACCEPT, fieldOpts);
  channels->setText("#");

  makeAcceptCancelRow(contents, LAYOUT_FILL_X, &dialog, _("&OK"));

  if (dialog.execute(PLACEMENT_OWNER)) {
    FXString nickText = nick->getText();
    if (nickText.empty()) nickText = "_xxx_";
    FXString realText = realname->getText();
    if (realText.empty()) realText = nickText;
    startConnection(hostname->getText(), port->getValue(), passwd->getText(), nickText, nickText,
                    realText, channels->getText(), TRUE);
  }
  updateMenus();
  return 1;
}

namespace {

FXbool sameServers(const FXArray<ServerInfo>& a, const FXArray<ServerInfo>& b) {
  if (a.no() != b.no()) return FALSE;
  for (FXint i = 0; i < a.no(); i++) {
    if (a[i].hostname != b[i].hostname || a[i].port != b[i].port || a[i].nick != b[i].nick ||
        a[i].realname != b[i].realname || a[i].passwd != b[i].passwd ||
        a[i].channels != b[i].channels || a[i].autoconnect != b[i].autoconnect)
      return FALSE;
  }
  return TRUE;
}

}  // namespace

long vomel::onCmdServers(FXObject*, FXSelector, void*) {
  ServerDialog dialog(this, serverList);
  if (dialog.execute(PLACEMENT_OWNER)) {
    const FXbool edited = !sameServers(serverList, dialog.getServers());
    serverList = dialog.getServers();
    // Written before connecting, so that a connect that hangs loses nothing.
    if (edited) storeSettings();
    FXint index = dialog.getIndexJoin();
    if (index >= 0 && index < serverList.no()) {
      const ServerInfo entry = serverList[index];
      FXString realText = entry.realname.empty() ? entry.nick : entry.realname;
      startConnection(entry.hostname, entry.port, entry.passwd, entry.nick, entry.nick, realText,
                      entry.channels, TRUE);
    }
  }
  updateMenus();
  return 1;
}

void vomel::startConnection(const FXString& host, FXint port, const FXString& password,
                            const FXString& nick, const FXString& user, const FXString& realname,
                            const FXString& channels, FXbool reuse) {
  if (hasLineBreak(host) || hasLineBreak(password) || hasLineBreak(nick) || hasLineBreak(user) ||
      hasLineBreak(realname) || hasLineBreak(channels))
    return;

  IrcSocket* server = NULL;
  const FXbool reused = reuse && servers.no() == 1 && !servers[0]->getConnected();
  if (reused) {
    server = servers[0];
  } else {
    if (serverExist(host, port)) return;
    server = new IrcSocket(app, this, 0, encoding, "");
    server->setIgnoreList(usersIgnore);
    servers.insert(0, server);
  }

  server->setServerName(host);
  server->setServerPort(port);
  server->setServerPassword(password);
  server->setNickName(nick);
  server->setUserName(user);
  server->setRealName(realname);
  if (channels.length() > 1) server->setStartChannels(channels);

  if (!reused || tabbook->numChildren() == 0) {
    addTab(server, host, IrcTabItem::SERVER);
  } else {
    // The idle connection's first tab becomes its server tab.
    static_cast<IrcTabItem*>(tabbook->childAtIndex(0))
        ->setType(IrcTabItem::SERVER, labelFromName(host));
  }

  sortTabs();
  server->connectServer();
}

FXbool vomel::serverExist(const FXString& hostname, const FXint& port) {
  // Idle entries do not count. The host must match exactly, letter case included, and so must the
  // port: one host on ports 6667 and 6697 makes two separate connections.
  for (FXint i = 0; i < servers.no(); i++) {
    if (servers[i]->getConnected() && servers[i]->getServerName() == hostname &&
        servers[i]->getServerPort() == port)
      return TRUE;
  }
  return FALSE;
}
