// How long the event loop is held up by the network: a stall probe (a timer
// every 10 ms) records the longest gap between its runs during
//   (a) a connect that gets no answer,
//   (b) 5 MB of lines sent to a server that reads 1 MB/s,
//   (c) a flood of 100,000 lines received into a channel tab.
// Prints the three figures in milliseconds.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "irc/IrcSocket.h"
#include "platform/Socket.h"
#include "support/net/StallProbe.h"
#include "support/net/UnansweredListener.h"
#include "support/tabs/TabSession.h"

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

}  // namespace

int main(int, char**) {
  FXApp* app = tabTestAppWithIcons();
  long long a = pendingConnect(app);
  long long b = slowReader(app);
  long long c = flood(app);
  std::printf("longest stall, pending connect:            %lld ms (target < 50)\n", a);
  std::printf("longest stall, 5 MB to a 1 MB/s reader:    %lld ms (target < 50)\n", b);
  std::printf("longest stall, 100,000-line flood received: %lld ms (target < 250)\n", c);
  return a < 0 || b < 0 || c < 0 ? 1 : 0;
}
