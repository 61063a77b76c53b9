#include "support/net/FoxLoop.h"

#include <chrono>
#include <thread>

namespace vomeltest {

FXApp* headlessApp() {
  static FXApp* app = NULL;
  if (!app) {
    static int argc = 1;
    static char name[] = "vomeltest";
    static char* argv[] = {name, NULL};
    app = new FXApp("vomeltest", "vomeltest");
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

bool pumpUntil(FXApp* app, const std::function<bool()>& cond, int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  while (!cond()) {
    if (nowMs() >= deadline) return cond();
    if (!app->runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void pumpFor(FXApp* app, int ms) {
  pumpUntil(
      app, [] { return false; }, ms);
}

}  // namespace vomeltest
