#ifndef VOMEL_PATHS_H
#define VOMEL_PATHS_H

#include <fx.h>

// Paths relative to the working directory, built with the platform's
// separator.

// dir + separator + name
FXString joinPath(const FXString& dir, const FXString& name);

// "./icons": window, menu and tab icons
FXString iconsDir();
// "./icons/flags": country flags
FXString flagsDir();
// "./icons/default": the default nick-icon theme
FXString defaultThemeDir();

#endif
