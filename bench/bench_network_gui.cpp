// How long the event loop is held up by the network: a stall probe (a timer
// every 10 ms) records the longest gap between its runs during
//   (a) a connect that gets no answer,
//   (b) 5 MB of lines sent to a server that reads 1 MB/s,
//   (c) a flood of 100,000 lines received into a channel tab,
//   (d) one MODE line of 60 KB (20,000 mode letters),
//   (e) a paste of 10 MB on one line into a command line,
//   (f) a flood of lines of 64 KiB into one tab (VOMEL_BENCH_FLOOD64 lines,
//       700 by default, past the tab's 32 MiB; 100,000 for the full case),
// and for (d) to (f) the peak resident size of the process meanwhile.
// Prints the figures in milliseconds and megabytes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "irc/IrcSocket.h"
#include "platform/Socket.h"
#include "support/net/FoxLoop.h"
#include "support/net/StallProbe.h"
#include "support/net/UnansweredListener.h"
#include "support/tabs/TabSession.h"
#include "tabs/CommandLine.h"

namespace {

long long nowMs() {
  return vomelnet::monotonicMs();
}

// Runs the loop the way the program's does, until cond holds or timeoutMs pass.
bool run(FXApp* app, const std::function<bool()>& cond, int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  while (!cond()) {
    if (nowMs() > deadline) return false;
    if (!app->runOneEvent(false)) {
      app->repaint();
      app->flush();
      usleep(100);
    }
  }
  return true;
}

class Sink : public FXObject {
  FXDECLARE(Sink)
public:
  Sink() {}
  long onEvent(FXObject*, FXSelector, void* ptr) {
    const IrcEvent* ev = static_cast<const IrcEvent*>(ptr);
    if (ev && ev->eventType == IRC_ERROR) failed = true;
    return 1;
  }
  bool failed = false;
};

FXDEFMAP(Sink) SinkMap[] = {FXMAPFUNC(SEL_COMMAND, IrcSocket::ID_SERVER, Sink::onEvent)};
FXIMPLEMENT(Sink, FXObject, SinkMap, ARRAYNUMBER(SinkMap))

long long pendingConnect(FXApp* app) {
  vomeltest::UnansweredListener silent;
  if (!silent.ready()) return -1;
  Sink sink;
  IrcSocket sock(app, &sink, 0, "UTF-8", "");
  sock.setServerName("127.0.0.1");
  sock.setServerPort(silent.port());
  sock.setConnectTimeout(2000);
  vomeltest::StallProbe probe(app);
  probe.start();
  sock.connectServer();
  bool ok = run(
      app, [&] { return sink.failed; }, 10000);
  probe.stop();
  return ok ? probe.longestGapMs() : -1;
}

long long slowReader(FXApp* app) {
  TabSession s;
  s.addTab("#bench", IrcTabItem::CHANNEL);
  s.window->showAndSettle();
  s.peer.setSmallReceiveBuffer(64 * 1024);
  const size_t total = 5 * 1000 * 1000;
  const std::string text(90, 'x');
  size_t queued = 0;
  size_t consumed = 0;
  vomeltest::StallProbe probe(app);
  probe.start();
  const long long start = nowMs();
  bool ok = run(
      app,
      [&] {
        // A user pasting: 200 lines at a time while little waits.
        for (int n = 0; n < 200 && queued < total && s.socket->getWaitingBytes() < 256 * 1024;
             n++) {
          if (!s.socket->sendMsg("#bench", text.c_str())) return true;
          queued += text.size() + 18;  // "PRIVMSG #bench :" and CR LF
        }
        // The server reads at 1 MB/s.
        if ((long long)(consumed + s.peer.received().size()) < (nowMs() - start) * 1000)
          s.peer.readAvailable(0);
        if (s.peer.received().size() > (1 << 20)) {
          consumed += s.peer.received().size();
          s.peer.clearReceived();
        }
        // Until the server has read all of it.
        return queued >= total && consumed + s.peer.received().size() >= queued;
      },
      60000);
  probe.stop();
  return ok && s.socket->getConnected() ? probe.longestGapMs() : -1;
}

long long flood(FXApp* app) {
  TabSession s;
  s.addTab("#flood", IrcTabItem::CHANNEL);
  s.window->showAndSettle();
  std::string lines;
  for (int i = 0; i < 100000; i++)
    lines +=
        ":alice!a@h PRIVMSG #flood :flood line " + std::to_string(i) + " of some chat text\r\n";
  lines += "PING :flood-done\r\n";
  vomeltest::StallProbe probe(app);
  probe.start();
  std::thread sender([&] { s.peer.send(lines); });
  bool ok = run(
      app,
      [&] {
        s.peer.readAvailable(0);
        return s.peer.received().find("PONG :flood-done") != std::string::npos;
      },
      120000);
  probe.stop();
  sender.join();
  return ok ? probe.longestGapMs() : -1;
}

// The peak resident size since the last reset, in MB (VmHWM).
long peakMb() {
  std::ifstream in("/proc/self/status");
  std::string word;
  while (in >> word) {
    if (word == "VmHWM:") {
      long kb = 0;
      in >> kb;
      return kb / 1024;
    }
  }
  return -1;
}

void resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
}

struct Figures {
  long long stallMs = -1;
  long peak = -1;
};

Figures modeLine(FXApp* app) {
  TabSession s;
  s.addTab("#modes", IrcTabItem::CHANNEL);
  s.window->showAndSettle();
  std::string args;
  while (args.size() < 40000) args += "arg" + std::to_string(args.size()) + " ";
  const std::string line = ":op!u@h MODE #modes +" + std::string(20000, 'n') + " " + args;
  Figures f;
  resetPeak();
  vomeltest::StallProbe probe(app);
  probe.start();
  s.serverSays(line);
  vomeltest::pumpFor(app, 100);
  probe.stop();
  f.stallMs = probe.longestGapMs();
  f.peak = peakMb();
  return f;
}

Figures paste(FXApp* app) {
  TabSession s;
  IrcTabItem* tab = s.addTab("#paste", IrcTabItem::CHANNEL);
  s.window->showAndSettle();
  s.sent();
  std::string text;
  while (text.size() < 10000000) text += "word" + std::to_string(text.size() % 1000) + " ";
  const size_t pieces = (text.size() + 399) / 400;
  Figures f;
  resetPeak();
  vomeltest::StallProbe probe(app);
  probe.start();
  // What the field is handed when the clipboard is pasted into it.
  tab->commandline->handle(tab->commandline, FXSEL(SEL_COMMAND, FXTextField::ID_INSERT_STRING),
                           (void*)text.c_str());
  size_t lines = 0;
  std::string rest;
  bool ok = run(
      app,
      [&] {
        s.peer.readAvailable(0);
        rest += s.peer.received();
        s.peer.clearReceived();
        size_t start = 0;
        for (size_t end; (end = rest.find("\r\n", start)) != std::string::npos; start = end + 2)
          lines++;
        rest.erase(0, start);
        return lines >= pieces;
      },
      120000);
  probe.stop();
  f.stallMs = ok ? probe.longestGapMs() : -1;
  f.peak = peakMb();
  return f;
}

Figures flood64(FXApp* app) {
  const char* env = std::getenv("VOMEL_BENCH_FLOOD64");
  const int count = env ? std::atoi(env) : 700;
  TabSession s;
  s.addTab("#big", IrcTabItem::CHANNEL);
  s.window->showAndSettle();
  std::string body;
  while (body.size() < 65400) body += "fuzz" + std::to_string(body.size() % 89) + " ";
  body.resize(65400);
  Figures f;
  resetPeak();
  vomeltest::StallProbe probe(app);
  probe.start();
  std::thread sender([&] {
    std::string chunk;
    for (int i = 0; i < count; i++) {
      chunk += ":alice!a@h PRIVMSG #big :" + std::to_string(i) + " " + body + "\r\n";
      if (chunk.size() > (1u << 20)) {
        s.peer.send(chunk);
        chunk.clear();
      }
    }
    chunk += "PING :flood64-done\r\n";
    s.peer.send(chunk);
  });
  bool ok = run(
      app,
      [&] {
        // The stand-in main window keeps every event: not the program's memory.
        s.window->events.clear();
        s.peer.readAvailable(0);
        return s.peer.received().find("PONG :flood64-done") != std::string::npos;
      },
      3600000);
  probe.stop();
  sender.join();
  f.stallMs = ok ? probe.longestGapMs() : -1;
  f.peak = peakMb();
  return f;
}

}  // namespace

int main(int, char**) {
  FXApp* app = tabTestAppWithIcons();
  long long a = pendingConnect(app);
  long long b = slowReader(app);
  long long c = flood(app);
  std::printf("longest stall, pending connect:            %lld ms (target < 50)\n", a);
  std::printf("longest stall, 5 MB to a 1 MB/s reader:    %lld ms (target < 50)\n", b);
  std::printf("longest stall, 100,000-line flood received: %lld ms (target < 250)\n", c);
  std::fflush(stdout);
  Figures d = modeLine(app);
  std::printf(
      "60 KB MODE line:        longest stall %lld ms (target < 250), peak resident %ld MB\n",
      d.stallMs, d.peak);
  std::fflush(stdout);
  Figures e = paste(app);
  std::printf(
      "10 MB one-line paste:   longest stall %lld ms (target < 1000), peak resident %ld MB\n",
      e.stallMs, e.peak);
  std::fflush(stdout);
  Figures g = flood64(app);
  std::printf(
      "64 KiB-line flood:      longest stall %lld ms (target < 250), peak resident %ld MB\n",
      g.stallMs, g.peak);
  return a < 0 || b < 0 || c < 0 || d.stallMs < 0 || e.stallMs < 0 || g.stallMs < 0 ? 1 : 0;
}
