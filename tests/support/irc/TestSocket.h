#ifndef VOMEL_TESTIRC_TESTSOCKET_H
#define VOMEL_TESTIRC_TESTSOCKET_H

#include <fx.h>

#include <string>

#include "irc/IrcSocket.h"
#include "support/net/EventRecorder.h"
#include "support/net/NgircdServer.h"
#include "support/net/ScriptedPeer.h"

namespace vomeltest {

// A connection whose protected parts the tests may reach.
class TestSocket : public IrcSocket {
public:
  TestSocket(FXApp* app, FXObject* target, const FXString& encoding = "CP1252",
             const FXString& channels = "")
      : IrcSocket(app, target, 0, encoding, channels) {}
  using IrcSocket::ctcpClock;
  using IrcSocket::encoding;
  using IrcSocket::socketHandle;
  FXApp* getApp() const { return application; }
  using IrcSocket::nicks;
  using IrcSocket::receiveRest;
  using IrcSocket::silentRequests;
  using IrcSocket::startChannels;
  using IrcSocket::targets;

  // Server bytes as if read from the network.
  void feed(const std::string& bytes);
  void numeric(FXint number, const FXString& params) { handleNumeric(number, params); }
};

// A connection registered with a scripted peer on 127.0.0.1, its events recorded.
struct ConnectedSocket {
  ScriptedPeer peer;
  EventRecorder recorder;
  TestSocket socket;

  ConnectedSocket();
  ~ConnectedSocket();
  // Connects as nick and reads the registration; the recorder starts empty.
  bool open(const char* nick = "me");
  void pump();
  // Runs the event loop until the peer received text.
  bool waitFor(const std::string& text, int timeoutMs = 3000);
  // Everything the client sent until a marker line sent after it came through.
  std::string sentUpToMark();
};

// A connection of ours to an ngircd (nick and user name nick, real name
// "<nick> real"), its events recorded; connectServer() is left to the test.
struct NgircdClient {
  EventRecorder recorder;
  TestSocket socket;

  NgircdClient(const NgircdServer& server, const char* nick);
  ~NgircdClient();
  // An event of that type whose p1, and p2 when given, are exactly these.
  bool has(int type, const std::string& p1, const std::string& p2 = "") const;
  // An event of that type whose p1 starts with start.
  bool hasPrefix(int type, const std::string& start) const;
  std::string dump() const { return recorder.dump(); }
};

}  // namespace vomeltest

#endif
