#ifndef VOMEL_TESTNET_FOXLOOP_H
#define VOMEL_TESTNET_FOXLOOP_H

#include <fx.h>
#include <functional>

namespace vomeltest {

// The one headless toolkit application of a test program (no display needed).
FXApp* headlessApp();

// The one toolkit application of a test program on the display, created
// (named "vomel", so it reads and writes the program's settings).
FXApp* displayApp();

// Runs the event loop until cond() holds or timeoutMs pass; returns cond().
bool pumpUntil(FXApp* app, const std::function<bool()>& cond, int timeoutMs = 5000);

// Runs the event loop until the display server has answered every request
// and sent every event, and none of them or of the loop's chores is left.
void settle(FXApp* app);

// Runs the event loop for about ms milliseconds.
void pumpFor(FXApp* app, int ms);

// How many file descriptors the toolkit's event loop watches (for reading,
// writing or exceptions), and whether it watches this one.
int loopWatchCount(FXApp* app);
bool loopWatches(FXApp* app, int fd);

}  // namespace vomeltest

#endif
