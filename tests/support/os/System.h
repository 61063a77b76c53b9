#ifndef VOMEL_TESTSUPPORT_SYSTEM_H
#define VOMEL_TESTSUPPORT_SYSTEM_H

#include <functional>
#include <map>
#include <string>

namespace vomeltest {

// Milliseconds of the monotonic clock.
long long nowMs();

// Polls cond every 10 ms until it holds or timeoutMs pass; returns cond().
bool waitUntil(const std::function<bool()>& cond, int timeoutMs);

// The whole file, "" when it cannot be read.
std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& text);
bool fileExists(const std::string& path);
// The permission bits of the path itself (a link is not followed); -1 when
// there is nothing there.
int modeOf(const std::string& path);
// What a symbolic link points to; "" for anything else.
std::string linkOf(const std::string& path);
// The key=value lines of one section of a settings file's text.
std::map<std::string, std::string> settingsSection(const std::string& text,
                                                   const std::string& name);

// text in single quotes for the shell.
std::string shellQuote(const std::string& text);
// Runs a command line through the shell; its exit status (-1 when it did not exit).
int shell(const std::string& command);
// What the command line printed on its standard output.
std::string shellOutput(const std::string& command);

}  // namespace vomeltest

#endif
