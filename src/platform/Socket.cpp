#include "platform/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace vomelnet {

bool startup() {
  return true;
}

void cleanup() {}

bool resolveHost(const char* name, in_addr* address) {
  if (!name || !address) return false;
  addrinfo hints;
  memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = NULL;
  if (getaddrinfo(name, NULL, &hints, &result) != 0 || !result) return false;
  bool found = false;
  for (addrinfo* ai = result; ai; ai = ai->ai_next) {
    if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
      *address = reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr;
      found = true;
      break;
    }
  }
  freeaddrinfo(result);
  return found;
}

SocketHandle createSocket() {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return s < 0 ? NO_SOCKET : s;
}

bool connectSocket(SocketHandle s, const sockaddr_in& address) {
  if (s == NO_SOCKET) return false;
  int r;
  do {
    r = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  } while (r < 0 && errno == EINTR);
  // A retried connect may find the interrupted one already done.
  if (r == 0 || errno == EISCONN) return true;
  if (errno != EINPROGRESS && errno != EALREADY) return false;
  // An interrupted connect goes on in the background: wait for its outcome.
  pollfd p;
  p.fd = s;
  p.events = POLLOUT;
  p.revents = 0;
  do {
    r = poll(&p, 1, -1);
  } while (r < 0 && errno == EINTR);
  if (r <= 0) return false;
  int err = 0;
  socklen_t len = sizeof(err);
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return false;
  return err == 0;
}

bool setNonBlocking(SocketHandle s) {
  if (s == NO_SOCKET) return false;
  int flags = fcntl(s, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}

long receiveSome(SocketHandle s, char* buffer, size_t size) {
  if (s == NO_SOCKET || !buffer) return RECV_ERROR;
  ssize_t r = recv(s, buffer, size, 0);
  if (r > 0) return (long)r;
  if (r == 0) return RECV_CLOSED;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return RECV_AGAIN;
  return RECV_ERROR;
}

static long long nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

bool sendAll(SocketHandle s, const char* data, size_t size, int timeoutMs) {
  if (s == NO_SOCKET) return false;
  const long long deadline = nowMs() + (timeoutMs > 0 ? timeoutMs : 0);
  size_t done = 0;
  while (done < size) {
    ssize_t r = send(s, data + done, size - done, MSG_NOSIGNAL);
    if (r > 0) {
      done += (size_t)r;
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    long long left = deadline - nowMs();
    if (left <= 0) return false;
    pollfd p;
    p.fd = s;
    p.events = POLLOUT;
    p.revents = 0;
    int pr = poll(&p, 1, (int)left);
    if (pr < 0 && errno != EINTR) return false;
    if (pr > 0 && (p.revents & (POLLERR | POLLNVAL))) return false;
  }
  return true;
}

void shutdownSocket(SocketHandle s) {
  if (s != NO_SOCKET) shutdown(s, SHUT_RDWR);
}

void closeSocket(SocketHandle s) {
  if (s != NO_SOCKET) close(s);
}

std::string localAddress(SocketHandle s) {
  if (s == NO_SOCKET) return std::string();
  sockaddr_in a;
  socklen_t len = sizeof(a);
  memset(&a, 0, sizeof(a));
  if (getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) < 0 || a.sin_family != AF_INET)
    return std::string();
  char text[INET_ADDRSTRLEN];
  if (!inet_ntop(AF_INET, &a.sin_addr, text, sizeof(text))) return std::string();
  return std::string(text);
}

}  // namespace vomelnet
