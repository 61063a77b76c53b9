#include "support/net/FoxLoop.h"

#include <X11/Xlib.h>
#include <sys/select.h>

#include <chrono>
#include <thread>

namespace vomeltest {

namespace {

// The toolkit keeps its watched descriptors in private fd_sets; an explicit
// instantiation may name private members, which gives the tests a way to read them.
struct ReadFds {
  typedef void* FXApp::*type;
};
struct WriteFds {
  typedef void* FXApp::*type;
};
struct ExceptFds {
  typedef void* FXApp::*type;
};
template <class Tag>
struct Member {
  static typename Tag::type pointer;
};
template <class Tag>
typename Tag::type Member<Tag>::pointer;
template <class Tag, typename Tag::type p>
struct Take {
  Take() { Member<Tag>::pointer = p; }
  static Take instance;
};
template <class Tag, typename Tag::type p>
Take<Tag, p> Take<Tag, p>::instance;
template struct Take<ReadFds, &FXApp::r_fds>;
template struct Take<WriteFds, &FXApp::w_fds>;
template struct Take<ExceptFds, &FXApp::e_fds>;

bool watched(FXApp* app, int fd) {
  const fd_set* sets[] = {(const fd_set*)(app->*Member<ReadFds>::pointer),
                          (const fd_set*)(app->*Member<WriteFds>::pointer),
                          (const fd_set*)(app->*Member<ExceptFds>::pointer)};
  for (const fd_set* s : sets)
    if (s && FD_ISSET(fd, s)) return true;
  return false;
}

}  // namespace

int loopWatchCount(FXApp* app) {
  int n = 0;
  for (int fd = 0; fd < FD_SETSIZE; fd++)
    if (watched(app, fd)) n++;
  return n;
}

bool loopWatches(FXApp* app, int fd) {
  return fd >= 0 && fd < FD_SETSIZE && watched(app, fd);
}

FXApp* headlessApp() {
  static FXApp* app = NULL;
  if (!app) {
    static int argc = 1;
    static char name[] = "vomeltest";
    static char* argv[] = {name, NULL};
    app = new FXApp("vomeltest", "vomeltest");
    // The false argument keeps init from opening a display.
    app->init(argc, argv, false);
  }
  return app;
}

FXApp* displayApp() {
  static FXApp* app = NULL;
  if (!app) {
    static int argc = 1;
    static char name[] = "vomel-test";
    static char* argv[] = {name, NULL};
    app = new FXApp("vomel", "");
    app->init(argc, argv);
    app->create();
  }
  return app;
}

static long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void settle(FXApp* app) {
  Display* display = static_cast<Display*>(app->getDisplay());
  int quiet = 0;
  while (quiet < 2) {
    app->runWhileEvents();
    XSync(display, False);
    quiet = XPending(display) == 0 ? quiet + 1 : 0;
  }
}

bool pumpUntil(FXApp* app, const std::function<bool()>& cond, int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  while (!cond()) {
    // The condition is tested once more at the deadline, as it may have just become true.
    if (nowMs() >= deadline) return cond();
    // runOneEvent(false) does not block, so the short sleep keeps an idle loop from spinning.
    if (!app->runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void pumpFor(FXApp* app, int ms) {
  pumpUntil(
      app, [] { return false; }, ms);
}

}  // namespace vomeltest
