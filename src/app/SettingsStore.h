#ifndef VOMEL_SETTINGSSTORE_H
#define VOMEL_SETTINGSSTORE_H

#include <fx.h>

#include <string>
#include <vector>

// ~/.foxrc/vomel: the file the toolkit's registry reads at start.
FXString settingsFilePath();

// The registry's own entries in the toolkit's file layout: a "[section]" line,
// its "key=value" lines and a blank line, for each section that has entries of
// its own. FALSE when an entry would not fit in a line the toolkit's reader
// takes whole; tooLong then names it.
bool settingsText(FXSettings& reg, std::string& text, FXString& tooLong);

// The toolkit's reader cuts lines longer than it takes and reads the rest as
// lines of their own. When the file at path has such lines, a copy without
// them is loaded into reg as the user's own entries, and TRUE returned: the
// toolkit must not read the file itself then. dropped tells, per line, what
// was not taken. FALSE when every line is whole (or the file is not there).
bool loadWithoutLongLines(FXSettings& reg, const FXString& path, std::vector<std::string>& dropped);

#endif
