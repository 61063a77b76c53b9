// Ignore page: ignored commands and users.
#include "dialogs/ConfigDialog.h"
#include "dialogs/ConfigLists.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/SettingsLimits.h"

#include "platform/Gettext.h"

// List messages carry the row number inside the data pointer. The cast goes through FXival, which
// is as wide as a pointer, because a pointer may be wider than FXint. A row of -1, meaning no row,
// survives the trip, so callers check the range.
static FXint indexOf(void* data) {
  return (FXint)(FXival)data;
}

void ConfigDialog::buildIgnorePage(FXComposite* page) {
  ListGroup commandsGroup = makeListGroup(page, _("Commands"));
  addCommand = makeGroupButton(commandsGroup.buttons, _("Add"), this, ID_ADDCOMMAND);
  deleteCommand = makeGroupButton(commandsGroup.buttons, _("Delete"), this, ID_DELETECOMMAND);
  commands = new FXList(commandsGroup.list, this, ID_COMMANDLIST,
                        LIST_SINGLESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);

  ListGroup usersGroup = makeListGroup(page, _("Users"));
  addUser = makeGroupButton(usersGroup.buttons, _("Add"), this, ID_ADDUSER);
  modifyUser = makeGroupButton(usersGroup.buttons, _("Modify"), this, ID_MODIFYUSER);
  deleteUser = makeGroupButton(usersGroup.buttons, _("Delete"), this, ID_DELETEUSER);
  FXHorizontalFrame* lists =
      new FXHorizontalFrame(usersGroup.list, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  const FXuint listOpts = LIST_SINGLESELECT | HSCROLLING_OFF | LAYOUT_FILL_X | LAYOUT_FILL_Y;
  users = new FXList(lists, this, ID_USERLIST, listOpts);
  channels = new FXList(lists, this, ID_CHANNELLIST, listOpts);
  servers = new FXList(lists, this, ID_SERVERLIST, listOpts);

  fillCommands();
  fillUsers();
  // Delete and Modify act on the selected row; none is selected yet.
  updateCommandButtons();
  updateUserButtons();
}

void ConfigDialog::updateCommandButtons() {
  setEnabled(deleteCommand, selectedRow(commands) >= 0);
}

void ConfigDialog::updateUserButtons() {
  FXint row = selectedRow(users);
  FXbool chosen = row >= 0 && row < usersIgnore.no();
  setEnabled(deleteUser, chosen);
  setEnabled(modifyUser, chosen);
}

// The row in all three columns: selected and current, or not selected.
void ConfigDialog::showUserRow(FXint row, FXbool selected) {
  FXList* lists[3] = {users, channels, servers};
  for (FXList* list : lists) {
    if (row < 0 || row >= list->getNumItems()) continue;
    if (selected) {
      list->selectItem(row);
      list->setCurrentItem(row);
    } else {
      list->deselectItem(row);
    }
  }
}

void ConfigDialog::fillCommands() {
  if (commandsList.empty()) return;
  FXint n = listItemCount(commandsList);
  for (FXint i = 0; i < n; i++) {
    commands->appendItem(listItem(commandsList, i));
  }
}

// Appends to the three lists in one pass, which is what makes each row number equal the array
// index.
void ConfigDialog::fillUsers() {
  for (FXint i = 0; i < usersIgnore.no(); i++) {
    users->appendItem(usersIgnore[i].nick);
    channels->appendItem(usersIgnore[i].channel);
    servers->appendItem(usersIgnore[i].server);
  }
}

// Collects the commands as the list shows them now, including changes made since the dialog
// opened, and lets missingCommandWords work out what the combo box offers.
FXString ConfigDialog::fillCommandsCombo() {
  FXArray<FXString> listed;
  for (FXint i = 0; i < commands->getNumItems(); i++) {
    listed.append(commands->getItemText(i));
  }
  return missingCommandWords(listed);
}

void ConfigDialog::updateCommands() {
  commandsList = joinedRows(commands);
}

FXbool ConfigDialog::nickExist(const FXString& nick) {
  return rowOf(users, nick) >= 0;
}

long ConfigDialog::onCommandsSelected(FXObject*, FXSelector, void*) {
  updateCommandButtons();
  return 1;
}

long ConfigDialog::onCommandsDeselected(FXObject*, FXSelector, void*) {
  updateCommandButtons();
  return 1;
}

// The OK and Cancel row shared by the small dialogs of this page.
static void addDialogButtons(FXDialogBox* dialog, FXComposite* parent) {
  FXHorizontalFrame* buttonframe =
      new FXHorizontalFrame(parent, LAYOUT_FILL_X | LAYOUT_FILL_Y | PACK_UNIFORM_WIDTH);
  new FXButton(buttonframe, _("OK"), NULL, dialog, FXDialogBox::ID_ACCEPT,
               BUTTON_INITIAL | BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0, 0,
               0, 0, 32, 32, 5, 5);
  new FXButton(buttonframe, _("Cancel"), NULL, dialog, FXDialogBox::ID_CANCEL,
               BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_CENTER_X, 0, 0, 0, 0, 32, 32, 5,
               5);
}

long ConfigDialog::onAddCommand(FXObject*, FXSelector, void*) {
  FXDialogBox dialog(this, _("Select ignore command"), DECOR_TITLE | DECOR_BORDER);
  FXVerticalFrame* contents =
      new FXVerticalFrame(&dialog, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);
  FXMatrix* matrix = new FXMatrix(contents, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0,
                                  0, 0, 0, 4, 4, 4, 4, 4, 4);
  new FXLabel(matrix, _("Command:"), NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  FXComboBox* command = new FXComboBox(
      matrix, 1, NULL, 0, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X);
  command->fillItems(fillCommandsCombo());
  command->setNumVisible(command->getNumItems() > 0 ? command->getNumItems() : 1);
  if (command->getNumItems() > 0) command->setCurrentItem(0);
  addDialogButtons(&dialog, contents);

  if (dialog.execute(PLACEMENT_CURSOR) && command->getNumItems() > 0) {
    FXint current = command->getCurrentItem();
    if (current >= 0) commands->appendItem(command->getItemText(current));
  }
  updateCommands();
  updateCommandButtons();
  return 1;
}

long ConfigDialog::onDeleteCommand(FXObject*, FXSelector, void*) {
  FXint row = selectedRow(commands);
  if (row < 0) return 1;
  commands->removeItem(row);
  updateCommandButtons();
  updateCommands();
  return 1;
}

FXbool ConfigDialog::editUser(const FXString& title, IgnoreUser& user, FXbool addMode) {
  FXDialogBox dialog(this, title, DECOR_TITLE | DECOR_BORDER);
  FXVerticalFrame* contents =
      new FXVerticalFrame(&dialog, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10, 0, 0);
  FXMatrix* matrix = new FXMatrix(contents, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0,
                                  0, 0, 0, 4, 4, 4, 4, 4, 4);
  const FXuint fieldOpts = FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X;
  new FXLabel(matrix, _("Nick:"), NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  FXTextField* nick = new FXTextField(matrix, 25, NULL, 0, fieldOpts);
  new FXLabel(matrix, _("Channel(s):\tChannels need to be comma separated"), NULL,
              JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  FXTextField* channel = new FXTextField(matrix, 25, NULL, 0, fieldOpts);
  new FXLabel(matrix, _("Server:"), NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  FXTextField* server = new FXTextField(matrix, 25, NULL, 0, fieldOpts);
  addDialogButtons(&dialog, contents);

  if (addMode) channel->setTipText(_("Channels need to be comma separated"));
  nick->setText(user.nick);
  channel->setText(user.channel);
  server->setText(user.server);

  if (!dialog.execute(PLACEMENT_CURSOR)) return FALSE;
  // Pasted line breaks would split the entry in the settings file.
  user.nick = singleLine(nick->getText());
  user.channel = singleLine(channel->getText());
  user.server = singleLine(server->getText());
  if (user.channel.empty()) user.channel = "all";
  if (user.server.empty()) user.server = "all";
  return ignoreFitsSettings(this, user);
}

long ConfigDialog::onAddUser(FXObject*, FXSelector, void*) {
  IgnoreUser user("nick!user@host", "all", "all");
  if (!editUser(_("Add ignore user"), user, TRUE)) return 1;
  if (user.nick.empty() || nickExist(user.nick)) return 1;
  usersIgnore.append(user);
  users->appendItem(user.nick);
  channels->appendItem(user.channel);
  servers->appendItem(user.server);
  updateUserButtons();
  return 1;
}

long ConfigDialog::onModifyUser(FXObject*, FXSelector, void*) {
  FXint row = selectedRow(users);
  if (row < 0 || row >= usersIgnore.no()) return 1;
  FXString oldNick = usersIgnore[row].nick;
  IgnoreUser user = usersIgnore[row];
  if (!editUser(_("Modify ignore user"), user, FALSE)) return 1;
  if (user.nick.empty() || (nickExist(user.nick) && user.nick != oldNick)) return 1;
  usersIgnore[row] = user;
  users->setItemText(row, user.nick);
  channels->setItemText(row, user.channel);
  servers->setItemText(row, user.server);
  return 1;
}

long ConfigDialog::onDeleteUser(FXObject*, FXSelector, void*) {
  FXint row = selectedRow(users);
  if (row < 0 || row >= usersIgnore.no()) return 1;
  users->removeItem(row);
  channels->removeItem(row);
  servers->removeItem(row);
  usersIgnore.erase(row);
  updateUserButtons();
  return 1;
}

long ConfigDialog::onUsersSelected(FXObject*, FXSelector, void* data) {
  showUserRow(indexOf(data), TRUE);
  updateUserButtons();
  return 1;
}

long ConfigDialog::onUsersDeselected(FXObject*, FXSelector, void* data) {
  showUserRow(indexOf(data), FALSE);
  updateUserButtons();
  return 1;
}

long ConfigDialog::onUsersChanged(FXObject* sender, FXSelector, void* data) {
  // A button press in a column selects its row itself right after this
  // (SEL_SELECTED); selecting it here first would make the release toggle
  // it off again. Keyboard moves select the new row here.
  FXWindow* list = dynamic_cast<FXWindow*>(sender);
  if (list && list->grabbed()) return 1;
  showUserRow(indexOf(data), TRUE);
  updateUserButtons();
  return 1;
}
