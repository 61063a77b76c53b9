#ifndef VOMEL_SETTINGSFILE_H
#define VOMEL_SETTINGSFILE_H

#include <cstddef>
#include <string>

// The settings file on disk: what stands at its place, and replacing it
// safely. Plain functions over the operating system's file calls.

enum class SettingsFileKind {
  Missing,     // nothing there (or a link to nothing): start from the defaults
  Regular,     // a regular file that can be read
  NotRegular,  // a FIFO, device, directory, ...: never read nor replaced
  Unreadable   // there, but it cannot be read: never replaced
};

// What stands at path (links followed); reason tells why it is not usable.
SettingsFileKind inspectSettingsFile(const std::string& path, std::string& reason);

// The file a chain of symbolic links at path ends at (path itself when it is
// no link). FALSE, with reason, for a loop or an unreadable link.
bool resolveSettingsLink(const std::string& path, std::string& target, std::string& reason);

// Replaces the file at path with contents: through a link to its target, by
// a private (0600) temporary file in the target's directory that is written,
// synced and renamed over it. A missing parent directory is made (0700) when
// path is no link. On failure the old file stays as it was and reason holds
// the system's error text.
bool replaceSettingsFile(const std::string& path, const std::string& contents, std::string& reason);

// The registry's text form of a value ("value", or quoted with escapes) and
// the length of the line "key=value" without its line end.
std::string settingsValueText(const std::string& value);
std::size_t settingsLineLength(const std::string& key, const std::string& value);

// The toolkit's reader takes lines of at most this many bytes; longer ones are
// cut and the rest read as a line of its own.
const std::size_t SETTINGS_LINE_MAX = 2000;

// TRUE when key=value fits in one line the reader takes whole.
inline bool settingsValueFits(const std::string& key, const std::string& value) {
  return settingsLineLength(key, value) <= SETTINGS_LINE_MAX;
}

#endif
