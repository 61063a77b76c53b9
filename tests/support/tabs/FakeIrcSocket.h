#ifndef VOMEL_TESTS_FAKEIRCSOCKET_H
#define VOMEL_TESTS_FAKEIRCSOCKET_H

// Test side of the link-time stand-in for IrcSocket (FakeIrcSocket.cpp):
// programs that link vomel_tabtest instead of vomel_irc get a connection
// that opens no socket and records the lines it is asked to send.
//
// connectServer() only marks the connection connected; disconnect() records
// the QUIT line, raises IRC_DISCONNECT and marks it idle. sendLine records
// (without CR LF) and returns TRUE only while connected, as the real one
// sends only then. sendEvent delivers to the targets like the real one.

#include <string>
#include <vector>

#include "irc/IrcSocket.h"

namespace fakeirc {

// Lines sent while connected, oldest first.
std::vector<std::string>& sentLines(IrcSocket* socket);
// The last line sent, "" when none.
std::string lastLine(IrcSocket* socket);
void clearSent(IrcSocket* socket);

// Silent requests registered with addSilentRequest, in order.
std::vector<std::string> silentRequests(IrcSocket* socket);

// A connection with the given server name and nick; connected when asked.
IrcSocket* makeSocket(FXApp* app, FXObject* mainWindow, const FXString& serverName,
                      const FXString& nick, bool connected);

}  // namespace fakeirc

#endif
