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
    if (label[i] == '&' && i + 1 < label.length() && label[i + 1] == '&') i++;
  }
  return out;
}

FXString logNameComponent(const FXString& name) {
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
