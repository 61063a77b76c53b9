#include "support/irc/TestSocket.h"

#include "support/net/FoxLoop.h"

namespace vomeltest {

void TestSocket::feed(const std::string& bytes) {
  receiveBytes(bytes.data(), (FXint)bytes.size());
}

ConnectedSocket::ConnectedSocket() : socket(headlessApp(), &recorder) {}

ConnectedSocket::~ConnectedSocket() {
  if (socket.getConnected()) socket.disconnect();
}

bool ConnectedSocket::open(const char* nick) {
  socket.setServerName("127.0.0.1");
  socket.setServerPort(peer.port());
  socket.setNickName(nick);
  if (socket.connectServer() != 1 || !peer.acceptClient()) return false;
  if (!waitFor("USER ")) return false;
  recorder.clear();
  return true;
}

void ConnectedSocket::pump() {
  headlessApp()->runWhileEvents();
}

bool ConnectedSocket::waitFor(const std::string& text, int timeoutMs) {
  return peer.waitFor(text, timeoutMs, [this] { pump(); });
}

std::string ConnectedSocket::sentUpToMark() {
  socket.sendLine("MARK");
  if (!waitFor("MARK\r\n")) return "(no mark)";
  std::string all = peer.received();
  peer.clearReceived();
  return all.substr(0, all.size() - 6);
}

NgircdClient::NgircdClient(const NgircdServer& server, const char* nick)
    : socket(headlessApp(), &recorder) {
  socket.setServerName("127.0.0.1");
  socket.setServerPort(server.port());
  socket.setNickName(nick);
  socket.setUserName(nick);
  socket.setRealName(FXString(nick) + " real");
}

NgircdClient::~NgircdClient() {
  if (socket.getConnected()) socket.disconnect();
}

bool NgircdClient::has(int type, const std::string& p1, const std::string& p2) const {
  for (const RecordedEvent& e : recorder.events)
    if (e.type == type && e.p1 == p1 && (p2.empty() || e.p2 == p2)) return true;
  return false;
}

bool NgircdClient::hasPrefix(int type, const std::string& start) const {
  for (const RecordedEvent& e : recorder.events)
    if (e.type == type && e.p1.compare(0, start.size(), start) == 0) return true;
  return false;
}

}  // namespace vomeltest
