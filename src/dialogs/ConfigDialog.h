#ifndef VOMEL_CONFIGDIALOG_H
#define VOMEL_CONFIGDIALOG_H

#include <fx.h>
#include <new>
#include <FXArray.h>

#include "irc/IrcEvent.h"
#include "tabs/IrcColor.h"
#include "dialogs/ColorThemes.h"

// The modal preferences dialog. It edits copies of the settings it is
// given; the caller reads them back through the getters after "&Close".
// "&Close" also writes the toolkit's look keys into the registry.
class ConfigDialog : public FXDialogBox {
  FXDECLARE(ConfigDialog)
protected:
  ConfigDialog() {}

  FXList* commands = NULL;
  FXList* users = NULL;
  FXList* channels = NULL;
  FXList* servers = NULL;
  FXList* iconThemes = NULL;
  FXButton* addCommand = NULL;
  FXButton* deleteCommand = NULL;
  FXButton* addUser = NULL;
  FXButton* modifyUser = NULL;
  FXButton* deleteUser = NULL;
  FXButton* addTheme = NULL;
  FXButton* deleteTheme = NULL;
  FXButton* selectPath = NULL;
  FXButton* iconAdmin = NULL;
  FXButton* iconOwner = NULL;
  FXButton* iconOp = NULL;
  FXButton* iconHalfop = NULL;
  FXButton* iconVoice = NULL;
  FXButton* iconNormal = NULL;
  FXButton* iconAway = NULL;
  FXButton* fontButton = NULL;
  FXButton* ircfontButton = NULL;
  FXCheckButton* logCheck = NULL;
  FXCheckButton* serverWindowCheck = NULL;
  FXTextField* logPathText = NULL;
  FXTextField* nickCharText = NULL;
  FXTextField* textTest = NULL;
  IrcColor colors = {};
  FXString commandsList;
  FXString themePath;
  FXString themesList;
  FXString logPath;
  FXbool logging = FALSE;
  FXbool serverWindow = FALSE;
  FXbool sameCmd = FALSE;
  FXbool sameList = FALSE;
  FXArray<IgnoreUser> usersIgnore;
  FXToolBar* iconsBar = NULL;
  FXint maxAway = 0;
  FXSpinner* maxAwaySpinner = NULL;
  FXString nickCompletionChar;
  FXDataTarget ircColorTargets[7];
  FXHiliteStyle ircStyles[5] = {};
  FXText* ircText = NULL;
  ColorTheme lookColors = {};
  ColorTheme currentTheme = {};
  FXListBox* themeList = NULL;
  FXDataTarget dataTargets[12];
  FXColor shadowColor = 0;
  FXColor hiliteColor = 0;
  FXVerticalFrame* labelFrame = NULL;  // the look preview frame
  FXLabel* labelLabel = NULL;
  FXHorizontalFrame* textFrame = NULL;  // holds textTest
  FXHorizontalFrame* selFocusFrame = NULL;
  FXLabel* selFocusLabel = NULL;
  FXHorizontalFrame* selNoFocusFrame = NULL;
  FXLabel* selNoFocusLabel = NULL;
  FXSeparator* previewSeparator = NULL;
  FXLabel* tipLabel = NULL;
  FXGroupBox* menuGroup = NULL;
  FXVerticalFrame* menuFrame = NULL;
  FXLabel* menuLabels[3] = {};  // "&Server list", "Selected Menu Entry", "&Quit"
  FXSeparator* menuSeparator = NULL;
  FXFont* lookFont = NULL;
  FXFont* ircFont = NULL;

private:
  // Private, so outside code cannot copy a dialog. A plain member copy would share lookFont and
  // the preview icons, and both objects could delete them.
  ConfigDialog(const ConfigDialog&);
  ConfigDialog& operator=(const ConfigDialog&);

  void buildTextPage(FXComposite* page);
  void buildIgnorePage(FXComposite* page);
  void buildOtherPage(FXComposite* page);
  void buildLookPage(FXComposite* page);
  void setupIrcPreview();
  void colorIrcPreview();
  FXFont* chooseFont(FXFont* current);
  void previewButtons(FXButton* buttons[7]) const;
  void deletePreviewIcons();
  FXbool editUser(const FXString& title, IgnoreUser& user, FXbool addMode);

  void updateCommandButtons();
  void updateUserButtons();
  void showUserRow(FXint row, FXbool selected);
  void updateThemeButtons();

  void fillCommands();
  void fillUsers();
  FXString fillCommandsCombo();
  void updateCommands();
  FXbool nickExist(const FXString& nick);
  void fillIcons();
  void updateIcons();
  FXbool themeExist(const FXString& path);
  void showRestartMessage();
  void fillThemes();
  void updateLookPreview();
  void updateFont();
  void updateIrcFont();
  void saveLookSettings();

public:
  enum {
    // Sent to this dialog, ID_CANCEL and ID_ACCEPT cannot be told apart from these two. The small
    // dialogs opened from the ignore page are plain FXDialogBox objects, so there the inherited
    // meaning holds.
    ID_ADDCOMMAND = FXTopWindow::ID_LAST,  // same value as FXDialogBox::ID_CANCEL
    ID_DELETECOMMAND,                      // same value as FXDialogBox::ID_ACCEPT
    ID_ADDUSER,
    ID_MODIFYUSER,
    ID_DELETEUSER,
    ID_ADDTHEME,
    ID_DELETETHEME,
    ID_COMMANDLIST,
    ID_USERLIST,
    ID_CHANNELLIST,
    ID_SERVERLIST,
    ID_IRCCOLORS,
    ID_IRCFONT,
    ID_COLORS,
    ID_THEME,
    ID_FONT,
    ID_CLOSEBUTTON,
    ID_CANCELBUTTON,
    ID_ICONS,
    ID_LOG,
    ID_LOGPATH,
    ID_SERVERWINDOW,
    ID_NICKCHAR,
    ID_LAST
  };

  ConfigDialog(FXMainWindow* owner, FXColor text, FXColor back, FXColor user, FXColor action,
               FXColor notice, FXColor error, FXColor hilight, FXString commandsList,
               FXArray<IgnoreUser> usersIgnore, FXString themePath, FXString themesList,
               FXint maxAway, FXbool logging, FXString logPath, FXbool serverWindow,
               FXString nickCompletionChar, FXString ircFont, FXbool sameCmd, FXbool sameList);
  virtual ~ConfigDialog();

  long onAccept(FXObject*, FXSelector, void*);
  long onCancel(FXObject*, FXSelector, void*);
  long onKeyPress(FXObject*, FXSelector, void*);
  long onCommandsSelected(FXObject*, FXSelector, void*);
  long onCommandsDeselected(FXObject*, FXSelector, void*);
  long onAddCommand(FXObject*, FXSelector, void*);
  long onDeleteCommand(FXObject*, FXSelector, void*);
  long onAddUser(FXObject*, FXSelector, void*);
  long onModifyUser(FXObject*, FXSelector, void*);
  long onDeleteUser(FXObject*, FXSelector, void*);
  long onUsersSelected(FXObject*, FXSelector, void*);
  long onUsersDeselected(FXObject*, FXSelector, void*);
  long onUsersChanged(FXObject*, FXSelector, void*);
  long onIconsTheme(FXObject*, FXSelector, void*);
  long onIconsDeselected(FXObject*, FXSelector, void*);
  long onAddTheme(FXObject*, FXSelector, void*);
  long onDeleteTheme(FXObject*, FXSelector, void*);
  long onLogChanged(FXObject*, FXSelector, void*);
  long onPathSelect(FXObject*, FXSelector, void*);
  long onServerWindow(FXObject*, FXSelector, void*);
  long onNickCharChanged(FXObject*, FXSelector, void*);
  long onColor(FXObject*, FXSelector, void*);
  long onIrcFont(FXObject*, FXSelector, void*);
  long onThemeColor(FXObject*, FXSelector, void*);
  long onColorTheme(FXObject*, FXSelector, void*);
  long onFont(FXObject*, FXSelector, void*);

  static FXString weightToString(FXuint weight);
  static FXString slantToString(FXuint slant);

  // The getters return values, not references, so the results outlive the dialog.
  IrcColor getColors() const { return colors; }
  FXString getCommandsList() const { return commandsList; }
  FXArray<IgnoreUser> getUsersIgnore() const { return usersIgnore; }
  FXString getThemePath() const { return themePath; }
  FXString getThemesList() const { return themesList; }
  FXint getMaxAway() const { return maxAway; }
  FXbool getLogging() const { return logging; }
  FXString getLogPath() const { return logPath; }
  FXbool getServerWindow() const { return serverWindow; }
  FXString getNickCompletionChar() const { return nickCompletionChar; }
  // Returns the toolkit's text description of the font, or an empty string while ircFont is null.
  FXString getIrcFont() const { return ircFont ? ircFont->getFont() : FXString::null; }
  FXbool getSameCmd() const { return sameCmd; }
  FXbool getSameList() const { return sameList; }
};

#endif
