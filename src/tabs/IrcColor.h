#ifndef VOMEL_IRCCOLOR_H
#define VOMEL_IRCCOLOR_H

#include <fx.h>

// The seven chat text colours. No constructor sets defaults: the settings
// reader fills every field (see the defaults below).
struct IrcColor {
  FXColor text;
  FXColor back;
  FXColor user;
  FXColor action;
  FXColor notice;
  FXColor error;
  FXColor hilight;
};

// Defaults used when a key is missing from the settings file.
const FXColor IRC_DEFAULT_TEXT = FXRGB(0, 0, 0);
const FXColor IRC_DEFAULT_BACK = FXRGB(255, 255, 255);
const FXColor IRC_DEFAULT_USER = FXRGB(191, 191, 191);
const FXColor IRC_DEFAULT_ACTION = FXRGB(255, 165, 0);
const FXColor IRC_DEFAULT_NOTICE = FXRGB(0, 0, 255);
const FXColor IRC_DEFAULT_ERROR = FXRGB(255, 0, 0);
const FXColor IRC_DEFAULT_HILIGHT = FXRGB(0, 255, 0);

#endif
