#include "support/net/StallProbe.h"

#include <chrono>

namespace vomeltest {

FXDEFMAP(StallProbe) StallProbeMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, StallProbe::ID_TICK, StallProbe::onTimer),
};

FXIMPLEMENT(StallProbe, FXObject, StallProbeMap, ARRAYNUMBER(StallProbeMap))

static long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

StallProbe::StallProbe(FXApp* a, int periodMs) : app(a), period(periodMs) {}

StallProbe::~StallProbe() {
  stop();
}

void StallProbe::start() {
  longest = 0;
  count = 0;
  last = nowMs();
  running = true;
  app->addTimeout(this, ID_TICK, period);
}

void StallProbe::stop() {
  if (!running) return;
  running = false;
  app->removeTimeout(this, ID_TICK);
  // The time since the last run counts too.
  long long gap = nowMs() - last;
  if (gap > longest) longest = gap;
}

long StallProbe::onTimer(FXObject*, FXSelector, void*) {
  long long now = nowMs();
  if (now - last > longest) longest = now - last;
  last = now;
  count++;
  if (running) app->addTimeout(this, ID_TICK, period);
  return 1;
}

}  // namespace vomeltest
