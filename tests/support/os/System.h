#ifndef VOMEL_TESTSUPPORT_SYSTEM_H
#define VOMEL_TESTSUPPORT_SYSTEM_H

#include <functional>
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

// text in single quotes for the shell.
std::string shellQuote(const std::string& text);
// Runs a command line through the shell; its exit status (-1 when it did not exit).
int shell(const std::string& command);
// What the command line printed on its standard output.
std::string shellOutput(const std::string& command);

}  // namespace vomeltest

#endif
