#ifndef VOMEL_PLATFORM_SOCKET_H
#define VOMEL_PLATFORM_SOCKET_H

// A thin layer over POSIX TCP sockets (IPv4), used by the IRC connection.

#include <cstddef>
#include <string>
#include <netinet/in.h>

namespace vomelnet {

typedef int SocketHandle;
const SocketHandle NO_SOCKET = -1;

// Results of receiveSome besides a positive byte count.
const long RECV_ERROR = -1;  // a real error
const long RECV_CLOSED = 0;  // the peer closed the connection
const long RECV_AGAIN = -2;  // nothing to read now (EAGAIN, EINTR)

// Socket library start-up and clean-up; nothing to do here.
bool startup();
void cleanup();

// First IPv4 address of a host name or dotted address; false when it does not resolve.
bool resolveHost(const char* name, in_addr* address);

// A new TCP socket (close-on-exec), or NO_SOCKET.
SocketHandle createSocket();

// Blocking connect; false on failure.
bool connectSocket(SocketHandle s, const sockaddr_in& address);

// Makes the socket non-blocking; false on failure.
bool setNonBlocking(SocketHandle s);

// One read of at most size bytes: a count, RECV_CLOSED, RECV_AGAIN or RECV_ERROR.
long receiveSome(SocketHandle s, char* buffer, size_t size);

// Writes all bytes, waiting for the socket to take more for at most timeoutMs in all.
// Never raises SIGPIPE. False on an error or when the time runs out.
bool sendAll(SocketHandle s, const char* data, size_t size, int timeoutMs);

// Shuts both directions down, then closes. Both accept NO_SOCKET.
void shutdownSocket(SocketHandle s);
void closeSocket(SocketHandle s);

// Dotted address of the socket's local end, "" when unknown.
std::string localAddress(SocketHandle s);

}  // namespace vomelnet

#endif
