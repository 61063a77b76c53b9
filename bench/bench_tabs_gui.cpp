// Many tabs at once: N private messages from N different senders (N query
// tabs) or N forced joins (N channel tabs) sent by a scripted server in one
// burst to the whole program, followed by a PING. Prints the time until the
// PONG comes back ("seconds") and until the window has laid out the tabs and
// handled every event of the display server ("settled"), for N = 500,
// 1,000, 2,000 and 4,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/vomel.h"
#include "irc/IrcSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

FXApp* app() {
  static FXApp* a = NULL;
  if (!a) {
    a = vomeltest::displayApp();
    makeAllIcons(a);
  }
  return a;
}

std::string burst(bool channels, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    std::string name = std::to_string((i * 7919) % n);
    if (channels)
      out += ":me!u@h JOIN :#chan" + name + "\r\n";
    else
      out += ":spam" + name + "!u@h PRIVMSG me :hello there\r\n";
  }
  out += "PING :burst.end\r\n";
  return out;
}

// Runs the program's event loop as its own run() would (asleep only while
// it has nothing to do) until the server has received needle.
bool waitAnswer(vomeltest::ScriptedPeer& peer, const std::string& needle, int seconds) {
  static FXObject tick;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (peer.received().find(needle) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!app()->runOneEvent(false)) {
      app()->addTimeout(&tick, 0, 1);
      app()->runOneEvent(true);
    }
    peer.readAvailable(0);
  }
  return true;
}

void run(benchmark::State& state, bool channels) {
  const int n = (int)state.range(0);
  const std::string bytes = burst(channels, n);
  double seconds = 0, settled = 0;
  int tabs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vomeltest::ScriptedPeer peer;
    vomel* win = new vomel(app());
    win->create();
    IrcSocket* s = win->getServers()[0];
    s->setServerName("127.0.0.1");
    s->setServerPort(peer.port());
    s->setNickName("me");
    if (s->connectServer() != 1 || !peer.acceptClient()) state.SkipWithError("no connection");
    peer.takeReceived();
    vomeltest::settle(app());
    state.ResumeTiming();

    auto t0 = std::chrono::steady_clock::now();
    peer.send(bytes);
    bool answered = waitAnswer(peer, "PONG :burst.end", 600);
    auto t1 = std::chrono::steady_clock::now();
    if (!answered) state.SkipWithError("no PONG");
    vomeltest::settle(app());
    auto t2 = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(t1 - t0).count();
    settled += std::chrono::duration<double>(t2 - t0).count();

    state.PauseTiming();
    tabs = win->getTabBook()->numChildren() / 2;
    if (s->getConnected()) s->disconnect();
    delete win;
    delete s;
    vomeltest::settle(app());
    state.ResumeTiming();
  }
  state.counters["tabs"] = tabs;
  state.counters["seconds"] = seconds / state.iterations();
  state.counters["settled"] = settled / state.iterations();
}

void BM_QueryTabsBurst(benchmark::State& state) {
  run(state, false);
}

void BM_ChannelTabsBurst(benchmark::State& state) {
  run(state, true);
}

}  // namespace

// Both bursts over the same tab counts, three times each; the median is the figure.
void burstSizes(benchmark::internal::Benchmark* b) {
  b->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Repetitions(3);
  b->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_QueryTabsBurst)->Apply(burstSizes);
BENCHMARK(BM_ChannelTabsBurst)->Apply(burstSizes);

BENCHMARK_MAIN();
