#ifndef VOMEL_TESTS_CORETESTSOCKET_H
#define VOMEL_TESTS_CORETESTSOCKET_H

#include <string>
#include "irc/IrcSocket.h"
#include "support/net/EventRecorder.h"

// A connection whose inner state the tests may look at.
class CoreTestSocket : public IrcSocket {
public:
  CoreTestSocket(FXApp* app, FXObject* tgt, const FXString& enc = "CP1252",
                 const FXString& channels = "")
      : IrcSocket(app, tgt, 0, enc, channels) {}
  using IrcSocket::encoding;
  using IrcSocket::nicks;
  using IrcSocket::receiveRest;
  using IrcSocket::startChannels;
  using IrcSocket::targets;

  void feed(const std::string& bytes) { receiveBytes(bytes.data(), (FXint)bytes.size()); }
};

#endif
