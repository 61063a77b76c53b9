#ifndef VOMEL_TABNAMES_H
#define VOMEL_TABNAMES_H

#include <fx.h>

// The label text that shows `name` exactly: every "&" doubled, so the
// toolkit takes none of them as a hot-key mark. getText() of the label
// then gives `name` back.
FXString labelFromName(const FXString& name);

// The label text for a tab's exact `name`: labelFromName, and every control
// byte (below 0x20, and 0x7f) a blank, since the toolkit cuts a label at a
// TAB. Only for showing: the name itself stays exact.
FXString visibleLabel(const FXString& name);

// The name a label text shows: every "&&" back to one "&" (the form the
// connection raises a new channel in).
FXString nameFromLabel(const FXString& label);

// `name` as exactly one file-name component: "%", "/", "\\", NUL, bytes
// below 0x20 and 0x7f become "%XX"; ".", ".." and the empty name become
// "%2E", "%2E%2E" and "%". Other names ("#test", "bob", "&local") stay.
// A result longer than LOG_NAME_MAX bytes is shortened to a prefix of it,
// "%%" and a hash of the whole name: the same name always gives the same
// file, different names different ones.
FXString logNameComponent(const FXString& name);
const FXint LOG_NAME_MAX = 255;

// The encoding above without the shortening.
FXString encodedLogName(const FXString& name);

#endif
