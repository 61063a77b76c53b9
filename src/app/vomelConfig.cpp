// Settings persistence: the program's sections of the toolkit's registry.
#include "app/vomel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Password.h"
#include "app/SettingsStore.h"
#include "irc/IrcSocket.h"
#include "platform/Gettext.h"

namespace {

const FXchar DEFAULT_THEME[] = "./icons/default";

// Index of a section named prefix + decimal digits (no leading zero), or -1.
FXint sectionIndex(const FXchar* name, const FXchar* prefix) {
  const size_t len = std::strlen(prefix);
  if (!name || std::strncmp(name, prefix, len) != 0 || !name[len]) return -1;
  if (name[len] == '0' && name[len + 1]) return -1;
  FXint value = 0;
  for (const FXchar* p = name + len; *p; p++) {
    if (*p < '0' || *p > '9' || value > 100000000) return -1;
    value = value * 10 + (*p - '0');
  }
  return value;
}

// The indices below the stored count whose sections "<prefix><i>" are in the
// registry, in ascending order: a count that is negative or larger than what
// the file holds reads only what is there.
FXArray<FXint> presentSections(FXSettings& reg, const FXchar* prefix, FXint count) {
  FXArray<FXint> found;
  for (FXint pos = reg.first(); pos < reg.size(); pos = reg.next(pos)) {
    FXint index = sectionIndex(reg.key(pos), prefix);
    if (index >= 0 && index < count) found.append(index);
  }
  std::sort(found.data(), found.data() + found.no());
  return found;
}

// A copy of the application's normal font, created.
FXFont* defaultIrcFont(FXApp* app) {
  FXFont* normal = app->getNormalFont();
  normal->create();
  FXFontDesc desc;
  normal->getFontDesc(desc);
  FXFont* font = new FXFont(app, desc);
  font->create();
  return font;
}

}  // namespace

// "internal" is a keyword and not a path, so it is accepted without a look at the disk. A path
// that no longer exists is replaced by the default, which is itself not checked.
FXString vomel::checkThemePath(const FXString& path) {
  if (path == "internal" || FXStat::exists(path)) return path;
  return DEFAULT_THEME;
}

FXString vomel::checkThemesList(const FXString& list) {
  FXString result;
  FXint n = list.contains(';');
  for (FXint k = 0; k < n; k++) {
    FXString entry = list.section(';', k);
    if (entry == "internal")
      result += "internal;";
    else if (FXStat::exists(entry))
      result += entry + ";";
  }
  if (result.empty()) return FXString("internal;") + DEFAULT_THEME + ";";
  return result;
}

void vomel::readConfig() {
  FXSettings& reg = getApp()->reg();

  usersShown = reg.readBoolEntry("SETTINGS", "usersShown", TRUE);
  commandsList = reg.readStringEntry("SETTINGS", "commandsList", "");
  themePath = checkThemePath(reg.readStringEntry("SETTINGS", "themePath", DEFAULT_THEME));
  themesList =
      checkThemesList(reg.readStringEntry("SETTINGS", "themesList", (themePath + ";").text()));

  colors.text = reg.readColorEntry("SETTINGS", "textColor", IRC_DEFAULT_TEXT);
  colors.back = reg.readColorEntry("SETTINGS", "textBackColor", IRC_DEFAULT_BACK);
  colors.user = reg.readColorEntry("SETTINGS", "userColor", IRC_DEFAULT_USER);
  colors.action = reg.readColorEntry("SETTINGS", "actionsColor", IRC_DEFAULT_ACTION);
  colors.notice = reg.readColorEntry("SETTINGS", "noticeColor", IRC_DEFAULT_NOTICE);
  colors.error = reg.readColorEntry("SETTINGS", "errorColor", IRC_DEFAULT_ERROR);
  colors.hilight = reg.readColorEntry("SETTINGS", "hilightColor", IRC_DEFAULT_HILIGHT);

  FXString fontDesc = reg.readStringEntry("SETTINGS", "ircFont", "");
  sameCmd = reg.readBoolEntry("SETTINGS", "sameCmd", FALSE);
  sameList = reg.readBoolEntry("SETTINGS", "sameList", FALSE);

  if (!fontDesc.empty()) {
    // A description the toolkit cannot make a font of gives the default one,
    // which the next save writes in its place.
    ircFont = new FXFont(getApp(), fontDesc);
    try {
      ircFont->create();
    } catch (const FXException&) {
      std::fprintf(stderr, _("%s: the stored font \"%s\" cannot be used; using the default font\n"),
                   VOMEL_NAME, fontDesc.text());
      delete ircFont;
      ircFont = NULL;
    }
  }
  if (!ircFont) ircFont = defaultIrcFont(getApp());

  maxAway = reg.readIntEntry("SETTINGS", "maxAway", 200);
  logging = reg.readBoolEntry("SETTINGS", "logging", FALSE);
  ownServerWindow = reg.readBoolEntry("SETTINGS", "serverWindow", TRUE);
  // Only the first character is used; a whole one, so that completion never
  // appends a stray UTF-8 lead byte.
  FXString completion = reg.readStringEntry("SETTINGS", "nickCompletionChar", ":");
  nickCompletionChar =
      completion.left(completion.empty() ? 0 : FXMIN(completion.inc(0), completion.length()));
  serverWindow = ownServerWindow;
  logPath = reg.readStringEntry("SETTINGS", "logPath", "");
  if (logging && !FXStat::exists(logPath)) logging = FALSE;

  const FXArray<FXint> users = presentSections(reg, "USER", reg.readIntEntry("USERS", "number", 0));
  for (FXint k = 0; k < users.no(); k++) {
    const FXint i = users[k];
    FXString section = FXStringFormat("USER%d", i);
    usersIgnore.append(
        IgnoreUser(reg.readStringEntry(section.text(), "nick", FXStringFormat("xxx%d", i).text()),
                   reg.readStringEntry(section.text(), "channel", "all"),
                   reg.readStringEntry(section.text(), "server", "all")));
  }
}

void vomel::readServersConfig() {
  FXSettings& reg = getApp()->reg();
  const FXArray<FXint> present =
      presentSections(reg, "SERVER", reg.readIntEntry("SERVERS", "number", 0));
  FXint autoCount = 0;
  for (FXint k = 0; k < present.no(); k++) {
    const FXint j = present[k];
    FXString section = FXStringFormat("SERVER%d", j);
    const FXchar* s = section.text();
    ServerInfo info;
    info.hostname = reg.readStringEntry(s, "hostname", FXStringFormat("localhost%d", j).text());
    info.port = reg.readIntEntry(s, "port", 6667);
    info.nick = reg.readStringEntry(s, "nick", "xxx");
    info.realname = reg.readStringEntry(s, "realname", "xxx");
    info.passwd = decodePassword(reg.readStringEntry(s, "hes", ""));
    info.channels = reg.readStringEntry(s, "channels", "");
    info.autoconnect = reg.readBoolEntry(s, "autoconnect", FALSE);
    if (info.autoconnect) {
      autoCount++;
      FXString nick = info.nick.empty() ? FXString("_xxx_") : info.nick;
      FXString real = info.realname.empty() ? nick : info.realname;
      startConnection(info.hostname, info.port, info.passwd, nick, nick, real, info.channels,
                      autoCount == 1);
    }
    serverList.append(info);
  }
}

void vomel::saveConfig() {
  FXSettings& reg = getApp()->reg();

  reg.writeIntEntry("SERVERS", "number", serverList.no());
  for (FXint i = 0; i < serverList.no(); i++) {
    FXString section = FXStringFormat("SERVER%d", i);
    const FXchar* s = section.text();
    const ServerInfo& info = serverList[i];
    reg.writeStringEntry(s, "hostname", info.hostname.text());
    reg.writeIntEntry(s, "port", info.port);
    reg.writeStringEntry(s, "nick", info.nick.text());
    reg.writeStringEntry(s, "realname", info.realname.text());
    reg.writeStringEntry(s, "hes", encodePassword(info.passwd).text());
    reg.writeStringEntry(s, "channels", info.channels.text());
    reg.writeBoolEntry(s, "autoconnect", info.autoconnect);
  }
  // A deleted server's password does not stay behind in the file.
  for (FXint pos = reg.first(); pos < reg.size(); pos = reg.next(pos)) {
    if (sectionIndex(reg.key(pos), "SERVER") >= serverList.no())
      reg.deleteEntry(reg.key(pos), "hes");
  }

  reg.writeBoolEntry("SETTINGS", "usersShown", usersShown);
  reg.writeStringEntry("SETTINGS", "commandsList", commandsList.text());
  reg.writeStringEntry("SETTINGS", "themePath", themePath.text());
  reg.writeStringEntry("SETTINGS", "themesList", themesList.text());
  reg.writeColorEntry("SETTINGS", "textColor", colors.text);
  reg.writeColorEntry("SETTINGS", "textBackColor", colors.back);
  reg.writeColorEntry("SETTINGS", "userColor", colors.user);
  reg.writeColorEntry("SETTINGS", "actionsColor", colors.action);
  reg.writeColorEntry("SETTINGS", "noticeColor", colors.notice);
  reg.writeColorEntry("SETTINGS", "errorColor", colors.error);
  reg.writeColorEntry("SETTINGS", "hilightColor", colors.hilight);
  reg.writeStringEntry("SETTINGS", "ircFont", ircFont ? ircFont->getFont().text() : "");
  reg.writeIntEntry("SETTINGS", "maxAway", maxAway);
  reg.writeBoolEntry("SETTINGS", "logging", logging);
  reg.writeBoolEntry("SETTINGS", "sameCmd", sameCmd);
  reg.writeBoolEntry("SETTINGS", "sameList", sameList);
  reg.writeBoolEntry("SETTINGS", "serverWindow", serverWindow);
  reg.writeStringEntry("SETTINGS", "logPath", logPath.text());
  reg.writeStringEntry("SETTINGS", "nickCompletionChar", nickCompletionChar.text());

  reg.writeIntEntry("USERS", "number", usersIgnore.no());
  for (FXint i = 0; i < usersIgnore.no(); i++) {
    FXString section = FXStringFormat("USER%d", i);
    reg.writeStringEntry(section.text(), "nick", usersIgnore[i].nick.text());
    reg.writeStringEntry(section.text(), "channel", usersIgnore[i].channel.text());
    reg.writeStringEntry(section.text(), "server", usersIgnore[i].server.text());
  }
}

void vomel::setSettingsFileState(SettingsFileKind kind, const FXString& reason) {
  settingsKind = kind;
  settingsReason = reason;
}

FXbool vomel::storeSettings() {
  FXSettings& reg = getApp()->reg();
  saveConfig();
  // The file is written here only: the toolkit's own writer at exit would
  // replace a link, a FIFO or an unreadable file without a word.
  reg.setModified(FALSE);
  if (settingsKind == SettingsFileKind::NotRegular || settingsKind == SettingsFileKind::Unreadable)
    return FALSE;

  const FXString path = settingsFilePath();
  std::string reason;
  std::string text;
  FXString tooLong;
  SettingsFileKind now = inspectSettingsFile(path.text(), reason);
  if (now == SettingsFileKind::NotRegular || now == SettingsFileKind::Unreadable) {
    // changed since the start: left alone as well
  } else if (!settingsText(reg, text, tooLong)) {
    reason = FXStringFormat(_("the value of %s is too long"), tooLong.text()).text();
  } else if (replaceSettingsFile(path.text(), text, reason)) {
    return TRUE;
  }
  const FXString message =
      FXStringFormat(_("Unable to save settings to %s: %s"), path.text(), reason.c_str());
  std::fprintf(stderr, "%s: %s\n", VOMEL_NAME, message.text());
  FXMessageBox::error(this, MBOX_OK, _("Error"), "%s", message.text());
  return FALSE;
}

// The result has to survive being passed on as a C string and read back from the text file, which
// is why storePassword is used and not the plain scrambling.
FXString vomel::encodePassword(const FXString& passwd) {
  return storePassword(passwd);
}

// Counterpart of encodePassword; the two must stay a pair, or stored passwords come back changed.
FXString vomel::decodePassword(const FXString& stored) {
  return loadPassword(stored);
}
