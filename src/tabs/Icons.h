#ifndef VOMEL_ICONS_H
#define VOMEL_ICONS_H

#include <fx.h>

// The icon set shared by the tabs, the main window and the dialogs.
// makeAllIcons creates the globals once at start; the main window's
// destructor deletes them with deleteAllIcons.

extern FXColor menuBlendColor;
extern FXColor listBlendColor;

extern FXIcon* bigIcon;
extern FXIcon* smallIcon;
extern FXIcon* ircOwnerIcon;
extern FXIcon* ircAdminIcon;
extern FXIcon* ircOpIcon;
extern FXIcon* ircVoiceIcon;
extern FXIcon* ircHalfopIcon;
extern FXIcon* ircNormalIcon;
extern FXIcon* ircAwayOwnerIcon;
extern FXIcon* ircAwayAdminIcon;
extern FXIcon* ircAwayOpIcon;
extern FXIcon* ircAwayVoiceIcon;
extern FXIcon* ircAwayHalfopIcon;
extern FXIcon* ircAwayNormalIcon;
extern FXIcon* serverIcon;
extern FXIcon* connectIcon;
extern FXIcon* disconnectIcon;
extern FXIcon* quitIcon;
extern FXIcon* closeIcon;
extern FXIcon* optionsIcon;
extern FXIcon* helpIcon;
extern FXIcon* serverTabIcon;
extern FXIcon* channelTabIcon;
extern FXIcon* queryTabIcon;
extern FXIcon* clearIcon;
extern FXIcon* flagIcon;

// The icon file `name` found in `path` (a list of directories split on the
// platform's list separator), blended against menuBlendColor when `menu`
// is TRUE, else against listBlendColor. A file that is not found gives the
// built-in image of that name or an empty icon; NULL when the file is
// found but cannot be opened. The caller owns the icon.
FXIcon* makeIcon(FXApp* app, const FXString& path, const FXString& name, FXbool menu);

// The nick icon `name` of `path` with "irc_away.png" of `path` drawn over it.
FXIcon* makeAwayIcon(FXApp* app, const FXString& path, const FXString& name);

// `path` when it is "internal" or exists, else the default theme directory.
FXString checkThemePath(const FXString& path);

// Sets both blend colours and makes the 26 global icons; TRUE when all exist.
FXbool makeAllIcons(FXApp* app);

// Deletes the 26 global icons and sets them to NULL.
void deleteAllIcons();

#endif
