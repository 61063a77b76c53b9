// Joining a large channel: the names reply, its end and the silent WHO reply
// of N users read by a connection into one channel tab, then laid out and
// painted once.
#include <benchmark/benchmark.h>

#include <time.h>
#include <string>

#include "irc/IrcSocket.h"
#include "tabs/Icons.h"
#include "tabs/IrcTabItem.h"

namespace {

struct Gui {
  FXApp* app;
  FXMainWindow* win;
  FXTabBook* book;
  FXObject* sink;  // first target of the connection, in place of the main window
  IrcSocket* sock;
};

Gui& gui() {
  static Gui g;
  static bool made = false;
  if (!made) {
    static int argc = 1;
    static char name[] = "bench_names_gui";
    static char* argv[] = {name, NULL};
    g.app = new FXApp("vomel", "");
    g.app->init(argc, argv);
    g.app->create();
    makeAllIcons(g.app);
    g.win = new FXMainWindow(g.app, "bench", NULL, NULL, DECOR_ALL, 0, 0, 900, 700);
    FXVerticalFrame* frame = new FXVerticalFrame(g.win, LAYOUT_FILL);
    g.book = new FXTabBook(frame, NULL, 0, LAYOUT_FILL | TABBOOK_BOTTOMTABS);
    g.win->create();
    g.win->show(PLACEMENT_SCREEN);
    g.sink = new FXObject();
    g.sock = new IrcSocket(g.app, g.sink, IrcSocket::ID_SERVER, "UTF-8", "");
    g.sock->setNickName("me");
    made = true;
  }
  return g;
}

void settle(FXApp* app) {
  app->runWhileEvents();
  app->forceRefresh();
  app->repaint();
  app->flush(TRUE);
  app->runWhileEvents();
}

// What a server sends for a channel of n users: 353 lines of about 400
// bytes and 366, then one 352 line per user (every third one away) and 315.
std::string namesBytes(int n) {
  std::string out;
  std::string line;
  for (int i = 0; i < n; ++i) {
    if (line.empty()) line = ":irc.test 353 me = #big :";
    const char* prefix = i % 17 == 0 ? "@" : i % 5 == 0 ? "+" : "";
    line += prefix + std::string("user") + std::to_string((i * 7919) % n) + " ";
    if (line.size() > 400 || i == n - 1) {
      out += line + "\r\n";
      line.clear();
    }
  }
  out += ":irc.test 366 me #big :End of /NAMES list.\r\n";
  return out;
}

std::string whoBytes(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    std::string nick = "user" + std::to_string(i);
    out += ":irc.test 352 me #big ~" + nick + " host" + std::to_string(i) + ".example irc.test " +
           nick + (i % 3 == 0 ? " G" : " H") + " :0 Real " + nick + "\r\n";
  }
  out += ":irc.test 315 me #big :End of /WHO list.\r\n";
  return out;
}

// Processor time of this thread in milliseconds (the machine may be busy).
double cpuMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void BM_JoinLargeChannel(benchmark::State& state) {
  Gui& g = gui();
  const int n = (int)state.range(0);
  const std::string names = namesBytes(n);
  const std::string who = whoBytes(n);
  double namesMs = 0, whoMs = 0, paintMs = 0;
  IrcColor colors = {IRC_DEFAULT_TEXT,   IRC_DEFAULT_BACK,  IRC_DEFAULT_USER,   IRC_DEFAULT_ACTION,
                     IRC_DEFAULT_NOTICE, IRC_DEFAULT_ERROR, IRC_DEFAULT_HILIGHT};
  int listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // maxAway above n, so the away icons are worked out too.
    IrcTabItem* tab = new IrcTabItem(g.book, "#big", channelTabIcon, TAB_BOTTOM,
                                     IrcTabItem::CHANNEL, g.sock, TRUE, TRUE, FALSE, "", "", n + 1,
                                     colors, ":", g.app->getNormalFont(), FALSE, FALSE);
    g.sock->appendTarget(tab);
    tab->create();
    tab->createChildren();
    g.book->setCurrent(0);
    settle(g.app);
    state.ResumeTiming();

    double t0 = cpuMs();
    g.sock->receiveBytes(names.data(), (FXint)names.size());
    double t1 = cpuMs();
    g.sock->receiveBytes(who.data(), (FXint)who.size());
    double t2 = cpuMs();
    settle(g.app);
    double t3 = cpuMs();
    namesMs += t1 - t0;
    whoMs += t2 - t1;
    paintMs += t3 - t2;

    state.PauseTiming();
    listed = tab->users->getNumItems();
    g.sock->removeTarget(tab);
    FXWindow* page = tab->getNext();
    delete tab;
    delete page;
    settle(g.app);
    state.ResumeTiming();
  }
  state.counters["users"] = listed;
  // Processor milliseconds per join for the names reply, the silent WHO reply, layout and paint.
  state.counters["names_ms"] = namesMs / state.iterations();
  state.counters["who_ms"] = whoMs / state.iterations();
  state.counters["paint_ms"] = paintMs / state.iterations();
}

}  // namespace

BENCHMARK(BM_JoinLargeChannel)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
