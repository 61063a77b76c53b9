#include "support/os/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/os/System.h"

namespace vomeltest {

bool Process::start(const std::vector<std::string>& argv, const std::string& cwd,
                    const std::string& logPath) {
  if (argv.empty()) return false;
  status = -1;
  pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  return true;
}

bool Process::running() {
  if (pid <= 0) return false;
  int st;
  if (::waitpid(pid, &st, WNOHANG) == pid) {
    status = st;
    pid = -1;
    return false;
  }
  return true;
}

bool Process::wait(int timeoutMs) {
  return waitUntil([this]() { return !running(); }, timeoutMs);
}

int Process::exitCode() const {
  return pid <= 0 && status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Process::stop() {
  if (!running()) return;
  ::kill(pid, SIGTERM);
  if (!wait(3000)) {
    ::kill(pid, SIGKILL);
    wait(3000);
  }
}

}  // namespace vomeltest
