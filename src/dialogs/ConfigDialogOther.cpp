// Other settings page: nick-icon themes, away limit, completion character,
// server tab and logging.
#include "dialogs/ConfigDialog.h"
#include "dialogs/ConfigLists.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/SettingsLimits.h"
#include "tabs/Icons.h"

#include <climits>

#include "platform/Gettext.h"

void ConfigDialog::buildOtherPage(FXComposite* page) {
  ListGroup themesGroup = makeListGroup(page, _("Nick icons themes"));
  addTheme = makeGroupButton(themesGroup.buttons, _("Add"), this, ID_ADDTHEME);
  deleteTheme = makeGroupButton(themesGroup.buttons, _("Delete"), this, ID_DELETETHEME);
  iconThemes = new FXList(themesGroup.list, this, ID_ICONS,
                          LIST_SINGLESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  iconsBar = new FXToolBar(themesGroup.list, LAYOUT_FILL_X, 0, 0, 0, 0, 2, 3, 3, 2, 4, 4);
  iconAdmin = new FXButton(iconsBar, _("\tAdmin"), NULL, NULL, 0, BUTTON_TOOLBAR);
  iconOwner = new FXButton(iconsBar, _("\tOwner"), NULL, NULL, 0, BUTTON_TOOLBAR);
  iconOp = new FXButton(iconsBar, _("\tOp"), NULL, NULL, 0, BUTTON_TOOLBAR);
  iconHalfop = new FXButton(iconsBar, _("\tHalfop"), NULL, NULL, 0, BUTTON_TOOLBAR);
  iconVoice = new FXButton(iconsBar, _("\tVoice"), NULL, NULL, 0, BUTTON_TOOLBAR);
  iconNormal = new FXButton(iconsBar, _("\tNormal"), NULL, NULL, 0, BUTTON_TOOLBAR);
  iconAway = new FXButton(iconsBar, _("\tAway"), NULL, NULL, 0, BUTTON_TOOLBAR);

  fillIcons();
  FXint current = rowOf(iconThemes, themePath);
  if (current >= 0) {
    iconThemes->selectItem(current, TRUE);
    iconThemes->setCurrentItem(current);
  }
  updateThemeButtons();

  FXHorizontalFrame* awayRow = new FXHorizontalFrame(page, LAYOUT_FILL_X);
  new FXLabel(awayRow,
              _("Max. users number for checking away\tToo high number can be reason for ban"), NULL,
              LAYOUT_LEFT | LAYOUT_CENTER_Y);
  maxAwaySpinner = new FXSpinner(awayRow, 4, NULL, 0, SPIN_NOMAX | FRAME_SUNKEN | FRAME_THICK);
  maxAwaySpinner->setRange(0, INT_MAX);
  maxAwaySpinner->setValue(maxAway);
  maxAwaySpinner->setTipText(_("Too high number can be reason for ban"));

  FXHorizontalFrame* nickRow = new FXHorizontalFrame(page, LAYOUT_FILL_X);
  new FXLabel(nickRow, _("Nick completion char"), NULL, LAYOUT_LEFT | LAYOUT_CENTER_Y);
  nickCharText =
      new FXTextField(nickRow, 1, this, ID_NICKCHAR, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X);
  nickCharText->setText(nickCompletionChar);

  serverWindowCheck =
      new FXCheckButton(page, _("Special tab for server messages"), this, ID_SERVERWINDOW);
  serverWindowCheck->setCheck(serverWindow);
  logCheck = new FXCheckButton(page, _("Logging chats"), this, ID_LOG);
  logCheck->setCheck(logging);

  FXHorizontalFrame* logRow = new FXHorizontalFrame(page, LAYOUT_FILL_X);
  new FXLabel(logRow, _("Log path"), NULL, LAYOUT_LEFT | LAYOUT_CENTER_Y);
  logPathText = new FXTextField(logRow, 25, NULL, 0, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X);
  logPathText->setText(FXStat::exists(logPath) ? logPath : FXSystem::getHomeDirectory());
  logPathText->disable();
  selectPath = new FXButton(logRow, "...", NULL, this, ID_LOGPATH, FRAME_RAISED | FRAME_THICK);
  if (logging)
    selectPath->enable();
  else
    selectPath->disable();
}

// Delete removes the selected theme and never the last one.
void ConfigDialog::updateThemeButtons() {
  setEnabled(deleteTheme, iconThemes->getNumItems() >= 2 && selectedRow(iconThemes) >= 0);
}

void ConfigDialog::fillIcons() {
  FXint n = listItemCount(themesList);
  for (FXint i = 0; i < n; i++) {
    iconThemes->appendItem(listItem(themesList, i));
  }
}

void ConfigDialog::updateIcons() {
  themesList = joinedRows(iconThemes);
}

FXbool ConfigDialog::themeExist(const FXString& path) {
  return rowOf(iconThemes, path) >= 0;
}

void ConfigDialog::showRestartMessage() {
  // The translated text is passed as an argument to "%s", so a percent sign in it is not taken as
  // a format. The call blocks until the user confirms.
  FXMessageBox::information(this, MBOX_OK, _("Information"), "%s",
                            _("Some changes need restart application"));
}

// Fixes the order that onIconsTheme relies on: slots 0 to 5 line up with its file names, and slot
// 6 is the away button. The parameter is really a pointer, so the caller must provide room for
// seven entries.
void ConfigDialog::previewButtons(FXButton* buttons[7]) const {
  buttons[0] = iconAdmin;
  buttons[1] = iconOwner;
  buttons[2] = iconOp;
  buttons[3] = iconHalfop;
  buttons[4] = iconVoice;
  buttons[5] = iconNormal;
  buttons[6] = iconAway;
}

void ConfigDialog::deletePreviewIcons() {
  FXButton* buttons[7];
  previewButtons(buttons);
  for (int i = 0; i < 7; i++) {
    // Buttons that were never created are skipped, so this also works when the page was not built.
    if (!buttons[i]) continue;
    FXIcon* icon = buttons[i]->getIcon();
    // The button lets go of the icon before it is deleted, so it never holds a dead pointer.
    buttons[i]->setIcon(NULL);
    delete icon;
  }
}

long ConfigDialog::onIconsTheme(FXObject* sender, FXSelector sel, void* data) {
  FXint index = (FXint)(FXival)data;
  if (index < 0 || index >= iconThemes->getNumItems()) return 1;
  // A button press selects the row itself right after the change (SEL_SELECTED
  // follows); selecting it here first would make the release toggle it off.
  if (FXSELTYPE(sel) == SEL_CHANGED && sender == iconThemes && iconThemes->grabbed()) return 1;
  iconThemes->selectItem(index);
  iconThemes->setCurrentItem(index);
  themePath = iconThemes->getItemText(index);
  updateThemeButtons();

  static const char* const names[6] = {"irc_admin.png",  "irc_owner.png", "irc_op.png",
                                       "irc_halfop.png", "irc_voice.png", "irc_normal.png"};
  FXButton* buttons[7];
  previewButtons(buttons);
  for (int i = 0; i < 7; i++) {
    FXIcon* icon = i < 6 ? makeIcon(getApp(), themePath, names[i], TRUE)
                         : makeAwayIcon(getApp(), themePath, "irc_normal.png");
    if (icon && buttons[i]->id()) icon->create();
    FXIcon* old = buttons[i]->getIcon();
    buttons[i]->setIcon(icon);
    delete old;
  }
  return 1;
}

long ConfigDialog::onIconsDeselected(FXObject*, FXSelector, void* data) {
  FXint index = (FXint)(FXival)data;
  // A click on the chosen theme keeps it chosen. A press on another row
  // deselects this one while the list is grabbed and selects the new row next.
  if (!iconThemes->grabbed() && index >= 0 && index < iconThemes->getNumItems() &&
      iconThemes->getItemText(index) == themePath && selectedRow(iconThemes) < 0) {
    iconThemes->selectItem(index);
  }
  updateThemeButtons();
  return 1;
}

long ConfigDialog::onAddTheme(FXObject*, FXSelector, void*) {
  FXDirDialog dialog(this, _("Select theme directory"), 0, 0, 0, 400, 300);
  if (dialog.execute(PLACEMENT_CURSOR)) {
    FXString directory = dialog.getDirectory();
    // A ";" would split the stored list, a list separator the icon search path.
    if (fitsThemeList(directory) && !FXPath::search(directory, "irc_normal.png").empty() &&
        !themeExist(directory) &&
        valueFitsSettings(this, _("list of themes"), "themesList",
                          joinedRows(iconThemes) + directory + ";")) {
      iconThemes->appendItem(directory);
    }
  }
  updateThemeButtons();
  updateIcons();
  return 1;
}

long ConfigDialog::onDeleteTheme(FXObject*, FXSelector, void*) {
  FXint row = selectedRow(iconThemes);
  // The list never becomes empty through Delete.
  if (row < 0 || iconThemes->getNumItems() < 2) return 1;
  iconThemes->removeItem(row);
  FXint last = iconThemes->getNumItems() - 1;
  iconThemes->selectItem(last, TRUE);
  if (!themeExist(themePath))
    onIconsTheme(this, FXSEL(SEL_SELECTED, ID_ICONS), (void*)(FXival)last);
  iconThemes->setCurrentItem(last);
  updateThemeButtons();
  updateIcons();
  return 1;
}

long ConfigDialog::onLogChanged(FXObject*, FXSelector, void*) {
  logging = logCheck->getCheck() == TRUE;
  if (logging)
    selectPath->enable();
  else
    selectPath->disable();
  return 1;
}

long ConfigDialog::onPathSelect(FXObject*, FXSelector, void*) {
  FXDirDialog dialog(this, _("Select log directory"), 0, 0, 0, 400, 300);
  dialog.setDirectory(logPathText->getText());
  if (dialog.execute(PLACEMENT_CURSOR) &&
      valueFitsSettings(this, _("log directory"), "logPath", dialog.getDirectory())) {
    logPath = dialog.getDirectory();
    logPathText->setText(logPath);
  }
  return 1;
}

long ConfigDialog::onServerWindow(FXObject*, FXSelector, void*) {
  serverWindow = serverWindowCheck->getCheck() == TRUE;
  // Shown on every toggle, even when the box returns to its earlier state.
  showRestartMessage();
  return 1;
}

long ConfigDialog::onNickCharChanged(FXObject*, FXSelector, void*) {
  // The field is rewritten with the value that was stored, so the user sees what completionCharOf
  // made of the input. setText does not notify by default, so this does not call the handler
  // again.
  nickCompletionChar = completionCharOf(nickCharText->getText());
  nickCharText->setText(nickCompletionChar);
  return 1;
}
