#ifndef VOMEL_CONFIGLISTS_H
#define VOMEL_CONFIGLISTS_H

#include <fx.h>
#include <new>
#include <FXArray.h>

// Settings lists stored as one string, each item followed by ";".
// Text after the last ";" is not an item; an empty section is an empty item.
FXint listItemCount(const FXString& list);
FXString listItem(const FXString& list, FXint index);

// The command words the ignore page offers, in their order.
const FXint IGNORE_COMMAND_COUNT = 8;
extern const FXchar* const ignoreCommandWords[IGNORE_COMMAND_COUNT];

// The offered words missing from `listed` (exact match), each followed by a
// line feed, for FXComboBox::fillItems.
FXString missingCommandWords(const FXArray<FXString>& listed);

// The words of a font weight and slant; empty for other values.
FXString fontWeightWord(FXuint weight);
FXString fontSlantWord(FXuint slant);

// "face, points" with ", weight" and ", slant" added when not 0 or the
// normal one; size is in tenths of a point.
FXString fontCaption(const FXString& face, FXuint size, FXuint weight, FXuint slant);

// The completion character kept from what was typed: its first whole
// character (one UTF-8 sequence), or nothing when that is a control
// character or not valid UTF-8.
FXString completionCharOf(const FXString& typed);

// TRUE when a directory can be kept in the ";" list of theme directories
// and used as an icon search path (no ";", no path list separator).
FXbool fitsThemeList(const FXString& directory);

// A text field's value with line breaks and other control characters
// removed, for a single-line setting.
FXString singleLine(const FXString& text);

#endif
