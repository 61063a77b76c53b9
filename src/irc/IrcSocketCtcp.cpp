#include "irc/IrcSocket.h"

void IrcSocket::handleCtcp(const FXString&, const FXString&) {}
