#include "app/Password.h"

namespace {

// Low bytes 0xE1..0xFF: printable ASCII moves down by 1 to 31 and so stays
// within 0x01..0x7D, clear of NUL, 0x7F and every UTF-8 lead byte.
const FXint offsets[8] = {-3, -17, -9, -26, -5, -31, -12, -20};

// Marks the hexadecimal form; the plain form never starts with it (checked).
const FXchar MARK = '\x01';

const FXchar HEX[] = "0123456789abcdef";

FXint hexValue(FXchar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

FXString shift(const FXString& text, FXint count, FXint sign) {
  // Bytes from count on stay unchanged. With the first offset, 'a' (97) becomes 94, and sign -1
  // brings it back to 97.
  FXString out(text);
  for (FXint i = 0; i < count && i < out.length(); i++)
    out[i] = (FXchar)(((FXuchar)text[i] + sign * (offsets[i % 8] & 0xff)) & 0xff);
  return out;
}

}  // namespace

FXString scramblePassword(const FXString& passwd) {
  return shift(passwd, passwd.count(), 1);
}

FXString unscramblePassword(const FXString& stored) {
  return shift(stored, stored.count(), -1);
}

FXbool storableText(const FXString& text) {
  for (FXint i = 0; i < text.length(); i++)
    if (text[i] == '\0' || text[i] == '\x7f') return FALSE;
  return TRUE;
}

FXString storePassword(const FXString& passwd) {
  FXString plain = scramblePassword(passwd);
  // Trying the way back catches text whose character count, and with it the number of shifted
  // bytes, changes through the shift.
  if (storableText(plain) && (plain.empty() || plain[0] != MARK) &&
      unscramblePassword(plain) == passwd)
    return plain;
  FXString shifted = shift(passwd, passwd.length(), 1);
  FXString out;
  out.length(1 + 2 * shifted.length());
  out[0] = MARK;
  for (FXint i = 0; i < shifted.length(); i++) {
    out[1 + 2 * i] = HEX[((FXuchar)shifted[i]) >> 4];
    out[2 + 2 * i] = HEX[((FXuchar)shifted[i]) & 15];
  }
  return out;
}

FXString loadPassword(const FXString& stored) {
  if (!stored.empty() && stored[0] == MARK && stored.length() % 2 == 1) {
    FXString shifted;
    shifted.length((stored.length() - 1) / 2);
    FXbool valid = TRUE;
    for (FXint i = 0; i < shifted.length() && valid; i++) {
      FXint hi = hexValue(stored[1 + 2 * i]);
      FXint lo = hexValue(stored[2 + 2 * i]);
      if (hi < 0 || lo < 0)
        valid = FALSE;
      else
        shifted[i] = (FXchar)(hi * 16 + lo);
    }
    if (valid) return shift(shifted, shifted.length(), -1);
  }
  return unscramblePassword(stored);
}
