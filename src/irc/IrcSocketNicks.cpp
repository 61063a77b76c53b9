#include "irc/IrcSocket.h"

void IrcSocket::addNick(const FXString&, const FXString&, const FXString&, const FXString&,
                        const FXbool&) {}

void IrcSocket::addNick(const FXString&, const FXString&, const FXString&, const FXString&) {}

void IrcSocket::removeNick(const FXString&) {}

NickInfo IrcSocket::getNickInfo(const FXString&) { return NickInfo(); }

FXString IrcSocket::getNicksMatchingMask(const FXString&) { return FXString(); }

void IrcSocket::addSilentRequest(const FXString&) {}

void IrcSocket::removeSilentRequest(const FXString&) {}

FXbool IrcSocket::isUserIgnored(const FXString&, const FXString&) { return FALSE; }
