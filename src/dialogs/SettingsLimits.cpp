#include "dialogs/SettingsLimits.h"

#include "platform/Gettext.h"
#include "platform/SettingsFile.h"

FXbool fitsSettings(const FXchar* key, const FXString& value) {
  return settingsValueFits(key, std::string(value.text(), value.length()));
}

FXbool valueFitsSettings(FXWindow* owner, const FXString& field, const FXchar* key,
                         const FXString& value) {
  if (fitsSettings(key, value)) return TRUE;
  FXMessageBox::warning(
      owner, MBOX_OK, _("Too long"), "%s",
      FXStringFormat(_("The %s is too long to be kept in the settings file."), field.text())
          .text());
  return FALSE;
}

FXbool serverFitsSettings(FXWindow* owner, const FXString& host, const FXString& nick,
                          const FXString& real, const FXString& password,
                          const FXString& channels) {
  // "\x80" stands for any scrambled byte: the longest stored form.
  FXString scrambled;
  for (FXint i = 0; i < password.length(); i++) scrambled.append('\x80');
  return valueFitsSettings(owner, _("host name"), "hostname", host) &&
         valueFitsSettings(owner, _("password"), "hes", scrambled) &&
         valueFitsSettings(owner, _("nickname"), "nick", nick) &&
         valueFitsSettings(owner, _("real name"), "realname", real) &&
         valueFitsSettings(owner, _("channel list"), "channels", channels);
}

FXbool ignoreFitsSettings(FXWindow* owner, const IgnoreUser& user) {
  return valueFitsSettings(owner, _("nick"), "nick", user.nick) &&
         valueFitsSettings(owner, _("channel list"), "channel", user.channel) &&
         valueFitsSettings(owner, _("server"), "server", user.server);
}
