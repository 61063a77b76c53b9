// Link-time stand-in for the connection class: every member function of
// irc/IrcSocket.h, without a socket. See FakeIrcSocket.h.
#include "support/tabs/FakeIrcSocket.h"

#include <map>

namespace {

// The sent lines live outside the class, keyed by socket address. The function-local static is
// built on first use, so it does not depend on the order in which global objects are initialised.
std::map<IrcSocket*, std::vector<std::string>>& sentStore() {
  static std::map<IrcSocket*, std::vector<std::string>> store;
  return store;
}

// Glob match where '*' is any run and '?' any one character.
bool globMatch(const char* p, const char* s) {
  // An exhausted pattern matches only exhausted text, so the whole string has to match, not just
  // its beginning.
  if (*p == '\0') return *s == '\0';
  // A star first tries to match nothing, then takes one character and tries again. For "*b" on
  // "ab", b against a fails, the star takes a, then b matches b and both strings end.
  if (*p == '*') return globMatch(p + 1, s) || (*s && globMatch(p, s + 1));
  if (*s && (*p == '?' || *p == *s)) return globMatch(p + 1, s + 1);
  return false;
}

}  // namespace

namespace fakeirc {

// Looking up an unknown socket creates an empty list. The reference stays valid while other
// sockets come and go, but not after this socket is destroyed.
std::vector<std::string>& sentLines(IrcSocket* socket) {
  return sentStore()[socket];
}

std::string lastLine(IrcSocket* socket) {
  std::vector<std::string>& v = sentStore()[socket];
  // Returns "" when nothing was sent, as back() on an empty vector is undefined.
  return v.empty() ? std::string() : v.back();
}

void clearSent(IrcSocket* socket) {
  sentStore()[socket].clear();
}

// The caller owns the returned socket. With connected false, sendLine refuses every line and
// nothing is recorded until connectServer is called.
IrcSocket* makeSocket(FXApp* app, FXObject* mainWindow, const FXString& serverName,
                      const FXString& nick, bool connected) {
  IrcSocket* s = new IrcSocket(app, mainWindow, IrcSocket::ID_SERVER, "UTF-8", "");
  s->setServerName(serverName);
  s->setNickName(nick);
  if (connected) s->connectServer();
  return s;
}

}  // namespace fakeirc

// Reads the protected list of silent requests.
struct FakeIrcSocketAccess : public IrcSocket {
  static const FXArray<FXString>& silent(IrcSocket* s) {
    // A protected member may be named through the derived class, and the resulting member pointer
    // applies to a plain IrcSocket. The object itself therefore needs no cast to this struct.
    return s->*(&FakeIrcSocketAccess::silentRequests);
  }
};

// Returns copies, so later changes to the socket's list do not show in the result.
std::vector<std::string> fakeirc::silentRequests(IrcSocket* socket) {
  std::vector<std::string> out;
  const FXArray<FXString>& a = FakeIrcSocketAccess::silent(socket);
  for (FXint i = 0; i < a.no(); i++) out.push_back(a[i].text());
  return out;
}

FXDEFMAP(IrcSocket) IrcSocketMap[] = {
    FXMAPFUNC(SEL_IO_READ, IrcSocket::ID_READ, IrcSocket::onIORead),
};

FXIMPLEMENT(IrcSocket, FXObject, IrcSocketMap, ARRAYNUMBER(IrcSocketMap))

IrcSocket::IrcSocket()
    : application(NULL),
      message(0),
      connected(FALSE),
      serverPort(6667),
      socketHandle(vomelnet::NO_SOCKET),
      socketEvent(vomelnet::NO_SOCKET),
      receiveDiscarding(FALSE),
      closingDown(FALSE) {}

IrcSocket::IrcSocket(FXApp* app, FXObject* tgt, FXSelector sel, const FXString& enc,
                     const FXString& channels)
    : application(app),
      message(sel),
      connected(FALSE),
      serverPort(6667),
      serverName("localhost"),
      nickName("xxx"),
      realName("xxx"),
      userName("xxx"),
      encoding(enc),
      startChannels(channels),
      socketHandle(vomelnet::NO_SOCKET),
      socketEvent(vomelnet::NO_SOCKET),
      receiveDiscarding(FALSE),
      closingDown(FALSE) {
  fillCommands();
  targets.append(tgt);
}

IrcSocket::~IrcSocket() {
  // Without this, a later socket allocated at the same address would start with the old lines.
  sentStore().erase(this);
}

long IrcSocket::onIORead(FXObject*, FXSelector, void*) {
  return 1;
}

// Only sets the flag that sendLine and disconnect test. No event goes to the targets, so a test
// that needs one sends it with sendEvent.
FXint IrcSocket::connectServer() {
  connected = TRUE;
  return 1;
}

void IrcSocket::disconnect() {
  disconnect(FXString::null);
}

void IrcSocket::disconnect(const FXString& reason) {
  // A second disconnect does nothing: no second QUIT and no second IRC_DISCONNECT event.
  if (!connected) return;
  // QUIT has to go out before closeDown, since sendLine refuses lines once connected is FALSE. The
  // reason "bye" gives "QUIT :bye".
  sendLine(reason.empty() ? FXString("QUIT") : "QUIT :" + reason);
  closeDown();
}

void IrcSocket::closeDown() {
  // The event is sent first, so targets handling it still find the socket connected and its start
  // channels in place.
  sendEvent(IRC_DISCONNECT, FXStringFormat("Server %s was disconnected", serverName.text()));
  startChannels = "";
  connected = FALSE;
}

// Duplicates are not filtered: a target appended twice gets each event twice and has to be removed
// twice.
void IrcSocket::appendTarget(FXObject* tgt) {
  targets.append(tgt);
}

void IrcSocket::removeTarget(FXObject* tgt) {
  for (FXint i = 0; i < targets.no(); i++) {
    if (targets[i] == tgt) {
      targets.erase(i);
      // Returns right after the erase, because the later entries have moved down by one. An
      // unknown target changes nothing.
      return;
    }
  }
}

FXbool IrcSocket::findTarget(FXObject* tgt) {
  for (FXint i = 0; i < targets.no(); i++)
    if (targets[i] == tgt) return TRUE;
  return FALSE;
}

FXbool IrcSocket::clearTargets() {
  targets.clear();
  return TRUE;
}

void IrcSocket::sendEvent(IrcEventType type) {
  sendEvent(type, "", "", "", "");
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1) {
  sendEvent(type, p1, "", "", "");
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1, const FXString& p2) {
  sendEvent(type, p1, p2, "", "");
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1, const FXString& p2,
                          const FXString& p3) {
  sendEvent(type, p1, p2, p3, "");
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1, const FXString& p2,
                          const FXString& p3, const FXString& p4) {
  // The event lives on the stack for this call only, so a target that wants to keep it must copy
  // it, as must a test hook.
  IrcEvent ev;
  ev.eventType = type;
  ev.socket = this;
  ev.param1 = p1;
  ev.param2 = p2;
  ev.param3 = p3;
  ev.param4 = p4;
  // Targets are called synchronously in the order they were added. The count is read again on each
  // pass, so a target appended by a handler also gets this event.
  for (FXint i = 0; i < targets.no(); i++)
    targets[i]->handle(this, FXSEL(SEL_COMMAND, ID_SERVER), &ev);
}

FXString IrcSocket::getLocalIP() {
  return "127.0.0.1";
}

// The receiving side is empty: no bytes are read or parsed here, and events come from sendEvent
// calls instead.
void IrcSocket::readData() {}

void IrcSocket::receiveBytes(const FXchar*, FXint) {}

FXbool IrcSocket::isUtf8(const FXchar*, FXint) {
  return TRUE;
}

FXString IrcSocket::convertToUtf8(const FXchar* buffer) {
  return FXString(buffer);
}

// Compares exactly, including upper and lower case.
FXbool IrcSocket::equalCStrings(const FXchar* a, const FXchar* b) {
  return compare(a, b) == 0;
}

void IrcSocket::parseLine(const FXString&) {}

FXString IrcSocket::getParam(const FXString& text, FXint n, FXbool toEnd) {
  return getParam(text, n, toEnd, ' ');
}

// n counts from 1 while section counts from 0, hence n - 1. For "a b c" and n = 2 the result is
// "b", or "b c" with toEnd. With toEnd and n of 1 or less, the whole text comes back.
FXString IrcSocket::getParam(const FXString& text, FXint n, FXbool toEnd, FXchar separator) {
  if (toEnd) return n <= 1 ? text : text.after(separator, n - 1);
  return text.section(separator, n - 1);
}

// Every send function ends here, so this one check decides whether a line is recorded. Lines are
// stored without CR LF, and FALSE means the line was dropped.
FXbool IrcSocket::sendLine(const FXString& line) {
  if (!connected) return FALSE;
  sentStore()[this].push_back(line.text());
  return TRUE;
}

FXbool IrcSocket::sendAdmin(const FXString& text) {
  return sendLine("ADMIN " + text);
}

FXbool IrcSocket::sendAway(const FXString& text) {
  return sendLine("AWAY :" + text);
}

// +b without a mask asks for the ban list instead of setting a ban.
FXbool IrcSocket::sendBanlist(const FXString& channel) {
  return sendLine("MODE " + channel + " +b");
}

// CTCP text travels inside an ordinary message, marked by a \001 byte at each end.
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

// The colon is written even for an empty reason. It marks the last parameter, which may then
// contain spaces.
FXbool IrcSocket::sendKick(const FXString& channel, const FXString& nick, const FXString& reason) {
  return sendLine("KICK " + channel + " " + nick + " :" + reason);
}

FXbool IrcSocket::sendKill(const FXString& nick, const FXString& reason) {
  return sendLine("KILL " + nick + " :" + reason);
}

FXbool IrcSocket::sendList(const FXString& params) {
  return sendLine("LIST " + params);
}

// An octal escape takes at most three digits, so the A of ACTION stays a letter. A hex escape such
// as \x01 would swallow it as another digit.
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

// The line goes out as given, without a command word in front.
FXbool IrcSocket::sendQuote(const FXString& line) {
  return sendLine(line);
}

FXbool IrcSocket::sendTopic(const FXString& channel, const FXString& topic) {
  // An empty topic gives the same line as the one-argument overload, which in IRC asks for the
  // current topic.
  if (topic.empty()) return sendLine("TOPIC " + channel);
  return sendLine("TOPIC " + channel + " :" + topic);
}

FXbool IrcSocket::sendTopic(const FXString& channel) {
  return sendLine("TOPIC " + channel);
}

FXbool IrcSocket::sendWallops(const FXString& text) {
  return sendLine("WALLOPS :" + text);
}

// Sends a fixed CTCP VERSION reply as a NOTICE, so tests can compare against a constant string.
FXbool IrcSocket::sendVersion(const FXString& nick) {
  return sendLine("NOTICE " + nick + " :\001VERSION vomel 0.10 test\001");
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

void IrcSocket::addNick(const FXString& nick, const FXString& user, const FXString& real,
                        const FXString& host, const FXbool& away) {
  for (FXint i = 0; i < nicks.no(); i++) {
    // A known nick is updated in place, which keeps one entry per nick. The comparison is
    // case-sensitive, so "Ann" and "ann" are two entries.
    if (nicks[i].nick == nick) {
      nicks[i].user = user;
      nicks[i].real = real;
      nicks[i].host = host;
      nicks[i].away = away;
      return;
    }
  }
  NickInfo info;
  info.nick = nick;
  info.user = user;
  info.real = real;
  info.host = host;
  info.away = away;
  nicks.append(info);
}

void IrcSocket::addNick(const FXString& nick, const FXString& user, const FXString& real,
                        const FXString& host) {
  addNick(nick, user, real, host, FALSE);
}

void IrcSocket::removeNick(const FXString& nick) {
  for (FXint i = 0; i < nicks.no(); i++) {
    if (nicks[i].nick == nick) {
      nicks.erase(i);
      return;
    }
  }
}

NickInfo IrcSocket::getNickInfo(const FXString& nick) {
  for (FXint i = 0; i < nicks.no(); i++)
    if (nicks[i].nick == nick) return nicks[i];
  // An unknown nick yields a default-constructed NickInfo, so callers always get a value; changing
  // it does not affect the stored list.
  return NickInfo();
}

FXString IrcSocket::getNicksMatchingMask(const FXString& mask) {
  FXString out;
  for (FXint i = 0; i < nicks.no(); i++) {
    // The mask is matched against the full nick!user@host form. With ann!a@h1 and bob!b@h2 stored,
    // "*@h1" gives "ann;" and "*" gives "ann;bob;". The result is empty when nothing matches.
    FXString full = nicks[i].nick + "!" + nicks[i].user + "@" + nicks[i].host;
    if (globMatch(mask.text(), full.text())) out += nicks[i].nick + ";";
  }
  return out;
}

void IrcSocket::addSilentRequest(const FXString& entry) {
  // Equal entries are kept side by side, and removeSilentRequest takes out just the first, so each
  // request is paired with one removal.
  silentRequests.append(entry);
}

void IrcSocket::removeSilentRequest(const FXString& entry) {
  for (FXint i = 0; i < silentRequests.no(); i++) {
    if (silentRequests[i] == entry) {
      silentRequests.erase(i);
      return;
    }
  }
}

// No user is ever ignored here, whatever the arguments.
FXbool IrcSocket::isUserIgnored(const FXString&, const FXString&) {
  return FALSE;
}

void IrcSocket::fillCommands() {
  static const char* const words[] = {"ADMIN",   "AWAY",   "BANLIST", "COMMANDS", "CTCP",   "DEOP",
                                      "DEVOICE", "INVITE", "JOIN",    "KICK",     "KILL",   "LIST",
                                      "ME",      "MSG",    "NAMES",   "NICK",     "NOTICE", "OP",
                                      "OPER",    "PART",   "QUIT",    "RAW",      "TOPIC",  "VOICE",
                                      "WALLOPS", "WHO",    "WHOIS",   "WHOWAS"};
  commands.clear();
  for (const char* w : words) commands.append(w);
}

// These handlers have empty bodies so that code using the class links; parseLine above does not
// call them.
void IrcSocket::handlePrivmsg(const FXString&, const FXString&) {}
void IrcSocket::handleJoin(const FXString&, const FXString&) {}
void IrcSocket::handlePart(const FXString&, const FXString&) {}
void IrcSocket::handleQuit(const FXString&, const FXString&) {}
void IrcSocket::handlePing(const FXString&) {}
void IrcSocket::handlePong(const FXString&, const FXString&) {}
void IrcSocket::handleMode(const FXString&, const FXString&) {}
void IrcSocket::handleTopic(const FXString&, const FXString&) {}
void IrcSocket::handleNotice(const FXString&, const FXString&) {}
void IrcSocket::handleKick(const FXString&, const FXString&) {}
void IrcSocket::handleNick(const FXString&, const FXString&) {}
void IrcSocket::handleInvite(const FXString&, const FXString&) {}
void IrcSocket::handleError(const FXString&) {}
void IrcSocket::handleUnknown(const FXString&, const FXString&) {}
void IrcSocket::handleNumeric(const FXint&, const FXString&) {}
void IrcSocket::handleCtcp(const FXString&, const FXString&) {}
