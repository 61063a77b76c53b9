// Chat text throughput: lines written into the current channel tab with
// word wrap and logging on, a third of them with bold or underline codes.
// The lines arrive as the connection delivers them: a few per turn of the
// event loop, which lays out, repaints and runs timers in between.
// Prints lines per second for 10,000 and 100,000 lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "irc/IrcSocket.h"
#include "support/tabs/RecorderWindow.h"
#include "tabs/IrcTabItem.h"

namespace {

std::string logRoot() {
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/vomel-bench.XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    dir = tmpl;
  }
  return dir;
}

// Hands the tab a few lines per turn of the event loop, like a read of
// about a kilobyte from the server would; driven by a pipe that stays
// readable, so the loop runs its timers, layout and repaints in between as
// it does for a busy connection.
class Feeder : public FXObject {
  FXDECLARE(Feeder)
public:
  enum { ID_FEED = 1 };
  Feeder(IrcTabItem* t, int count) : tab(t), left(count), n(0) {
    lines[0] = "<alice> a fairly ordinary line of chat text, long enough to wrap now and then";
    lines[1] = "<bob> some \002bold words\002 in the middle of an ordinary chat line here";
    lines[2] = "<carl> an \037underlined\037 word and \002\037both at once\037\002 in a line";
  }
  void start() {
    if (::pipe(fds) != 0 || ::write(fds[1], "x", 1) != 1) std::abort();
    tab->getApp()->addInput(fds[0], INPUT_READ, this, ID_FEED);
  }
  long onFeed(FXObject*, FXSelector, void*) {
    for (int i = 0; i < LINES_PER_READ && left > 0; i++, left--) tab->appendIrcText(lines[n++ % 3]);
    if (left == 0) {
      tab->getApp()->removeInput(fds[0], INPUT_READ);
      ::close(fds[0]);
      ::close(fds[1]);
      tab->getApp()->stop(0);
    }
    return 1;
  }
  static const int LINES_PER_READ = 12;

protected:
  Feeder() {}

private:
  int fds[2];
  IrcTabItem* tab;
  int left;
  int n;
  FXString lines[3];
};

FXDEFMAP(Feeder) FeederMap[] = {FXMAPFUNC(SEL_IO_READ, Feeder::ID_FEED, Feeder::onFeed)};
FXIMPLEMENT(Feeder, FXObject, FeederMap, ARRAYNUMBER(FeederMap))

void BM_ChatLines(benchmark::State& state) {
  const int n = (int)state.range(0);
  FXApp* app = tabTestApp();
  for (auto _ : state) {
    state.PauseTiming();
    RecorderWindow* win = new RecorderWindow(app, 900, 700);
    IrcSocket* sock = new IrcSocket(app, win, IrcSocket::ID_SERVER, "UTF-8", "");
    sock->setServerName("bench.net");  // never connected: the lines come from the feeder
    sock->setNickName("me");
    TabSettings s;
    s.logging = TRUE;
    s.logPath = logRoot().c_str();
    IrcTabItem* tab = win->addTab(sock, FXStringFormat("#bench%d", n), IrcTabItem::CHANNEL, s);
    win->showAndSettle();
    win->tabbook->setCurrent(0);
    settle(app);
    Feeder feeder(tab, n);
    state.ResumeTiming();
    feeder.start();
    app->run();
    tab->text->flushPending();
    settle(app);
    state.PauseTiming();
    FXScrollBar* sb = tab->text->verticalScrollBar();
    const bool followed = sb->getPosition() + sb->getHeight() >= sb->getRange() * 95 / 100;
    if (!followed)
      fprintf(stderr, "view at %d of %d: it did not follow the new lines\n", sb->getPosition(),
              sb->getRange());
    delete win;
    delete sock;  // not connected: no events to the deleted tabs
    state.ResumeTiming();
  }
  state.counters["lines_per_s"] =
      benchmark::Counter((double)n * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["us_per_line"] = benchmark::Counter(
      (double)n * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ChatLines)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::string cmd = "rm -rf '" + logRoot() + "'";
  return std::system(cmd.c_str()) == 0 ? 0 : 1;
}
