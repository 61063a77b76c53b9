#ifndef VOMEL_COLORTHEMES_H
#define VOMEL_COLORTHEMES_H

#include <fx.h>

// One set of toolkit colours with the name shown for it.
struct ColorTheme {
  const FXchar* name;
  FXColor base;
  FXColor border;
  FXColor back;
  FXColor fore;
  FXColor selback;
  FXColor selfore;
  FXColor tipback;
  FXColor tipfore;
  FXColor menuback;
  FXColor menufore;
};

const FXint COLOR_THEME_COUNT = 30;

// The built-in themes, in the order the look page lists them.
extern const ColorTheme ColorThemes[COLOR_THEME_COUNT];

// TRUE when the ten colours of both themes are equal (names are ignored).
FXbool sameThemeColors(const ColorTheme& a, const ColorTheme& b);

// Index of the first built-in theme with the colours of `colors`, or -1.
FXint findColorTheme(const ColorTheme& colors);

#endif
