#ifndef VOMEL_TESTNET_STALLPROBE_H
#define VOMEL_TESTNET_STALLPROBE_H

#include <fx.h>

namespace vomeltest {

// A toolkit timer that runs every periodMs and records the longest gap between
// two of its runs: how long the event loop was kept from its work.
//
//   StallProbe probe(app);
//   probe.start();
//   ... run the loop ...
//   EXPECT_LT(probe.longestGapMs(), 100);
class StallProbe : public FXObject {
  FXDECLARE(StallProbe)
public:
  explicit StallProbe(FXApp* app, int periodMs = 10);
  ~StallProbe();

  void start();  // forgets what was recorded and starts timing
  void stop();
  long long longestGapMs() const { return longest; }
  long runs() const { return count; }

  long onTimer(FXObject*, FXSelector, void*);
  enum { ID_TICK = 1 };

private:
  StallProbe() {}
  FXApp* app = NULL;
  int period = 10;
  bool running = false;
  long long last = 0;
  long long longest = 0;
  long count = 0;
};

}  // namespace vomeltest

#endif
