#ifndef VOMEL_COMPLETION_H
#define VOMEL_COMPLETION_H

#include <fx.h>
#include <FXArray.h>

// Tab completion of a command line: a command word after "/", the first word
// as a nick followed by the completion character and a blank, or a later word
// as a nick. Comparisons ignore case. Returns the new line (the same line when
// nothing matches).
FXString completeLine(const FXString& line, const FXArray<FXString>& commands,
                      const FXArray<FXString>& nicks, const FXString& completionChar);

// History walk for Up (up = true) and Down. `position` is moved; the return
// value is the new command-line text, or `current` when Up is at the top.
FXString historyStep(const FXArray<FXString>& history, FXint& position, bool up,
                     const FXString& current);

#endif
