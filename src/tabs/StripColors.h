#ifndef VOMEL_STRIPCOLORS_H
#define VOMEL_STRIPCOLORS_H

#include <fx.h>

// `text` without IRC colour codes (0x03 with up to two digits, and for each
// "," that follows up to two more) and 0x0f bytes; without the bold (0x02)
// and underline (0x1f) toggles too when `stripOther` is TRUE. Stops at the
// end of the text or at its first NUL byte.
FXString ircStripColors(const FXString& text, FXbool stripOther);

// `text` without any byte below 0x20 and without 0x7f.
FXString ircStripControls(const FXString& text);

#endif
