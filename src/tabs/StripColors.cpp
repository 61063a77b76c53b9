/*
 * Filters text byte by byte into a buffer as long as the input, which is enough because bytes are
 * only dropped, and then assigns the kept part to the result.
 */
#include "tabs/StripColors.h"

FXString ircStripColors(const FXString& text, FXbool stripOther) {
  const FXint n = text.length();
  const FXchar* s = text.text();
  FXString out;
  if (n == 0) return out;
  FXchar* buf = new FXchar[n];
  FXint len = 0;
  FXbool color = FALSE;
  FXint digits = 0;
  for (FXint i = 0; i < n && s[i] != '\0'; i++) {
    const FXuchar c = (FXuchar)s[i];
    if (c == 0x0f) {
      color = FALSE;
    } else if (stripOther && (c == 0x02 || c == 0x1f)) {
      // dropped
    } else if (c == 0x03) {
      color = TRUE;
      // After 0x03, "123" loses 1 and 2; the 3 finds digits at 2, so it is kept and ends the code.
      digits = 0;
    } else if (color && c >= '0' && c <= '9' && digits <= 1) {
      digits++;
    } else if (color && c == ',' && digits <= 2) {
      digits = 0;
    } else {
      digits = 0;
      color = FALSE;
      buf[len++] = (FXchar)c;
    }
  }
  out.assign(buf, len);
  delete[] buf;
  return out;
}

FXString ircStripControls(const FXString& text) {
  const FXint n = text.length();
  FXString out;
  if (n == 0) return out;
  FXchar* buf = new FXchar[n];
  FXint len = 0;
  for (FXint i = 0; i < n; i++) {
    const FXuchar c = (FXuchar)text[i];
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which would be negative as signed char.
    if (c < 0x20 || c == 0x7f) continue;
    buf[len++] = (FXchar)c;
  }
  out.assign(buf, len);
  delete[] buf;
  return out;
}
