#ifndef VOMEL_SETTINGSLIMITS_H
#define VOMEL_SETTINGSLIMITS_H

#include <fx.h>

#include "irc/IrcEvent.h"

// Values typed or chosen in the dialogs are taken only when the settings file
// can keep them whole: key=value, in its stored form, fits in one line the
// toolkit's reader takes. A value that does not is refused with a message
// naming its field, instead of coming back cut at the next start.

// TRUE when value can be stored under key.
FXbool fitsSettings(const FXchar* key, const FXString& value);

// The checks of a server entry and of an ignored user; FALSE after telling
// the user which field is too long. A password is stored scrambled, so each of
// its bytes is counted in its longest stored form.
FXbool serverFitsSettings(FXWindow* owner, const FXString& host, const FXString& nick,
                          const FXString& real, const FXString& password, const FXString& channels);
FXbool ignoreFitsSettings(FXWindow* owner, const IgnoreUser& user);

// FALSE after telling the user, when key=value does not fit.
FXbool valueFitsSettings(FXWindow* owner, const FXString& field, const FXchar* key,
                         const FXString& value);

#endif
