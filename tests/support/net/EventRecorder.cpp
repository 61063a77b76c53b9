#include "support/net/EventRecorder.h"

namespace vomeltest {

// ID_SERVER of IrcSocket; the library does not link the connection itself.
static const FXSelector SERVER_ID = 1;

FXDEFMAP(EventRecorder) EventRecorderMap[] = {
    FXMAPFUNC(SEL_COMMAND, SERVER_ID, EventRecorder::onServer),
};

FXIMPLEMENT(EventRecorder, FXObject, EventRecorderMap, ARRAYNUMBER(EventRecorderMap))

long EventRecorder::onServer(FXObject* sender, FXSelector, void* data) {
  const IrcEvent* ev = static_cast<const IrcEvent*>(data);
  // A message without data counts as handled but leaves no record.
  if (!ev) return 1;
  RecordedEvent r;
  r.type = ev->eventType;
  r.socket = ev->socket;
  r.sender = sender;
  r.p1.assign(ev->param1.text(), ev->param1.length());
  r.p2.assign(ev->param2.text(), ev->param2.length());
  r.p3.assign(ev->param3.text(), ev->param3.length());
  r.p4.assign(ev->param4.text(), ev->param4.length());
  // Stored before the hook runs, so a hook that looks at events already finds this one.
  events.push_back(r);
  if (hook) hook(*ev);
  return 1;
}

std::vector<RecordedEvent> EventRecorder::ofType(int type) const {
  std::vector<RecordedEvent> out;
  for (const RecordedEvent& e : events)
    if (e.type == type) out.push_back(e);
  return out;
}

size_t EventRecorder::count(int type) const {
  return ofType(type).size();
}

// An empty text matches the first event of the type, since find("") succeeds at position 0.
int EventRecorder::find(int type, const std::string& text) const {
  for (size_t i = 0; i < events.size(); i++)
    if (events[i].type == type && events[i].p1.find(text) != std::string::npos) return (int)i;
  return -1;
}

std::string EventRecorder::dump() const {
  std::string out;
  for (const RecordedEvent& e : events)
    out += std::to_string(e.type) + "|" + e.p1 + "|" + e.p2 + "|" + e.p3 + "|" + e.p4 + "\n";
  return out;
}

}  // namespace vomeltest
