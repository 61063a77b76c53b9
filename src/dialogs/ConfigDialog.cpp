#include "dialogs/ConfigDialog.h"

#include <fxkeys.h>

#include <cstring>

#include "dialogs/DialogWidgets.h"
#include "platform/Gettext.h"

// Both checks stop the build when an identifier is added, removed or moved so that these values
// shift.
static_assert(ConfigDialog::ID_ADDCOMMAND == 60, "identifiers start after the top window's");
static_assert(ConfigDialog::ID_NICKCHAR == 82, "identifier table");

FXDEFMAP(ConfigDialog) ConfigDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_CLOSEBUTTON, ConfigDialog::onAccept),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_CANCELBUTTON, ConfigDialog::onCancel),
    FXMAPFUNC(SEL_KEYPRESS, 0, ConfigDialog::onKeyPress),
    FXMAPFUNC(SEL_SELECTED, ConfigDialog::ID_COMMANDLIST, ConfigDialog::onCommandsSelected),
    FXMAPFUNC(SEL_DESELECTED, ConfigDialog::ID_COMMANDLIST, ConfigDialog::onCommandsDeselected),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_ADDCOMMAND, ConfigDialog::onAddCommand),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_DELETECOMMAND, ConfigDialog::onDeleteCommand),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_ADDUSER, ConfigDialog::onAddUser),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_MODIFYUSER, ConfigDialog::onModifyUser),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_DELETEUSER, ConfigDialog::onDeleteUser),
    FXMAPFUNCS(SEL_SELECTED, ConfigDialog::ID_USERLIST, ConfigDialog::ID_SERVERLIST,
               ConfigDialog::onUsersSelected),
    FXMAPFUNCS(SEL_DESELECTED, ConfigDialog::ID_USERLIST, ConfigDialog::ID_SERVERLIST,
               ConfigDialog::onUsersDeselected),
    FXMAPFUNCS(SEL_CHANGED, ConfigDialog::ID_USERLIST, ConfigDialog::ID_SERVERLIST,
               ConfigDialog::onUsersChanged),
    FXMAPFUNC(SEL_CHANGED, ConfigDialog::ID_ICONS, ConfigDialog::onIconsTheme),
    FXMAPFUNC(SEL_SELECTED, ConfigDialog::ID_ICONS, ConfigDialog::onIconsTheme),
    FXMAPFUNC(SEL_DESELECTED, ConfigDialog::ID_ICONS, ConfigDialog::onIconsDeselected),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_ADDTHEME, ConfigDialog::onAddTheme),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_DELETETHEME, ConfigDialog::onDeleteTheme),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_LOG, ConfigDialog::onLogChanged),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_LOGPATH, ConfigDialog::onPathSelect),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_SERVERWINDOW, ConfigDialog::onServerWindow),
    FXMAPFUNC(SEL_CHANGED, ConfigDialog::ID_NICKCHAR, ConfigDialog::onNickCharChanged),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_IRCCOLORS, ConfigDialog::onColor),
    FXMAPFUNC(SEL_CHANGED, ConfigDialog::ID_IRCCOLORS, ConfigDialog::onColor),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_IRCFONT, ConfigDialog::onIrcFont),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_COLORS, ConfigDialog::onThemeColor),
    FXMAPFUNC(SEL_CHANGED, ConfigDialog::ID_COLORS, ConfigDialog::onThemeColor),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_THEME, ConfigDialog::onColorTheme),
    FXMAPFUNC(SEL_COMMAND, ConfigDialog::ID_FONT, ConfigDialog::onFont),
};

FXIMPLEMENT(ConfigDialog, FXDialogBox, ConfigDialogMap, ARRAYNUMBER(ConfigDialogMap))

ConfigDialog::ConfigDialog(FXMainWindow* owner, FXColor text, FXColor back, FXColor user,
                           FXColor action, FXColor notice, FXColor error, FXColor hilight,
                           FXString commandsList_, FXArray<IgnoreUser> usersIgnore_,
                           FXString themePath_, FXString themesList_, FXint maxAway_,
                           FXbool logging_, FXString logPath_, FXbool serverWindow_,
                           FXString nickCompletionChar_, FXString ircFont_, FXbool sameCmd_,
                           FXbool sameList_)
    : FXDialogBox(owner, _("Preferences"), DECOR_TITLE | DECOR_BORDER | DECOR_RESIZE, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, 0),
      commandsList(commandsList_),
      themePath(themePath_),
      themesList(themesList_),
      logPath(logPath_),
      logging(logging_),
      serverWindow(serverWindow_),
      sameCmd(sameCmd_),
      sameList(sameList_),
      usersIgnore(usersIgnore_),
      maxAway(maxAway_),
      nickCompletionChar(nickCompletionChar_) {
  colors.text = text;
  colors.back = back;
  colors.user = user;
  colors.action = action;
  colors.notice = notice;
  colors.error = error;
  colors.hilight = hilight;

  FXColor* ircFields[7] = {&colors.text,   &colors.back,  &colors.user,   &colors.action,
                           &colors.notice, &colors.error, &colors.hilight};
  for (int i = 0; i < 7; i++) {
    ircColorTargets[i].connect(*ircFields[i]);
    ircColorTargets[i].setTarget(this);
    ircColorTargets[i].setSelector(ID_IRCCOLORS);
  }
  FXColor* lookFields[10] = {&lookColors.base,    &lookColors.border,  &lookColors.back,
                             &lookColors.fore,    &lookColors.selback, &lookColors.selfore,
                             &lookColors.tipback, &lookColors.tipfore, &lookColors.menuback,
                             &lookColors.menufore};
  for (int i = 0; i < 10; i++) {
    dataTargets[i].connect(*lookFields[i]);
    dataTargets[i].setTarget(this);
    dataTargets[i].setSelector(ID_COLORS);
  }
  dataTargets[10].connect(sameCmd);
  dataTargets[11].connect(sameList);

  // The look page starts from the look last chosen: the registry's keys as
  // "&Close" wrote them, which the toolkit applies only at the next start,
  // or else the look in effect.
  FXApp* app = getApp();
  FXSettings& reg = app->reg();
  lookColors.base = reg.readColorEntry("SETTINGS", "basecolor", app->getBaseColor());
  lookColors.border = reg.readColorEntry("SETTINGS", "bordercolor", app->getBorderColor());
  lookColors.back = reg.readColorEntry("SETTINGS", "backcolor", app->getBackColor());
  lookColors.fore = reg.readColorEntry("SETTINGS", "forecolor", app->getForeColor());
  lookColors.selback = reg.readColorEntry("SETTINGS", "selbackcolor", app->getSelbackColor());
  lookColors.selfore = reg.readColorEntry("SETTINGS", "selforecolor", app->getSelforeColor());
  lookColors.tipback = reg.readColorEntry("SETTINGS", "tipbackcolor", app->getTipbackColor());
  lookColors.tipfore = reg.readColorEntry("SETTINGS", "tipforecolor", app->getTipforeColor());
  lookColors.menuback =
      reg.readColorEntry("SETTINGS", "selmenubackcolor", app->getSelMenuBackColor());
  lookColors.menufore =
      reg.readColorEntry("SETTINGS", "selmenutextcolor", app->getSelMenuTextColor());
  shadowColor = app->getShadowColor();
  hiliteColor = app->getHiliteColor();

  FXFont* normal = app->getNormalFont();
  normal->create();
  FXString savedFont = reg.readStringEntry("SETTINGS", "normalfont", "");
  if (!savedFont.empty()) {
    lookFont = new FXFont(app, savedFont);
  } else {
    FXFontDesc desc;
    normal->getFontDesc(desc);
    lookFont = new FXFont(app, desc);
  }
  lookFont->create();

  ircFont = new FXFont(app, ircFont_);
  ircFont->create();

  FXHorizontalFrame* buttonframe = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  FXButton* closeButton =
      new FXButton(buttonframe, _("&Close"), NULL, this, ID_CLOSEBUTTON,
                   BUTTON_INITIAL | BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0,
                   0, 0, 0, 20, 20, 2, 2);
  new FXButton(buttonframe, _("Cancel"), NULL, this, ID_CANCELBUTTON,
               BUTTON_DEFAULT | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 2,
               2);
  closeButton->addHotKey(KEY_Return);

  FXHorizontalFrame* body = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  FXVerticalFrame* pageButtons = new FXVerticalFrame(body, LAYOUT_FILL_Y | PACK_UNIFORM_WIDTH);
  FXSwitcher* switcher =
      new FXSwitcher(body, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4);

  const char* titles[4] = {_("Irc text settings"), _("Ignore commands and users"),
                           _("Other settings"), _("FOX toolkit look for vomel")};
  FXVerticalFrame* pages[4];
  for (int i = 0; i < 4; i++) {
    pages[i] = new FXVerticalFrame(switcher, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    new FXLabel(pages[i], titles[i], NULL, LAYOUT_LEFT);
    new FXHorizontalSeparator(pages[i], SEPARATOR_LINE | LAYOUT_FILL_X);
  }
  buildTextPage(pages[0]);
  buildIgnorePage(pages[1]);
  buildOtherPage(pages[2]);
  buildLookPage(pages[3]);

  const char* captions[4] = {_("&Irc Text"), _("I&gnore"), _("&Other"), _("&Look")};
  for (int i = 0; i < 4; i++) {
    new FXButton(pageButtons, captions[i], NULL, switcher, FXSwitcher::ID_OPEN_FIRST + i,
                 FRAME_RAISED | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  }
  switcher->setCurrent(0);

  setupIrcPreview();

  updateLookPreview();
  updateFont();
  updateIrcFont();
}

// Both fonts belong to the dialog and go with it, so a caller must not keep these pointers after
// the dialog is gone.
ConfigDialog::~ConfigDialog() {
  deletePreviewIcons();
  delete lookFont;
  lookFont = NULL;
  delete ircFont;
  ircFont = NULL;
}

long ConfigDialog::onAccept(FXObject*, FXSelector, void*) {
  if (maxAwaySpinner) maxAway = maxAwaySpinner->getValue();
  // Logging goes to the directory the field shows: the home directory when
  // none was chosen and the stored one does not exist.
  if (logging && logPathText) logPath = logPathText->getText();
  saveLookSettings();
  getApp()->stopModal(this, TRUE);
  hide();
  return 1;
}

long ConfigDialog::onCancel(FXObject*, FXSelector, void*) {
  // Colours already changed through the data targets are not put back in the members. The FALSE
  // result is what tells the caller not to take them over.
  getApp()->stopModal(this, FALSE);
  hide();
  return 1;
}

long ConfigDialog::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  // The dialog box's own key handler would send ID_CANCEL, which is
  // ID_ADDCOMMAND here.
  return dialogKeyPress(this, ID_CANCELBUTTON, sender, sel, ptr);
}

// The font as it was matched. A description that leaves weight or slant
// open (0) would make the font dialog preselect its first weight.
static void actualFontDesc(FXFont* font, FXFontDesc& desc) {
  font->getFontDesc(desc);
  std::strncpy(desc.face, font->getActualName().text(), sizeof(desc.face) - 1);
  desc.face[sizeof(desc.face) - 1] = '\0';
  if (font->getActualSize()) desc.size = font->getActualSize();
  if (font->getActualWeight()) desc.weight = font->getActualWeight();
  if (font->getActualSlant()) desc.slant = font->getActualSlant();
  if (font->getActualEncoding()) desc.encoding = font->getActualEncoding();
  if (font->getActualSetWidth()) desc.setwidth = font->getActualSetWidth();
  desc.flags = font->getHints();
}

static FXbool sameFontDesc(const FXFontDesc& a, const FXFontDesc& b) {
  return std::strcmp(a.face, b.face) == 0 && a.size == b.size && a.weight == b.weight &&
         a.slant == b.slant && a.encoding == b.encoding && a.setwidth == b.setwidth &&
         a.flags == b.flags;
}

// The font chosen in the font dialog, or NULL when it was cancelled or
// accepted without a change.
FXFont* ConfigDialog::chooseFont(FXFont* current) {
  FXFontDialog dialog(this, _("Select font"), 0, 0, 0, 600, 380);
  FXFontDesc desc;
  actualFontDesc(current, desc);
  dialog.setFontSelection(desc);
  // What the dialog made of it, before the user touches anything.
  FXFontDesc offered;
  dialog.getFontSelection(offered);
  if (!dialog.execute(PLACEMENT_SCREEN)) return NULL;
  FXFontDesc chosen;
  dialog.getFontSelection(chosen);
  if (sameFontDesc(chosen, offered)) return NULL;
  FXFont* font = new FXFont(getApp(), chosen);
  font->create();
  return font;
}
