#include "dialogs/ConfigLists.h"

FXint listItemCount(const FXString& list) {
  return list.contains(';');
}

// Cuts before the separator that ends the item, then keeps what follows the previous one: "a;b;"
// with index 1 becomes "a;b", then "b". The index must lie between 0 and listItemCount - 1.
FXString listItem(const FXString& list, FXint index) {
  return list.before(';', index + 1).rafter(';');
}

const FXchar* const ignoreCommandWords[IGNORE_COMMAND_COUNT] = {"ban",  "ctcp",   "join", "me",
                                                                "nick", "notice", "part", "quit"};

FXString missingCommandWords(const FXArray<FXString>& listed) {
  FXString result;
  for (FXint w = 0; w < IGNORE_COMMAND_COUNT; w++) {
    FXbool found = FALSE;
    for (FXint i = 0; i < listed.no(); i++) {
      if (listed[i] == ignoreCommandWords[w]) {
        found = TRUE;
        break;
      }
    }
    if (!found) {
      result.append(ignoreCommandWords[w]);
      result.append('\n');
    }
  }
  return result;
}

FXString fontWeightWord(FXuint weight) {
  switch (weight) {
    case 10:
      return "thin";
    case 20:
      return "extralight";
    case 30:
      return "light";
    case 40:
      return "normal";
    case 50:
      return "medium";
    case 60:
      return "demibold";
    case 70:
      return "bold";
    case 80:
      return "extrabold";
    case 90:
      return "heavy";
    default:
      return FXString::null;
  }
}

FXString fontSlantWord(FXuint slant) {
  switch (slant) {
    case 1:
      return "reverse oblique";
    case 2:
      return "reverse italic";
    case 5:
      return "regular";
    case 8:
      return "italic";
    case 9:
      return "oblique";
    default:
      return FXString::null;
  }
}

FXString fontCaption(const FXString& face, FXuint size, FXuint weight, FXuint slant) {
  // Integer division drops the tenths, so 105 gives "10". Weight 70 and slant 8 then add ", bold,
  // italic".
  FXString caption = face + ", " + FXStringVal((FXuint)(size / 10), 10);
  if (weight != 0 && weight != 40) caption += ", " + fontWeightWord(weight);
  if (slant != 0 && slant != 5) caption += ", " + fontSlantWord(slant);
  return caption;
}

FXString completionCharOf(const FXString& typed) {
  if (typed.empty()) return FXString::null;
  FXuchar c = (FXuchar)typed[0];
  if (c < 0x20 || c == 0x7f) return FXString::null;
  if (c < 0x80) return typed.left(1);
  // A whole UTF-8 character, or nothing.
  FXint n;
  if (c >= 0xc2 && c <= 0xdf)
    n = 2;
  else if (c >= 0xe0 && c <= 0xef)
    n = 3;
  else if (c >= 0xf0 && c <= 0xf4)
    n = 4;
  else
    return FXString::null;
  if (typed.length() < n) return FXString::null;
  for (FXint i = 1; i < n; i++) {
    if (((FXuchar)typed[i] & 0xc0) != 0x80) return FXString::null;
  }
  return typed.left(n);
}

FXbool fitsThemeList(const FXString& directory) {
  return !directory.empty() && directory.find(';') < 0 && directory.find(PATHLISTSEP) < 0;
}

FXString singleLine(const FXString& text) {
  FXString result;
  for (FXint i = 0; i < text.length(); i++) {
    // Through the unsigned cast bytes from 0x80 up count as large values, so UTF-8 text passes
    // unchanged.
    FXuchar c = (FXuchar)text[i];
    if (c >= 0x20 && c != 0x7f) result.append((FXchar)c);
  }
  return result;
}
