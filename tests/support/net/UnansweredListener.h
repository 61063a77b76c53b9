#ifndef VOMEL_TESTNET_UNANSWEREDLISTENER_H
#define VOMEL_TESTNET_UNANSWEREDLISTENER_H

#include <vector>

namespace vomeltest {

// A listener on 127.0.0.1 whose accept queue is full (listen(fd, 0) plus
// connects it never accepts): Linux then drops further SYNs, so a connect to
// it neither succeeds nor fails until the client gives up.
class UnansweredListener {
public:
  UnansweredListener();
  ~UnansweredListener();
  UnansweredListener(const UnansweredListener&) = delete;
  UnansweredListener& operator=(const UnansweredListener&) = delete;

  int port() const { return listenPort; }
  bool ready() const { return full; }  // a test connect stayed pending

private:
  int listenFd = -1;
  int listenPort = 0;
  bool full = false;
  std::vector<int> fillers;
};

}  // namespace vomeltest

#endif
