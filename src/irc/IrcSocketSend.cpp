#include "irc/IrcSocket.h"

#include <string>

#include "platform/Gettext.h"

namespace {

// How long one line may wait for the socket to take it.
const int SEND_TIMEOUT_MS = 10000;

const char* const CREDIT_TEXT = "(a FOX toolkit IRC client)";

}  // namespace

// One call, one protocol line: CR and LF inside the line become blanks, NUL bytes are dropped.
FXbool IrcSocket::sendLine(const FXString& line) {
  if (!connected || sendFailed) return FALSE;
  std::string bytes;
  bytes.reserve(line.length() + 2);
  const FXchar* s = line.text();
  for (FXint i = 0; i < line.length(); i++) {
    FXchar c = s[i];
    if (c == '\0') continue;
    if (c == '\r' || c == '\n') c = ' ';
    bytes.push_back(c);
  }
  bytes.append("\r\n");
  if (vomelnet::sendAll(socketHandle, bytes.data(), bytes.size(), SEND_TIMEOUT_MS)) return TRUE;

  sendFailed = TRUE;
  sendEvent(IRC_ERROR, _("Unable send data"));
  vomelnet::cleanup();
  // A disconnect that is already closing goes on by itself.
  if (!closingDown && connected) closeDown();
  return FALSE;
}

FXbool IrcSocket::sendAdmin(const FXString& text) {
  return sendLine("ADMIN " + text);
}

FXbool IrcSocket::sendAway(const FXString& text) {
  return sendLine("AWAY :" + text);
}

FXbool IrcSocket::sendBanlist(const FXString& channel) {
  return sendLine("MODE " + channel + " +b");
}

FXbool IrcSocket::sendCtcp(const FXString& to, const FXString& text) {
  return sendLine("PRIVMSG " + to + " :\001" + text + "\001");
}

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
