#ifndef VOMEL_TESTSUPPORT_PROCESS_H
#define VOMEL_TESTSUPPORT_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace vomeltest {

// A child process with its standard output and error in a file; stopped
// (TERM, then KILL) when the object goes.
class Process {
public:
  Process() {}
  ~Process() { stop(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts argv[0] with argv in the directory cwd ("" for the current one).
  bool start(const std::vector<std::string>& argv, const std::string& cwd,
             const std::string& logPath);
  bool running();
  // Waits for the exit; false when it did not end in time.
  bool wait(int timeoutMs);
  // The exit status, -1 while running or when killed by a signal.
  int exitCode() const;
  void stop();
  pid_t id() const { return pid; }

private:
  pid_t pid = -1;
  int status = -1;
};

}  // namespace vomeltest

#endif
