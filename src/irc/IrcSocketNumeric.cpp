#include "irc/IrcSocket.h"

void IrcSocket::handleNumeric(const FXint&, const FXString&) {}
