#ifndef VOMEL_FLAGNAME_H
#define VOMEL_FLAGNAME_H

#include <fx.h>

// The part of a host name after its last '.', or the whole host when it
// has none, lower-cased; empty unless it is a plain name of ASCII letters
// and digits (so it is safe as a file name).
FXString hostFlagName(const FXString& host);

// The flag file of `host` in `dir`: "<name>.png" when hostFlagName gives a
// name and that file exists there, else "unknown.png".
FXString flagFileName(const FXString& dir, const FXString& host);

#endif
