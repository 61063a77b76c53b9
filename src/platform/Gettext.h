#ifndef VOMEL_GETTEXT_H
#define VOMEL_GETTEXT_H

// Translated texts of the program's text domain. The domain is named in each
// lookup, so the libraries translate alike whether or not the program has
// made it the default.
#include <libintl.h>

#include "platform/Version.h"

#define _(s) dgettext(VOMEL_NAME, s)
// Marks a text for the catalogue where it is translated later, through _().
#define N_(s) s

#endif
