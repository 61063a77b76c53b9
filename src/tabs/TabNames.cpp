#include "tabs/TabNames.h"

FXString labelFromName(const FXString& name) {
  FXString out;
  for (FXint i = 0; i < name.length(); i++) {
    if (name[i] == '&') out.append('&');
    out.append(name[i]);
  }
  return out;
}

FXString visibleLabel(const FXString& name) {
  FXString out = labelFromName(name);
  for (FXint i = 0; i < out.length(); i++) {
    const FXuchar c = (FXuchar)out[i];
    if (c < 0x20 || c == 0x7f) out[i] = ' ';
  }
  return out;
}

FXString nameFromLabel(const FXString& label) {
  FXString out;
  for (FXint i = 0; i < label.length(); i++) {
    out.append(label[i]);
    // "a&&b" gives "a&b"; a single "&" stays.
    if (label[i] == '&' && i + 1 < label.length() && label[i + 1] == '&') i++;
  }
  return out;
}

namespace {

// FNV-1a, 64 bits: a short, stable sign of a whole name.
FXString nameHash(const FXString& name) {
  static const FXchar hex[] = "0123456789ABCDEF";
  unsigned long long h = 1469598103934665603ULL;
  for (FXint i = 0; i < name.length(); i++) {
    h ^= (FXuchar)name[i];
    h *= 1099511628211ULL;
  }
  FXString out;
  for (int shift = 60; shift >= 0; shift -= 4) out.append(hex[(h >> shift) & 15]);
  return out;
}

}  // namespace

FXString logNameComponent(const FXString& name) {
  FXString out = encodedLogName(name);
  if (out.length() <= LOG_NAME_MAX) return out;
  // Too long for one file-name component: a prefix of the encoded name, cut
  // neither inside an escape nor inside a UTF-8 character, then "%%" (which
  // no encoded name holds) and the hash of the whole name.
  FXint cut = LOG_NAME_MAX - 2 - 16;
  for (FXint i = cut - 2; i < cut; i++)
    if (i >= 0 && out[i] == '%') cut = i;
  while (cut > 0 && ((FXuchar)out[cut] & 0xC0) == 0x80) cut--;
  return out.left(cut) + "%%" + nameHash(name);
}

FXString encodedLogName(const FXString& name) {
  static const FXchar hex[] = "0123456789ABCDEF";
  if (name.empty()) return "%";
  if (name == ".") return "%2E";
  if (name == "..") return "%2E%2E";
  FXString out;
  for (FXint i = 0; i < name.length(); i++) {
    const FXuchar c = (FXuchar)name[i];
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%') {
      out.append('%');
      out.append(hex[c >> 4]);
      out.append(hex[c & 15]);
    } else {
      out.append((FXchar)c);
    }
  }
  return out;
}
