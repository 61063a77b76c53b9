#ifndef VOMEL_PASSWORD_H
#define VOMEL_PASSWORD_H

#include <fx.h>

// Reversible scrambling of the server passwords kept in the settings file.
// This hides a password from a glance at the file; it is not encryption.

// The plain scrambling: each of the first count() bytes (count() being the
// number of UTF-8 characters) is moved by a fixed offset, the rest is kept.
FXString scramblePassword(const FXString& passwd);
FXString unscramblePassword(const FXString& stored);

// TRUE when the settings file can hold the text and give it back: no NUL
// byte (the file cuts there) and no 0x7F (the file cannot read it back).
FXbool storableText(const FXString& text);

// The form written to the settings file: the plain scrambling when it is
// storable and comes back unchanged; otherwise a marked hexadecimal form of
// the shifted bytes, which always does.
FXString storePassword(const FXString& passwd);

// Reverses storePassword (and reads the plain scrambling of older files).
FXString loadPassword(const FXString& stored);

#endif
