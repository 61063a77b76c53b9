#ifndef VOMEL_TESTS_USERSRECORDER_H
#define VOMEL_TESTS_USERSRECORDER_H

#include <fx.h>

#include <string>
#include <vector>

#include "irc/IrcSocket.h"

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

#endif
