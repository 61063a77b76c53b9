#ifndef VOMEL_SERVERTIME_H
#define VOMEL_SERVERTIME_H

#include <fx.h>

// Formats a time sent by a server (seconds since 1970, as decimal text) in local
// time with a strftime format. The text is read like FXLongVal does (a leading
// signed decimal number, 0 when there is none). A value the C library cannot
// convert (negative, or too large for a calendar date) is shown as the number
// received instead.
FXString formatServerTime(const FXchar* format, const FXString& value);

// The same for a value already read as a number.
FXString formatServerTime(const FXchar* format, FXlong value);

#endif
