#ifndef VOMEL_TESTS_E2E_SUPPORT_H
#define VOMEL_TESTS_E2E_SUPPORT_H

// The pieces of the whole-program tests: an ngircd on 127.0.0.1, a plain IRC
// client for the other person, a scripted server, the program itself and
// xdotool for the keyboard. Every wait is bounded.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The steady clock keeps deadlines right when the system time is changed.
inline long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Polls cond every 20 ms for at most timeoutMs.
inline bool waitUntil(std::function<bool()> cond, int timeoutMs) {
  long long end = nowMs() + timeoutMs;
  for (;;) {
    // The condition is tested before the deadline, so it runs at least once even with a timeout of
    // 0. A slow condition is not interrupted and can overrun the limit.
    if (cond()) return true;
    if (nowMs() > end) return false;
    usleep(20000);
  }
}

// Binding to port 0 lets the kernel pick a port, and getsockname tells which. Nothing holds the
// port after the close, so the caller should use it soon.
inline int freePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, (sockaddr*)&a, sizeof(a));
  socklen_t len = sizeof(a);
  ::getsockname(fd, (sockaddr*)&a, &len);
  int port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Gives a connected blocking socket that the caller must close, or -1 when nobody accepts.
inline int connectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  if (::connect(fd, (sockaddr*)&a, sizeof(a)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A file that cannot be opened reads as "", so a check on its content fails in the ordinary way.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Runs a command line through the shell; its exit status.
inline int shell(const std::string& cmd) {
  int rc = std::system(cmd.c_str());
  // An exit status is never negative, so -1 marks a command that was ended by a signal or could
  // not be started.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Collects standard output alone; error text goes wherever the command line sends it.
inline std::string shellOutput(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

// A child process with its output in a file.
class Process {
public:
  Process() : pid(-1), status(-1) {}
  ~Process() { stop(); }

  // TRUE means that the fork worked. A directory or program that cannot be used shows later as
  // exit code 126 or 127.
  bool start(const std::vector<std::string>& argv, const std::string& cwd, const std::string& log) {
    pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) _exit(126);
      // execv wants a NULL-terminated array of pointers. They point into argv, which lives until
      // exec replaces the process. The first entry must be a path, since execv does not search
      // PATH.
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(NULL);
      ::execv(args[0], args.data());
      _exit(127);
    }
    return true;
  }

  // Also reaps the child: once it has ended, its status is kept and pid becomes -1, so no later
  // call can signal a process that got the same number. wait() and stop() depend on this.
  bool running() {
    if (pid <= 0) return false;
    int st;
    pid_t r = ::waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      status = st;
      pid = -1;
      return false;
    }
    return true;
  }

  // Waits for the exit; FALSE when it did not end in time.
  bool wait(int timeoutMs) {
    return waitUntil([this]() { return !running(); }, timeoutMs);
  }

  // Gives -1 for a child that was killed or has not been reaped yet; the initial status of -1 does
  // not count as a normal exit either.
  int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

  // Asks with SIGTERM, allows three seconds, then kills. Calling it again, or without a start,
  // does nothing.
  void stop() {
    if (!running()) return;
    ::kill(pid, SIGTERM);
    if (!wait(3000)) {
      ::kill(pid, SIGKILL);
      wait(3000);
    }
  }

  pid_t id() const { return pid; }

private:
  pid_t pid;
  int status;
};

// An ngircd of its own, listening on 127.0.0.1.
class Ngircd {
public:
  int port = 0;

  // dir must exist already: the configuration, the pid file and the log all go there.
  bool start(const std::string& dir) {
    port = freePort();
    std::string conf = dir + "/ngircd.conf";
    std::ofstream out(conf.c_str());
    out << "[Global]\n"
        << "Name = irc.e2e.test\n"
        << "Info = end to end test server\n"
        << "Listen = 127.0.0.1\n"
        << "Ports = " << port << "\n"
        << "MotdPhrase = \"Welcome to the test server\"\n"
        << "PidFile = " << dir << "/ngircd.pid\n"
        << "[Limits]\nPingTimeout = 300\nPongTimeout = 60\nMaxNickLength = 30\n"
        << "[Options]\nIdent = no\nDNS = no\nPAM = no\n";
    // Closed before the server starts, so that it reads the whole configuration and not what
    // happened to be flushed.
    out.close();
    // -n keeps ngircd in the foreground. As a daemon it would leave the process started here, and
    // stop() would no longer reach it.
    if (!proc.start({"/usr/sbin/ngircd", "-n", "-f", conf}, dir, dir + "/ngircd.log")) return false;
    // The server is ready once it accepts a connection; each probe is closed again at once.
    return waitUntil(
        [this]() {
          int fd = connectTo(port);
          if (fd < 0) return false;
          ::close(fd);
          return true;
        },
        8000);
  }

  void stop() { proc.stop(); }

private:
  Process proc;
};

// One IRC line connection: reads lines, answers PING, keeps all it saw.
class LineConnection {
public:
  // Takes over the descriptor and closes it at the end.
  explicit LineConnection(int f = -1) : fd(f) {}
  ~LineConnection() { close(); }

  bool open(int port) {
    fd = connectTo(port);
    return fd >= 0;
  }

  void send(const std::string& line) {
    std::string data = line + "\r\n";
    if (fd >= 0) ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
  }

  // The next complete line within timeoutMs, without CR LF; FALSE on timeout or close.
  bool readLine(std::string& line, int timeoutMs) {
    long long end = nowMs() + timeoutMs;
    for (;;) {
      // Lines already in the buffer go out before the socket is read, even after the connection
      // has closed. "PING :x\r\nNO" gives "PING :x" and leaves "NO" for the next bytes to
      // complete.
      size_t nl = buffer.find('\n');
      if (nl != std::string::npos) {
        line = buffer.substr(0, nl);
        buffer.erase(0, nl + 1);
        if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
        seen.push_back(line);
        // Pings are answered only while somebody reads, so a long pause without a read leaves the
        // server waiting.
        if (line.compare(0, 5, "PING ") == 0) send("PONG " + line.substr(5));
        return true;
      }
      long long left = end - nowMs();
      if (left <= 0 || fd < 0) return false;
      pollfd p = {fd, POLLIN, 0};
      if (::poll(&p, 1, (int)left) <= 0) return false;
      char buf[4096];
      ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
      if (n <= 0) {
        // Sets fd to -1, so isOpen() tells a closed connection from a mere timeout.
        close();
        return false;
      }
      buffer.append(buf, n);
    }
  }

  // Reads until a line contains every one of parts; that line, or "" on timeout.
  std::string waitFor(const std::vector<std::string>& parts, int timeoutMs = 8000) {
    // One deadline covers all the lines read. Lines that do not match are used up and remain only
    // in seen, so waits have to follow the order of events. The parts may stand in any order
    // within the line.
    long long end = nowMs() + timeoutMs;
    std::string line;
    for (;;) {
      long long left = end - nowMs();
      if (left <= 0) return "";
      if (!readLine(line, (int)left)) return "";
      bool all = true;
      for (const std::string& p : parts) {
        if (line.find(p) == std::string::npos) all = false;
      }
      if (all) return line;
    }
  }

  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  bool isOpen() const { return fd >= 0; }

  std::vector<std::string> seen;

private:
  int fd;
  std::string buffer;
};

// The other person: a registered client on the server.
class Person : public LineConnection {
public:
  bool login(int port, const std::string& nick) {
    if (!open(port)) return false;
    send("NICK " + nick);
    send("USER " + nick + " 0 * :" + nick);
    return !waitFor({" 001 "}).empty();
  }
};

// A scripted IRC server on 127.0.0.1 for one client: registers it, echoes
// its JOIN and PART, and records every byte it receives.
class ScriptedServer {
public:
  ScriptedServer() : port(0), listenFd(-1), stopFlag(false) {}
  ~ScriptedServer() { stop(); }

  bool start() {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd, (sockaddr*)&a, sizeof(a)) != 0 || ::listen(listenFd, 4) != 0) return false;
    socklen_t len = sizeof(a);
    ::getsockname(listenFd, (sockaddr*)&a, &len);
    port = ntohs(a.sin_port);
    // The thread starts last, when the port is known and the socket listens; a client that
    // connects before the first accept waits in the backlog.
    worker = std::thread([this]() { run(); });
    return true;
  }

  void stop() {
    stopFlag = true;
    // The worker notices the flag within about 50 ms. It polls listenFd until then, so the socket
    // is closed after the join.
    if (worker.joinable()) worker.join();
    if (listenFd >= 0) ::close(listenFd);
    listenFd = -1;
  }

  // Closes the client's connection, as a server going away does.
  void drop() { dropFlag = true; }

  // Sends a line (CR LF added) to the client from the server's thread.
  void say(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    outbox += line + "\r\n";
  }

  std::string received() {
    // Returns a copy made under the lock, because the worker may be appending at the same time.
    std::lock_guard<std::mutex> lock(mutex);
    return bytes;
  }

  bool waitReceived(const std::string& part, int timeoutMs = 8000) {
    return waitUntil([&]() { return received().find(part) != std::string::npos; }, timeoutMs);
  }

  int port;

private:
  void run() {
    int client = -1;
    std::string nick = "*";
    std::string pending;
    while (!stopFlag) {
      if (client >= 0) {
        std::string out;
        {
          std::lock_guard<std::mutex> lock(mutex);
          out.swap(outbox);
        }
        if (!out.empty()) ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
      }
      pollfd p = {client >= 0 ? client : listenFd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0 && !dropFlag) continue;
      if (dropFlag && client >= 0) {
        ::close(client);
        client = -1;
        dropFlag = false;
        continue;
      }
      if (client < 0) {
        if (p.revents & POLLIN) client = ::accept(listenFd, NULL, NULL);
        continue;
      }
      char buf[4096];
      ssize_t n = ::recv(client, buf, sizeof(buf), 0);
      if (n <= 0) {
        ::close(client);
        client = -1;
        continue;
      }
      {
        std::lock_guard<std::mutex> lock(mutex);
        bytes.append(buf, n);
      }
      pending.append(buf, n);
      size_t nl;
      while ((nl = pending.find("\r\n")) != std::string::npos) {
        std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 2);
        std::string reply;
        if (line.compare(0, 5, "NICK ") == 0) {
          nick = line.substr(5);
        } else if (line.compare(0, 5, "USER ") == 0) {
          reply = ":peer.test 001 " + nick + " :Welcome to the scripted server\r\n" +
                  ":peer.test 422 " + nick + " :MOTD File is missing\r\n";
        } else if (line.compare(0, 5, "JOIN ") == 0) {
          std::string list = line.substr(5) + ",";
          size_t start = 0, comma;
          while ((comma = list.find(',', start)) != std::string::npos) {
            if (comma > start)
              reply +=
                  ":" + nick + "!u@127.0.0.1 JOIN :" + list.substr(start, comma - start) + "\r\n";
            start = comma + 1;
          }
        } else if (line.compare(0, 5, "PART ") == 0) {
          reply = ":" + nick + "!u@127.0.0.1 PART " + line.substr(5) + "\r\n";
        } else if (line.compare(0, 5, "PING ") == 0) {
          reply = ":peer.test PONG peer.test " + line.substr(5) + "\r\n";
        }
        if (!reply.empty()) ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
    }
    if (client >= 0) ::close(client);
  }

  int listenFd;
  std::atomic<bool> stopFlag;
  std::atomic<bool> dropFlag{false};
  std::thread worker;
  std::mutex mutex;
  std::string bytes;
  std::string outbox;  // lines for the client, sent by the worker
};

// The keyboard and screen of the running program through xdotool.
class Desk {
public:
  std::string window;

  // Waits for the top window titled title; its id.
  bool findWindow(const std::string& title, int timeoutMs = 15000) {
    return waitUntil(
        [&]() {
          std::string out =
              shellOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
          std::istringstream in(out);
          std::string last;
          std::string id;
          while (in >> id) last = id;
          if (last.empty()) return false;
          window = last;
          return true;
        },
        timeoutMs);
  }

  void focus() { shell("xdotool windowfocus --sync " + window + " >/dev/null 2>&1"); }

  // k goes to the shell unquoted, so "End shift+Home BackSpace" becomes three keys pressed in
  // turn. The pause gives the program time to act on them.
  void keys(const std::string& k) {
    shell("xdotool key --delay 40 " + k + " >/dev/null 2>&1");
    usleep(150000);
  }

  void type(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
      if (c == '\'')
        quoted += "'\\''";
      else
        quoted += c;
    }
    quoted += "'";
    shell("xdotool type --delay 20 -- " + quoted + " >/dev/null 2>&1");
    usleep(150000);
  }

  // Clicks at x, y relative to the window.
  void click(int x, int y) {
    shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
          std::to_string(y) + " click 1 >/dev/null 2>&1");
    usleep(150000);
  }

  bool geometry(int& x, int& y, int& w, int& h) {
    std::string out = shellOutput("xdotool getwindowgeometry --shell " + window + " 2>/dev/null");
    // Set first, so a value that xdotool does not print cannot pass for a real one. The result
    // depends on the size alone, since a window may lie at a negative position.
    x = y = w = h = -1;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      if (line.compare(0, 2, "X=") == 0) x = atoi(line.c_str() + 2);
      if (line.compare(0, 2, "Y=") == 0) y = atoi(line.c_str() + 2);
      if (line.compare(0, 6, "WIDTH=") == 0) w = atoi(line.c_str() + 6);
      if (line.compare(0, 7, "HEIGHT=") == 0) h = atoi(line.c_str() + 7);
    }
    return w > 0 && h > 0;
  }

  void screenshot(const std::string& path) {
    shell("import -window root '" + path + "' >/dev/null 2>&1");
  }
};

}  // namespace e2e

#endif
