#ifndef VOMEL_PLATFORM_SOCKET_H
#define VOMEL_PLATFORM_SOCKET_H

// A thin layer over POSIX TCP sockets (IPv4), used by the IRC connection.
// Nothing here waits on the network unless it is given a time to wait.

#include <cstddef>
#include <memory>
#include <string>
#include <netinet/in.h>

namespace vomelnet {

typedef int SocketHandle;
const SocketHandle NO_SOCKET = -1;

// Results of receiveSome besides a positive byte count.
const long RECV_ERROR = -1;  // a real error
const long RECV_CLOSED = 0;  // the peer closed the connection
const long RECV_AGAIN = -2;  // nothing to read now (EAGAIN, EINTR)

// Results of sendSome besides a byte count.
const long SEND_ERROR = -1;  // the connection is broken
const long SEND_AGAIN = -2;  // the socket takes nothing now

// Socket library start-up and clean-up; nothing to do here.
bool startup();
void cleanup();

// First IPv4 address of a host name or dotted address; false when it does not
// resolve. May wait on the name service for a long time.
bool resolveHost(const char* name, in_addr* address);

// The address of a dotted (numeric) host without asking any name service.
bool resolveNumericHost(const char* name, in_addr* address);

// The first IPv4 address the hosts file (/etc/hosts) gives a name, without
// asking any name service; false when the file does not name it.
bool resolveFromHostsFile(const char* name, in_addr* address);

// A name resolved by resolveHost on a worker thread. readyHandle() becomes
// readable once the answer is in. Destroying a request whose worker still runs
// abandons it: the worker finishes on its own and its answer is dropped.
class Resolver {
public:
  explicit Resolver(const char* name);
  ~Resolver();
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;

  int readyHandle() const;
  // Waits at most timeoutMs (0: just looks) for the answer; true once it is in.
  bool wait(int timeoutMs);
  // The answer: true with the address once done and resolved.
  bool result(in_addr* address) const;

  struct Shared;

private:
  std::shared_ptr<Shared> shared;
};

// A new non-blocking TCP socket (close-on-exec), or NO_SOCKET.
SocketHandle createSocket();

enum ConnectState { CONNECT_DONE, CONNECT_PENDING, CONNECT_FAILED };

// Starts a connect of a non-blocking socket; it goes on in the background
// while CONNECT_PENDING.
ConnectState startConnect(SocketHandle s, const sockaddr_in& address);

// The outcome of a started connect, waiting at most timeoutMs (0: just looks).
ConnectState connectOutcome(SocketHandle s, int timeoutMs);

// One read of at most size bytes: a count, RECV_CLOSED, RECV_AGAIN or RECV_ERROR.
long receiveSome(SocketHandle s, char* buffer, size_t size);

// Writes what the socket takes now of the bytes: a count, SEND_AGAIN or
// SEND_ERROR. Never raises SIGPIPE.
long sendSome(SocketHandle s, const char* data, size_t size);

// Shuts both directions down, then closes. Both accept NO_SOCKET.
void shutdownSocket(SocketHandle s);
void closeSocket(SocketHandle s);

// Dotted address of the socket's local end, "" when unknown.
std::string localAddress(SocketHandle s);

// A monotonic clock in milliseconds.
long long monotonicMs();

}  // namespace vomelnet

#endif
