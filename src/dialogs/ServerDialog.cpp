#include "dialogs/ServerDialog.h"

#include "dialogs/ConfigLists.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/SettingsLimits.h"

#include "platform/Gettext.h"

FXDEFMAP(ServerDialog) ServerDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_JOIN, ServerDialog::onJoin),
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_ADD, ServerDialog::onAdd),
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_MODIFY, ServerDialog::onModify),
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_DELETE, ServerDialog::onDelete),
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_CANCELBUTTON, ServerDialog::onCancel),
    FXMAPFUNC(SEL_CLOSE, 0, ServerDialog::onCancel),
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_SAVECLOSE, ServerDialog::onSaveClose),
    FXMAPFUNC(SEL_COMMAND, ServerDialog::ID_LIST, ServerDialog::onList),
    FXMAPFUNC(SEL_DESELECTED, ServerDialog::ID_LIST, ServerDialog::onListDeselected),
    FXMAPFUNC(SEL_DOUBLECLICKED, ServerDialog::ID_LIST, ServerDialog::onDoubleClick),
    FXMAPFUNC(SEL_KEYPRESS, 0, ServerDialog::onKeyPress),
};

FXIMPLEMENT(ServerDialog, FXDialogBox, ServerDialogMap, ARRAYNUMBER(ServerDialogMap))

namespace {

const FXuint BUTTON_OPTS =
    BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X | LAYOUT_CENTER_Y;

FXLabel* fieldLabel(FXComposite* parent, const FXString& text) {
  return new FXLabel(parent, text, NULL, JUSTIFY_LEFT);
}

}  // namespace

ServerDialog::ServerDialog()
    : indexJoin(-1),
      contents(NULL),
      listframe(NULL),
      buttonframe(NULL),
      serverframe(NULL),
      detailsbox(NULL),
      detailsmatrix(NULL),
      list(NULL),
      hostname(NULL),
      port(NULL),
      passwd(NULL),
      nick(NULL),
      realname(NULL),
      channels(NULL),
      autoconnect(NULL),
      buttonJoin(NULL),
      buttonAdd(NULL),
      buttonModify(NULL),
      buttonDelete(NULL),
      buttonCancel(NULL),
      buttonSaveClose(NULL) {}

ServerDialog::ServerDialog(FXMainWindow* owner, FXArray<ServerInfo> srvs)
    : FXDialogBox(owner, _("Servers list"), DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0),
      servers(srvs),
      indexJoin(-1) {
  contents = new FXVerticalFrame(this, LAYOUT_FILL, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);

  serverframe = new FXHorizontalFrame(contents, LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  listframe = new FXVerticalFrame(serverframe, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL, 0, 0, 0, 0,
                                  0, 0, 0, 0);
  list = new FXList(listframe, this, ID_LIST, LIST_SINGLESELECT | LAYOUT_FILL | HSCROLLING_OFF);
  updateList();

  detailsbox = new FXGroupBox(serverframe, _("Details"), FRAME_GROOVE | LAYOUT_FILL);
  detailsmatrix = new FXMatrix(detailsbox, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL);
  fieldLabel(detailsmatrix, _("Hostname:"));
  hostname = new FXTextField(detailsmatrix, 25, NULL, 0, TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  fieldLabel(detailsmatrix, _("Port:"));
  port = new FXTextField(detailsmatrix, 25, NULL, 0,
                         TEXTFIELD_NORMAL | TEXTFIELD_READONLY | TEXTFIELD_INTEGER);
  fieldLabel(detailsmatrix, _("Password:"));
  passwd = new FXTextField(detailsmatrix, 25, NULL, 0,
                           TEXTFIELD_NORMAL | TEXTFIELD_READONLY | TEXTFIELD_PASSWD);
  fieldLabel(detailsmatrix, _("Nickname:"));
  nick = new FXTextField(detailsmatrix, 25, NULL, 0, TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  fieldLabel(detailsmatrix, _("Realname:"));
  realname = new FXTextField(detailsmatrix, 25, NULL, 0, TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  fieldLabel(detailsmatrix, _("Channel(s):"));
  channels = new FXTextField(detailsmatrix, 25, NULL, 0, TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  fieldLabel(detailsmatrix, _("Auto connect:"));
  autoconnect = new FXCheckButton(detailsmatrix, "", NULL, 0);
  autoconnect->disable();

  buttonframe = new FXHorizontalFrame(contents, LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  buttonJoin = new FXButton(buttonframe, _("Join"), NULL, this, ID_JOIN, BUTTON_OPTS, 0, 0, 0, 0,
                            10, 10, 2, 5);
  buttonAdd = new FXButton(buttonframe, _("Add"), NULL, this, ID_ADD, BUTTON_OPTS, 0, 0, 0, 0, 10,
                           10, 2, 5);
  buttonModify = new FXButton(buttonframe, _("Modify"), NULL, this, ID_MODIFY, BUTTON_OPTS, 0, 0, 0,
                              0, 10, 10, 2, 5);
  buttonDelete = new FXButton(buttonframe, _("Delete"), NULL, this, ID_DELETE, BUTTON_OPTS, 0, 0, 0,
                              0, 10, 10, 2, 5);
  buttonSaveClose = new FXButton(buttonframe, _("Save&&Close"), NULL, this, ID_SAVECLOSE,
                                 BUTTON_OPTS, 0, 0, 0, 0, 10, 10, 2, 5);
  buttonCancel = new FXButton(buttonframe, _("Cancel"), NULL, this, ID_CANCELBUTTON, BUTTON_OPTS, 0,
                              0, 0, 0, 10, 10, 2, 5);

  setButtons(servers.no() > 0);
  updateDetails();
}

ServerDialog::~ServerDialog() {}

void ServerDialog::setButtons(FXbool enabled) {
  if (enabled) {
    buttonJoin->enable();
    buttonModify->enable();
    buttonDelete->enable();
  } else {
    buttonJoin->disable();
    buttonModify->disable();
    buttonDelete->disable();
  }
}

// stopModal only marks the loop as finished, and execute returns after this handler has ended, so
// indexJoin is set in time for the caller.
long ServerDialog::onJoin(FXObject*, FXSelector, void*) {
  getApp()->stopModal(this, TRUE);
  hide();
  indexJoin = list->getCurrentItem();
  return 1;
}

long ServerDialog::onSaveClose(FXObject*, FXSelector, void*) {
  getApp()->stopModal(this, TRUE);
  hide();
  // With -1 the caller sees TRUE from execute but no server to join.
  indexJoin = -1;
  return 1;
}

// Changes already made stay in servers and indexJoin is not reset, so the caller must look at the
// result of execute before using either.
long ServerDialog::onCancel(FXObject*, FXSelector, void*) {
  getApp()->stopModal(this, FALSE);
  hide();
  return 1;
}

long ServerDialog::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  return dialogKeyPress(this, ID_CANCELBUTTON, sender, sel, ptr);
}

long ServerDialog::onList(FXObject*, FXSelector, void*) {
  updateDetails();
  setButtons(TRUE);
  return 1;
}

// The details follow the current item, not the selection, so they can stay filled while the
// buttons that act on an entry go off.
long ServerDialog::onListDeselected(FXObject*, FXSelector, void*) {
  updateDetails();
  setButtons(FALSE);
  return 1;
}

long ServerDialog::onDoubleClick(FXObject*, FXSelector, void* ptr) {
  // The message data carries the row number itself, not a pointer. A double click on empty space
  // gives a negative number and must not close the dialog.
  FXint index = (FXint)(FXival)ptr;
  if (index < 0 || index >= servers.no()) return 1;
  getApp()->stopModal(this, TRUE);
  hide();
  indexJoin = index;
  return 1;
}

long ServerDialog::onDelete(FXObject*, FXSelector, void*) {
  FXint index = list->getCurrentItem();
  // The list still has its old rows here, so the row number fits the array; after the erase it
  // would not, until updateList has run. Deleting the last remaining entry ends in updateDetails
  // switching the buttons off.
  if (index >= 0 && index < servers.no()) servers.erase(index);
  updateList();
  updateDetails();
  return 1;
}

long ServerDialog::onAdd(FXObject*, FXSelector, void*) {
  ServerInfo entry;
  entry.hostname = "localhost";
  entry.port = 6667;
  entry.nick = FXSystem::currentUserName();
  // Only a start for typing: left as it is, the single "#" is shorter than two characters and
  // editServer stores no channels.
  entry.channels = "#";
  entry.autoconnect = FALSE;
  if (editServer(entry, TRUE)) servers.append(entry);
  updateList();
  updateDetails();
  return 1;
}

long ServerDialog::onModify(FXObject*, FXSelector, void*) {
  FXint index = list->getCurrentItem();
  if (index >= 0 && index < servers.no()) {
    // Edits a copy, and the array entry is replaced only when editServer accepts it.
    ServerInfo entry = servers[index];
    if (editServer(entry, FALSE)) servers[index] = entry;
  }
  updateList();
  updateDetails();
  return 1;
}

// Runs the "Server edit" dialog on entry; TRUE when it was accepted with valid
// input, and entry then holds the new values.
FXbool ServerDialog::editServer(ServerInfo& entry, FXbool adding) {
  const FXString keptHost = entry.hostname;
  FXDialogBox dialog(this, _("Server edit"), DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0);
  FXVerticalFrame* frame =
      new FXVerticalFrame(&dialog, LAYOUT_FILL, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);
  FXMatrix* matrix =
      new FXMatrix(frame, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  fieldLabel(matrix, _("Hostname:"));
  FXTextField* hostField = new FXTextField(matrix, 25);
  hostField->setText(entry.hostname);
  fieldLabel(matrix, _("Port:"));
  FXSpinner* portSpinner =
      new FXSpinner(matrix, 23, NULL, 0, SPIN_NORMAL | FRAME_SUNKEN | FRAME_THICK);
  portSpinner->setRange(0, 65535);
  portSpinner->setValue(entry.port);
  fieldLabel(matrix, _("Password:"));
  FXTextField* passwdField =
      new FXTextField(matrix, 25, NULL, 0, TEXTFIELD_NORMAL | TEXTFIELD_PASSWD);
  passwdField->setText(entry.passwd);
  fieldLabel(matrix, _("Nickname:"));
  FXTextField* nickField = new FXTextField(matrix, 25);
  nickField->setText(entry.nick);
  fieldLabel(matrix, _("Realname:"));
  FXTextField* realField = new FXTextField(matrix, 25);
  realField->setText(entry.realname);
  fieldLabel(matrix, _("Channel(s):\tChannels need to be comma separated"));
  FXTextField* chanField = new FXTextField(matrix, 25);
  chanField->setText(entry.channels);
  fieldLabel(matrix, _("Auto connect:"));
  FXCheckButton* autoCheck = new FXCheckButton(matrix, "", NULL, 0);
  autoCheck->setCheck(entry.autoconnect);

  makeAcceptCancelRow(frame, LAYOUT_FILL, &dialog, _("OK"));

  if (!dialog.execute(PLACEMENT_OWNER)) return FALSE;

  const FXString host = hostField->getText();
  const FXString nickname = nickField->getText();
  const FXString real = realField->getText();
  const FXString password = passwdField->getText();
  const FXString chans = chanField->getText();
  if (host.empty() || nickname.empty()) return FALSE;
  if (hostnameExist(host) && (adding || host != keptHost)) return FALSE;
  if (hasLineBreak(host) || hasLineBreak(nickname) || hasLineBreak(real) ||
      hasLineBreak(password) || hasLineBreak(chans))
    return FALSE;
  if (!serverFitsSettings(this, host, nickname, real, password, chans)) return FALSE;

  entry.hostname = host;
  entry.port = portSpinner->getValue();
  entry.nick = nickname;
  entry.realname = real.empty() ? nickname : real;
  entry.passwd = password;
  entry.channels = chans.length() >= 2 ? chans : FXString();
  entry.autoconnect = autoCheck->getCheck();
  return TRUE;
}

void ServerDialog::updateList() {
  // FALSE suppresses notifications, so refilling does not call back into the handlers. The former
  // current row is lost with the old items.
  list->clearItems(FALSE);
  for (FXint i = 0; i < servers.no(); i++) list->appendItem(servers[i].hostname, NULL, NULL, FALSE);
}

void ServerDialog::updateDetails() {
  const FXint current = list->getCurrentItem();
  // The current row can be -1 or, between a change of servers and updateList, past the end of the
  // array; either way the fields are blanked instead of indexing.
  if (list->getNumItems() == 0 || current < 0 || current >= servers.no()) {
    hostname->setText("");
    port->setText("");
    passwd->setText("");
    nick->setText("");
    realname->setText("");
    channels->setText("");
    autoconnect->setCheck(FALSE);
    hostname->setTipText("");
    nick->setTipText("");
    realname->setTipText("");
    channels->setTipText("");
    // Buttons are only switched off here, for an empty list. Switching them on is left to the
    // constructor and onList.
    if (list->getNumItems() == 0) setButtons(FALSE);
    return;
  }
  const ServerInfo& entry = servers[current];
  hostname->setText(entry.hostname);
  port->setText(FXStringVal(entry.port));
  nick->setText(entry.nick);
  realname->setText(entry.realname);
  passwd->setText(entry.passwd);
  channels->setText(entry.channels);
  autoconnect->setCheck(entry.autoconnect);
  // Long values get a tip with the full text: 19 bytes or more show one, 18 clear the tip of the
  // entry shown before.
  hostname->setTipText(entry.hostname.length() >= 19 ? entry.hostname : FXString());
  nick->setTipText(entry.nick.length() >= 19 ? entry.nick : FXString());
  realname->setTipText(entry.realname.length() >= 19 ? entry.realname : FXString());
  channels->setTipText(entry.channels.length() >= 19 ? entry.channels : FXString());
  port->setTipText("");
  // A tip would show the password in plain text beside its masked field.
  passwd->setTipText("");
}

// Compares exactly, so names that differ in letter case count as different.
FXbool ServerDialog::hostnameExist(const FXString& name) {
  for (FXint i = 0; i < servers.no(); i++) {
    if (servers[i].hostname == name) return TRUE;
  }
  return FALSE;
}
