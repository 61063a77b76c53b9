#ifndef VOMEL_TESTS_USERSRECORDER_H
#define VOMEL_TESTS_USERSRECORDER_H

#include <fx.h>

#include <string>
#include <vector>

#include "irc/IrcSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"

// A connection target that records every event it is sent.
struct RecordedEvent {
  int type;
  std::string p1, p2, p3, p4;
};

class EventRecorder : public FXObject {
public:
  std::vector<RecordedEvent> events;

  long handle(FXObject*, FXSelector sel, void* ptr) override {
    if (FXSELTYPE(sel) == SEL_COMMAND && FXSELID(sel) == IrcSocket::ID_SERVER && ptr) {
      const IrcEvent* ev = static_cast<const IrcEvent*>(ptr);
      events.push_back({ev->eventType, ev->param1.text(), ev->param2.text(), ev->param3.text(),
                        ev->param4.text()});
    }
    return 1;
  }

  int count(int type) const {
    int n = 0;
    for (const RecordedEvent& e : events) n += e.type == type;
    return n;
  }
};

// Access to the connection's protected parts for tests.
class TestSocket : public IrcSocket {
public:
  TestSocket(FXApp* app, FXObject* target) : IrcSocket(app, target, 0, "ISO-8859-1", "") {}
  FXArray<NickInfo>& table() { return nicks; }
  FXArray<FXString>& silent() { return silentRequests; }
  FXString startChannelsText() const { return startChannels; }
  void numeric(FXint number, const FXString& params) { handleNumeric(number, params); }
};

// A connection registered with a scripted peer on 127.0.0.1.
struct ConnectedSocket {
  vomeltest::ScriptedPeer peer;
  EventRecorder recorder;
  // Declared last, so the socket is destroyed before the recorder it points to and the peer it
  // talks to.
  TestSocket socket{vomeltest::headlessApp(), &recorder};

  bool open(const char* nick = "me") {
    socket.setServerName("127.0.0.1");
    socket.setServerPort(peer.port());
    socket.setNickName(nick);
    if (socket.connectServer() != 1 || !peer.acceptClient()) return false;
    if (!waitFor("USER ")) return false;
    recorder.events.clear();
    return true;
  }
  void pump() { vomeltest::headlessApp()->runWhileEvents(); }
  bool waitFor(const std::string& text, int ms = 3000) {
    return peer.waitFor(text, ms, [this] { pump(); });
  }
  // Everything the client sent once a marker line has come through.
  std::string sentUpToMark() {
    // The marker goes out after everything sent earlier on the same connection, so its arrival
    // proves the earlier lines are in too. The final substr cuts the 6 bytes of "MARK\r\n", and
    // clearing makes the next call start afresh.
    socket.sendLine("MARK");
    if (!waitFor("MARK\r\n")) return "(no mark)";
    std::string all = peer.received();
    peer.clearReceived();
    return all.substr(0, all.size() - 6);
  }
  ~ConnectedSocket() {
    if (socket.getConnected()) socket.disconnect();
  }
};

#endif
