#include "support/net/UnansweredListener.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vomeltest {

UnansweredListener::UnansweredListener() {
  listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd < 0) return;
  sockaddr_in a;
  memset(&a, 0, sizeof(a));
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(a);
  if (bind(listenFd, (sockaddr*)&a, sizeof(a)) < 0 || listen(listenFd, 0) < 0 ||
      getsockname(listenFd, (sockaddr*)&a, &len) < 0)
    return;
  listenPort = ntohs(a.sin_port);
  // Fill the queue until a connect gets no answer within 200 ms.
  for (int i = 0; i < 8 && !full; i++) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    fillers.push_back(fd);
    if (connect(fd, (sockaddr*)&a, sizeof(a)) == 0) continue;
    pollfd p = {fd, POLLOUT, 0};
    if (poll(&p, 1, 200) == 0) full = true;
  }
}

UnansweredListener::~UnansweredListener() {
  for (int fd : fillers) close(fd);
  if (listenFd >= 0) close(listenFd);
}

}  // namespace vomeltest
