#include "platform/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace vomelnet {

bool startup() {
  return true;
}

void cleanup() {}

// poll for one handle, again when a signal interrupts it; poll's result.
static int pollOne(pollfd& p, int timeoutMs) {
  int r;
  do {
    r = poll(&p, 1, timeoutMs > 0 ? timeoutMs : 0);
  } while (r < 0 && errno == EINTR);
  return r;
}

static bool lookUp(const char* name, in_addr* address, int flags) {
  if (!name || !address) return false;
  addrinfo hints;
  memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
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

bool resolveHost(const char* name, in_addr* address) {
  return lookUp(name, address, 0);
}

bool resolveNumericHost(const char* name, in_addr* address) {
  return lookUp(name, address, AI_NUMERICHOST);
}

bool resolveFromHostsFile(const char* name, in_addr* address) {
  if (!name || !*name || !address) return false;
  FILE* f = fopen("/etc/hosts", "re");
  if (!f) return false;
  char line[1024];
  bool found = false;
  while (!found && fgets(line, sizeof(line), f)) {
    char* hash = strchr(line, '#');
    if (hash) *hash = '\0';
    char* save = NULL;
    char* field = strtok_r(line, " \t\r\n", &save);
    in_addr a;
    if (!field || inet_pton(AF_INET, field, &a) != 1) continue;
    while (!found && (field = strtok_r(NULL, " \t\r\n", &save))) {
      if (strcasecmp(field, name) == 0) {
        *address = a;
        found = true;
      }
    }
  }
  fclose(f);
  return found;
}

// What the worker and the request share; the last of the two to let go closes the pipe.
struct Resolver::Shared {
  std::mutex lock;
  std::string name;
  bool done = false;
  bool found = false;
  in_addr address;
  int pipeFds[2] = {-1, -1};
  ~Shared() {
    if (pipeFds[0] >= 0) close(pipeFds[0]);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
  }
  void finish(bool ok, const in_addr& a) {
    std::lock_guard<std::mutex> guard(lock);
    found = ok;
    address = a;
    done = true;
    if (pipeFds[1] >= 0) {
      char byte = 1;
      ssize_t r;
      do {
        r = write(pipeFds[1], &byte, 1);
      } while (r < 0 && errno == EINTR);
    }
  }
};

Resolver::Resolver(const char* name) : shared(std::make_shared<Shared>()) {
  memset(&shared->address, 0, sizeof(shared->address));
  shared->name = name ? name : "";
  in_addr none;
  memset(&none, 0, sizeof(none));
  if (pipe2(shared->pipeFds, O_CLOEXEC | O_NONBLOCK) < 0) {
    shared->pipeFds[0] = shared->pipeFds[1] = -1;
    shared->done = true;
    return;
  }
  if (!name) {
    shared->finish(false, none);
    return;
  }
  try {
    std::shared_ptr<Shared> mine = shared;
    std::thread([mine] {
      in_addr a;
      memset(&a, 0, sizeof(a));
      bool ok = resolveHost(mine->name.c_str(), &a);
      mine->finish(ok, a);
    }).detach();
  } catch (...) {
    shared->finish(false, none);
  }
}

Resolver::~Resolver() {}

int Resolver::readyHandle() const {
  return shared->pipeFds[0];
}

bool Resolver::wait(int timeoutMs) {
  {
    std::lock_guard<std::mutex> guard(shared->lock);
    if (shared->done) return true;
  }
  if (shared->pipeFds[0] < 0) return false;
  pollfd p = {shared->pipeFds[0], POLLIN, 0};
  pollOne(p, timeoutMs);
  std::lock_guard<std::mutex> guard(shared->lock);
  return shared->done;
}

bool Resolver::result(in_addr* address) const {
  std::lock_guard<std::mutex> guard(shared->lock);
  if (!shared->done || !shared->found) return false;
  if (address) *address = shared->address;
  return true;
}

SocketHandle createSocket() {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
  return s < 0 ? NO_SOCKET : s;
}

ConnectState startConnect(SocketHandle s, const sockaddr_in& address) {
  if (s == NO_SOCKET) return CONNECT_FAILED;
  int r = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  if (r == 0) return CONNECT_DONE;
  // An interrupted connect goes on in the background like a pending one.
  if (errno == EINPROGRESS || errno == EINTR || errno == EALREADY) return CONNECT_PENDING;
  return CONNECT_FAILED;
}

ConnectState connectOutcome(SocketHandle s, int timeoutMs) {
  if (s == NO_SOCKET) return CONNECT_FAILED;
  pollfd p = {s, POLLOUT, 0};
  int r = pollOne(p, timeoutMs);
  if (r < 0) return CONNECT_FAILED;
  if (r == 0) return CONNECT_PENDING;
  int err = 0;
  socklen_t len = sizeof(err);
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return CONNECT_FAILED;
  return err == 0 ? CONNECT_DONE : CONNECT_FAILED;
}

long receiveSome(SocketHandle s, char* buffer, size_t size) {
  if (s == NO_SOCKET || !buffer) return RECV_ERROR;
  // size must be above 0, so that a result of 0 can only mean the end of the stream.
  ssize_t r = recv(s, buffer, size, 0);
  if (r > 0) return (long)r;
  if (r == 0) return RECV_CLOSED;
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return RECV_AGAIN;
  return RECV_ERROR;
}

long sendSome(SocketHandle s, const char* data, size_t size) {
  if (s == NO_SOCKET) return SEND_ERROR;
  if (size == 0) return 0;
  for (;;) {
    ssize_t r = send(s, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r >= 0) return (long)r;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return SEND_AGAIN;
    return SEND_ERROR;
  }
}

void shutdownSocket(SocketHandle s) {
  if (s != NO_SOCKET) shutdown(s, SHUT_RDWR);
}

// The system may reuse the number after this, so the caller must forget its handle.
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

long long monotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace vomelnet
