/*
 * Builds each directory from its parent through joinPath, so flagsDir() starts from iconsDir(),
 * which starts from ".".
 */
#include "tabs/Paths.h"

FXString joinPath(const FXString& dir, const FXString& name) {
  return dir + PATHSEPSTRING + name;
}

FXString iconsDir() {
  return joinPath(".", "icons");
}

FXString flagsDir() {
  return joinPath(iconsDir(), "flags");
}

FXString defaultThemeDir() {
  return joinPath(iconsDir(), "default");
}
