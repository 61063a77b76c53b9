#ifndef VOMEL_TESTIRC_TESTSOCKET_H
#define VOMEL_TESTIRC_TESTSOCKET_H

#include <fx.h>

#include <string>

#include "irc/IrcSocket.h"
#include "support/net/EventRecorder.h"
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

}  // namespace vomeltest

#endif
