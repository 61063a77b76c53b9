#include "support/net/ScriptedPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vomeltest {

static long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

static sockaddr_in loopback(int port) {
  sockaddr_in a;
  memset(&a, 0, sizeof(a));
  a.sin_family = AF_INET;
  a.sin_port = htons((unsigned short)port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

ScriptedPeer::ScriptedPeer() : listenFd(-1), clientFd(-1), listenPort(0), closedByClient(false) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
  sockaddr_in a = loopback(0);
  if (bind(fd, (sockaddr*)&a, sizeof(a)) < 0 || listen(fd, 8) < 0) {
    close(fd);
    return;
  }
  socklen_t len = sizeof(a);
  getsockname(fd, (sockaddr*)&a, &len);
  // The members are set only after bind and listen succeed, so listenFd stays -1 after a failure.
  listenFd = fd;
  listenPort = ntohs(a.sin_port);
}

ScriptedPeer::~ScriptedPeer() {
  closeClient();
  closeListener();
}

bool ScriptedPeer::acceptClient(int timeoutMs) {
  if (listenFd < 0) return false;
  closeClient();
  pollfd p = {listenFd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  int fd = accept4(listenFd, NULL, NULL, SOCK_CLOEXEC);
  if (fd < 0) return false;
  clientFd = fd;
  closedByClient = false;
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  quickAck();
  partLine.clear();
  return true;
}

// Acknowledges at once instead of after the delayed-ACK wait: a client
// whose next small write waits for that ACK answers without a 40 ms stall.
// The kernel clears the option again, so it is set after every read.
void ScriptedPeer::quickAck() {
  int one = 1;
  setsockopt(clientFd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof(one));
}

bool ScriptedPeer::pending(int timeoutMs) {
  if (listenFd < 0) return false;
  pollfd p = {listenFd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) > 0;
}

bool ScriptedPeer::send(const std::string& data) {
  if (clientFd < 0) return false;
  size_t done = 0;
  while (done < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error return instead of SIGPIPE.
    ssize_t r = ::send(clientFd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += (size_t)r;
  }
  return true;
}

bool ScriptedPeer::readAvailable(int timeoutMs, size_t maxBytes) {
  if (clientFd < 0) return false;
  int wait = timeoutMs;
  for (size_t got = 0; got < maxBytes;) {
    pollfd p = {clientFd, POLLIN, 0};
    int r = poll(&p, 1, wait);
    if (r <= 0) return !closedByClient;
    char buf[4096];
    ssize_t n = recv(clientFd, buf, sizeof(buf), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      closedByClient = true;
      return false;
    }
    bytes.append(buf, (size_t)n);
    got += (size_t)n;
    quickAck();
    if (answer) {
      partLine.append(buf, (size_t)n);
      size_t eol;
      while ((eol = partLine.find("\r\n")) != std::string::npos) {
        std::string reply = answer(partLine.substr(0, eol));
        partLine.erase(0, eol + 2);
        if (!reply.empty()) send(reply);
      }
    }
    wait = 0;
  }
  return !closedByClient;
}

const std::string& ScriptedPeer::readSettled(int timeoutMs) {
  size_t had = bytes.size();
  readAvailable(timeoutMs);
  // Goes on as long as the last read added something; a quiet 30 ms or a close ends it.
  while (bytes.size() != had) {
    had = bytes.size();
    readAvailable(30);
  }
  return bytes;
}

std::string ScriptedPeer::takeReceived(int timeoutMs) {
  readSettled(timeoutMs);
  std::string got;
  got.swap(bytes);
  return got;
}

bool ScriptedPeer::waitFor(const std::string& needle, int timeoutMs,
                           const std::function<void()>& pump) {
  const long long deadline = nowMs() + timeoutMs;
  while (bytes.find(needle) == std::string::npos) {
    if (nowMs() >= deadline) return false;
    if (pump) pump();
    if (answer && (clientFd < 0 || closedByClient) && pending(0)) acceptClient(0);
    readAvailable(5);
  }
  return true;
}

bool ScriptedPeer::waitClosed(int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  while (clientFd >= 0 && !closedByClient) {
    if (nowMs() >= deadline) return false;
    readAvailable(5);
  }
  return true;
}

bool ScriptedPeer::hangUp(int timeoutMs) {
  if (clientFd < 0) return false;
  shutdown(clientFd, SHUT_WR);
  bool closed = waitClosed(timeoutMs);
  closeClient();
  return closed;
}

void ScriptedPeer::serve(const Answer& a) {
  answer = a;
  partLine.clear();
}

ScriptedPeer::Answer ScriptedPeer::ircServer() {
  std::string nick = "*";
  return [nick](const std::string& line) mutable -> std::string {
    if (line.compare(0, 5, "NICK ") == 0) {
      nick = line.substr(5);
      return "";
    }
    if (line.compare(0, 5, "USER ") == 0)
      return ":peer.test 001 " + nick + " :Welcome to the scripted server\r\n" +
             ":peer.test 422 " + nick + " :MOTD File is missing\r\n";
    if (line.compare(0, 5, "JOIN ") == 0) {
      std::string reply, list = line.substr(5) + ",";
      size_t start = 0, comma;
      while ((comma = list.find(',', start)) != std::string::npos) {
        if (comma > start)
          reply += ":" + nick + "!u@127.0.0.1 JOIN :" + list.substr(start, comma - start) + "\r\n";
        start = comma + 1;
      }
      return reply;
    }
    if (line.compare(0, 5, "PART ") == 0) return ":" + nick + "!u@127.0.0.1 PART " + line.substr(5) + "\r\n";
    if (line.compare(0, 5, "PING ") == 0) return ":peer.test PONG peer.test " + line.substr(5) + "\r\n";
    return "";
  };
}

std::vector<std::string> splitCrLf(const std::string& bytes, std::string* rest) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) break;
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (rest) *rest = bytes.substr(start);
  return out;
}

std::vector<std::string> ScriptedPeer::lines() const { return splitCrLf(bytes); }

void ScriptedPeer::closeClient() {
  if (clientFd >= 0) {
    close(clientFd);
    clientFd = -1;
  }
}

void ScriptedPeer::resetClient() {
  if (clientFd < 0) return;
  // Lingering switched on with a time of zero makes close drop unsent data and send RST.
  linger l;
  l.l_onoff = 1;
  l.l_linger = 0;
  setsockopt(clientFd, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
}

void ScriptedPeer::setSmallReceiveBuffer(int bytes) {
  int size = bytes;
  if (clientFd >= 0) setsockopt(clientFd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
}

void ScriptedPeer::closeListener() {
  if (listenFd >= 0) {
    close(listenFd);
    listenFd = -1;
  }
}

int freeLocalPort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in a = loopback(0);
  int port = 0;
  if (bind(fd, (sockaddr*)&a, sizeof(a)) == 0) {
    socklen_t len = sizeof(a);
    getsockname(fd, (sockaddr*)&a, &len);
    port = ntohs(a.sin_port);
  }
  close(fd);
  return port;
}

int refusedLocalPort() {
  return freeLocalPort();
}

}  // namespace vomeltest
