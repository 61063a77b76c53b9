#ifndef VOMEL_TESTNET_EVENTRECORDER_H
#define VOMEL_TESTNET_EVENTRECORDER_H

#include <fx.h>
#include <functional>
#include <string>
#include <vector>
#include "irc/IrcEvent.h"

namespace vomeltest {

// A copy of one received IrcEvent.
struct RecordedEvent {
  int type;
  IrcSocket* socket;
  FXObject* sender;
  std::string p1, p2, p3, p4;
};

// An event target for a connection: records every (SEL_COMMAND, ID_SERVER) it
// receives and calls an optional hook during the dispatch.
class EventRecorder : public FXObject {
  FXDECLARE(EventRecorder)
public:
  EventRecorder() {}
  long onServer(FXObject* sender, FXSelector, void* data);

  std::vector<RecordedEvent> events;
  std::function<void(const IrcEvent&)> hook;

  // Events of one type, and how many there are.
  std::vector<RecordedEvent> ofType(int type) const;
  size_t count(int type) const;
  bool has(int type) const { return count(type) > 0; }
  // Index of the first event of the type whose param1 contains text, -1 when none.
  int find(int type, const std::string& text = "") const;
  void clear() { events.clear(); }
  // One line per event: "type|p1|p2|p3|p4".
  std::string dump() const;
};

}  // namespace vomeltest

#endif
