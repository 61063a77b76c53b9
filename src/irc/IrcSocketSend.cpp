#include "irc/IrcSocket.h"

#include <string>

#include "platform/Gettext.h"

namespace {

// Most bytes that may wait for the socket; a server that lets more pile up is
// taken as gone.
const size_t MAX_WAITING = 1024 * 1024;

const char* const CREDIT_TEXT = "(a FOX toolkit IRC client)";

}  // namespace

// One call, one protocol line: CR and LF inside the line become blanks, NUL bytes are dropped.
// The line joins the queue of waiting bytes whole and the socket takes what it can at once;
// the rest is written when the socket is writable. TRUE when the line was accepted.
FXbool IrcSocket::sendLine(const FXString& line) {
  if (!connected || sendFailed) return FALSE;
  sendQueue.reserve(sendQueue.size() + line.length() + 2);
  const FXchar* s = line.text();
  for (FXint i = 0; i < line.length(); i++) {
    FXchar c = s[i];
    if (c == '\0') continue;
    if (c == '\r' || c == '\n') c = ' ';
    sendQueue.push_back(c);
  }
  sendQueue.append("\r\n");
  // While bytes wait the socket is full: the watch writes them in turn.
  if (linkState == LINK_OPEN && !writeWatched && !writeQueue()) {
    sendFailure();
    return FALSE;
  }
  if (sendQueue.size() - sendHead > MAX_WAITING) {
    sendFailure();
    return FALSE;
  }
  return TRUE;
}

// Writes waiting bytes until the socket takes no more; the writability watch
// and the bound of no progress exist only while bytes are left.
FXbool IrcSocket::writeQueue() {
  while (sendHead < sendQueue.size()) {
    long n =
        vomelnet::sendSome(socketHandle, sendQueue.data() + sendHead, sendQueue.size() - sendHead);
    if (n == vomelnet::SEND_AGAIN) break;
    if (n < 0) return FALSE;
    sendHead += (size_t)n;
    lastProgressMs = vomelnet::monotonicMs();
  }
  if (sendHead == sendQueue.size()) {
    sendQueue.clear();
    sendHead = 0;
    if (writeWatched && application) {
      application->removeInput(socketHandle, INPUT_WRITE);
      application->removeTimeout(this, ID_SENDTIMEOUT);
    }
    writeWatched = FALSE;
    return TRUE;
  }
  if (sendHead > 65536 && sendHead > sendQueue.size() / 2) {
    sendQueue.erase(0, sendHead);
    sendHead = 0;
  }
  if (!writeWatched && application) {
    application->addInput(socketHandle, INPUT_WRITE, this, ID_WRITE);
    writeWatched = TRUE;
    lastProgressMs = vomelnet::monotonicMs();
    if (linkState == LINK_OPEN)
      application->addTimeout(this, ID_SENDTIMEOUT, (FXuint)FXMAX(sendTimeoutMs, 0));
  }
  return TRUE;
}

void IrcSocket::sendFailure() {
  sendFailed = TRUE;
  sendEvent(IRC_ERROR, _("Unable send data"));
  vomelnet::cleanup();
  // A disconnect that is already closing goes on by itself.
  if (!closingDown && connected) closeDown();
}

long IrcSocket::onIOWrite(FXObject*, FXSelector, void*) {
  if (linkState == LINK_OPEN) {
    if (!writeQueue()) sendFailure();
  } else if (linkState == LINK_CLOSING) {
    // The connection is over for its receivers: a failure ends it quietly.
    if (!writeQueue() || getWaitingBytes() == 0) dropLink();
  }
  return 1;
}

long IrcSocket::onSendTimeout(FXObject*, FXSelector, void*) {
  if (linkState != LINK_OPEN || getWaitingBytes() == 0) return 1;
  FXlong idle = vomelnet::monotonicMs() - lastProgressMs;
  if (idle >= sendTimeoutMs) {
    sendFailure();
  } else if (application) {
    application->addTimeout(this, ID_SENDTIMEOUT, (FXuint)(sendTimeoutMs - idle));
  }
  return 1;
}

long IrcSocket::onCloseTimeout(FXObject*, FXSelector, void*) {
  if (linkState == LINK_CLOSING) dropLink();
  return 1;
}

FXbool IrcSocket::sendAdmin(const FXString& text) {
  return sendLine("ADMIN " + text);
}

FXbool IrcSocket::sendAway(const FXString& text) {
  return sendLine("AWAY :" + text);
}

// +b without a mask asks for the list of bans and sets none.
FXbool IrcSocket::sendBanlist(const FXString& channel) {
  return sendLine("MODE " + channel + " +b");
}

// The \001 bytes at both ends mark the text as a CTCP request inside an ordinary message.
FXbool IrcSocket::sendCtcp(const FXString& to, const FXString& text) {
  return sendLine("PRIVMSG " + to + " :\001" + text + "\001");
}

// CTCP replies travel as NOTICE, which clients must not answer automatically, so two clients
// cannot keep replying to each other.
FXbool IrcSocket::sendCtcpNotice(const FXString& to, const FXString& text) {
  return sendLine("NOTICE " + to + " :\001" + text + "\001");
}

FXbool IrcSocket::sendMode(const FXString& params) {
  return sendLine("MODE " + params);
}

FXbool IrcSocket::sendInvite(const FXString& nick, const FXString& channel) {
  return sendLine("INVITE " + nick + " " + channel);
}

FXbool IrcSocket::sendJoin(const FXString& channels) {
  return sendLine("JOIN " + channels);
}

FXbool IrcSocket::sendKick(const FXString& channel, const FXString& nick, const FXString& reason) {
  return sendLine("KICK " + channel + " " + nick + " :" + reason);
}

FXbool IrcSocket::sendKill(const FXString& nick, const FXString& reason) {
  return sendLine("KILL " + nick + " :" + reason);
}

FXbool IrcSocket::sendList(const FXString& params) {
  return sendLine("LIST " + params);
}

FXbool IrcSocket::sendMe(const FXString& to, const FXString& text) {
  return sendLine("PRIVMSG " + to + " :\001ACTION " + text + "\001");
}

FXbool IrcSocket::sendMsg(const FXString& to, const FXString& text) {
  return sendLine("PRIVMSG " + to + " :" + text);
}

FXbool IrcSocket::sendNames(const FXString& channel) {
  return sendLine("NAMES " + channel);
}

FXbool IrcSocket::sendNick(const FXString& nick) {
  return sendLine("NICK " + nick);
}

FXbool IrcSocket::sendNotice(const FXString& to, const FXString& text) {
  return sendLine("NOTICE " + to + " :" + text);
}

FXbool IrcSocket::sendOper(const FXString& login, const FXString& password) {
  return sendLine("OPER " + login + " " + password);
}

FXbool IrcSocket::sendPart(const FXString& channel) {
  return sendLine("PART " + channel);
}

FXbool IrcSocket::sendPart(const FXString& channel, const FXString& reason) {
  return sendLine("PART " + channel + " :" + reason);
}

FXbool IrcSocket::sendQuote(const FXString& line) {
  return sendLine(line);
}

FXbool IrcSocket::sendTopic(const FXString& channel, const FXString& topic) {
  // Without " :" the server is asked for the current topic. "TOPIC #c :" would clear it instead,
  // so an empty string never erases a topic here.
  if (topic.empty()) return sendLine("TOPIC " + channel);
  return sendLine("TOPIC " + channel + " :" + topic);
}

FXbool IrcSocket::sendTopic(const FXString& channel) {
  return sendLine("TOPIC " + channel);
}

FXbool IrcSocket::sendWallops(const FXString& text) {
  return sendLine("WALLOPS :" + text);
}

FXbool IrcSocket::sendVersion(const FXString& nick) {
  return sendLine("NOTICE " + nick + " :\001" +
                  FXStringFormat("VERSION vomel %s %s", VOMEL_VERSION, CREDIT_TEXT) + "\001");
}

FXbool IrcSocket::sendWho(const FXString& mask) {
  return sendLine("WHO " + mask);
}

FXbool IrcSocket::sendWhoIs(const FXString& nick) {
  return sendLine("WHOIS " + nick);
}

FXbool IrcSocket::sendWhoWas(const FXString& nick) {
  return sendLine("WHOWAS " + nick);
}
