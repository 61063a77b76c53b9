#ifndef VOMEL_TESTS_LOCALPEER_H
#define VOMEL_TESTS_LOCALPEER_H

// A listening socket on 127.0.0.1 that a connection can reach; the test
// accepts the connection and reads what the client sent.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

class LocalPeer {
public:
  LocalPeer() : listenFd(-1), connFd(-1), portNo(0) {
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listenFd, (sockaddr*)&addr, sizeof(addr));
    ::listen(listenFd, 4);
    socklen_t len = sizeof(addr);
    ::getsockname(listenFd, (sockaddr*)&addr, &len);
    portNo = ntohs(addr.sin_port);
  }
  ~LocalPeer() {
    closeClient();
    if (listenFd >= 0) ::close(listenFd);
  }

  int port() const { return portNo; }

  // Accepts the pending connection (the client's connect has returned already).
  bool accept(int timeoutMs = 2000) {
    pollfd p = {listenFd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    connFd = ::accept(listenFd, NULL, NULL);
    return connFd >= 0;
  }

  // Everything received so far, waiting up to waitMs for the first bytes.
  std::string take(int waitMs = 300) {
    std::string got;
    if (connFd < 0) return got;
    int wait = waitMs;
    for (;;) {
      pollfd p = {connFd, POLLIN, 0};
      if (::poll(&p, 1, wait) <= 0) break;
      char buf[4096];
      ssize_t n = ::recv(connFd, buf, sizeof(buf), 0);
      if (n <= 0) break;
      got.append(buf, n);
      wait = 20;
    }
    return got;
  }

  void send(const std::string& data) {
    if (connFd >= 0) ::send(connFd, data.data(), data.size(), MSG_NOSIGNAL);
  }

  void closeClient() {
    if (connFd >= 0) ::close(connFd);
    connFd = -1;
  }

private:
  int listenFd;
  int connFd;
  int portNo;
};

#endif
