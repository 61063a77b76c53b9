/*
 * Turns the last label of a host name into a flag file name, checking the disk at each call and
 * falling back to a fixed name.
 */
#include "tabs/FlagName.h"

#include "tabs/Paths.h"

FXString hostFlagName(const FXString& host) {
  // "irc.example.CZ" gives "cz"; a host ending in '.' gives an empty name.
  FXint dot = host.rfind('.');
  FXString name = dot < 0 ? host : host.mid(dot + 1, host.length() - dot - 1);
  if (name.empty()) return FXString::null;
  for (FXint i = 0; i < name.length(); i++) {
    FXchar c = name[i];
    if (c >= 'A' && c <= 'Z') {
      name[i] = (FXchar)(c - 'A' + 'a');
    } else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return FXString::null;
    }
  }
  return name;
}

FXString flagFileName(const FXString& dir, const FXString& host) {
  FXString name = hostFlagName(host);
  if (!name.empty()) {
    FXString file = name + ".png";
    if (FXStat::exists(joinPath(dir, file))) return file;
  }
  return "unknown.png";
}
