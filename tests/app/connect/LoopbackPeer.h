#ifndef VOMEL_TESTS_LOOPBACKPEER_H
#define VOMEL_TESTS_LOOPBACKPEER_H

// A server stand-in on 127.0.0.1: listens on a free port, accepts the
// client and records the bytes it sent.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class LoopbackPeer {
public:
  LoopbackPeer() {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd, (sockaddr*)&addr, sizeof(addr));
    ::listen(listenFd, 8);
    socklen_t len = sizeof(addr);
    ::getsockname(listenFd, (sockaddr*)&addr, &len);
    portNo = ntohs(addr.sin_port);
  }
  ~LoopbackPeer() {
    drop();
    ::close(listenFd);
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int port() const { return portNo; }

  // TRUE when a client is waiting to be accepted (its connect has returned).
  bool pending(int waitMs = 0) {
    pollfd p = {listenFd, POLLIN, 0};
    return ::poll(&p, 1, waitMs) > 0;
  }

  bool accept(int waitMs = 2000) {
    if (!pending(waitMs)) return false;
    connFd = ::accept(listenFd, NULL, NULL);
    return connFd >= 0;
  }

  // Reads what arrived, waiting up to waitMs for the first bytes.
  std::string read(int waitMs = 300) {
    if (connFd < 0) return received;
    int wait = waitMs;
    for (;;) {
      pollfd p = {connFd, POLLIN, 0};
      if (::poll(&p, 1, wait) <= 0) break;
      char buf[4096];
      ssize_t n = ::recv(connFd, buf, sizeof(buf), 0);
      if (n <= 0) break;
      received.append(buf, n);
      wait = 30;
    }
    return received;
  }

  void send(const std::string& data) {
    if (connFd >= 0) ::send(connFd, data.data(), data.size(), MSG_NOSIGNAL);
  }

  void clear() { received.clear(); }

  void drop() {
    if (connFd >= 0) ::close(connFd);
    connFd = -1;
  }

private:
  int listenFd = -1;
  int connFd = -1;
  int portNo = 0;
  std::string received;
};

#endif
