#include "dialogs/ServerInfo.h"

FXbool hasLineBreak(const FXString& text) {
  for (FXint i = 0; i < text.length(); i++) {
    FXchar c = text[i];
    if (c == '\r' || c == '\n' || c == '\0') return TRUE;
  }
  return FALSE;
}
