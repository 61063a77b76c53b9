#ifndef VOMEL_IRCSOCKET_H
#define VOMEL_IRCSOCKET_H

#include <fx.h>
#include <FXArray.h>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "irc/IrcEvent.h"
#include "irc/Wildcard.h"
#include "platform/Socket.h"

// One server connection: connects and registers, reads and parses the server's
// lines into IrcEvents for its targets, and sends the client's commands.
// Events go to the targets in list order as (SEL_COMMAND, ID_SERVER) with an
// IrcEvent* as data; the first target is the main window. A target given a
// name (a tab) gets the events addressed to names (PRIVMSG, ACTION, JOIN,
// QUERY, NEWCHANNEL) only when one of their names is its own in any letter
// case; every other event goes to every target.
class IrcSocket : public FXObject {
  FXDECLARE(IrcSocket)
public:
  enum {
    ID_READ = 0,        // socket readiness, registered with FXApp::addInput
    ID_SERVER = 1,      // every event message sent to the targets
    ID_WRITE,           // the socket takes more of the waiting bytes
    ID_CONNECTED,       // a pending connect has an outcome
    ID_RESOLVED,        // the name resolution has answered
    ID_CONNECTTIMEOUT,  // the bound of a connect attempt
    ID_SENDTIMEOUT,     // the bound of waiting bytes without progress
    ID_CLOSETIMEOUT,    // the bound of a close that still writes its last bytes
    ID_LAST
  };

  // The command words the tabs offer as slash commands (upper case, no slash).
  FXArray<FXString> commands;

protected:
  FXApp* application = NULL;
  FXSelector message = 0;
  FXbool connected = FALSE;
  FXint serverPort = 6667;
  FXString serverName;
  FXString serverPassword;
  FXString nickName;
  FXString realName;
  FXString userName;
  FXString encoding;
  FXString startChannels;
  std::string receiveRest;  // raw bytes received after the last line feed
  FXArray<FXObject*> targets;
  // Where each target stands in the list, and its name as a route key.
  struct TargetRoute {
    FXuint order = 0;
    FXbool named = FALSE;
    std::string key;
  };
  using RouteList = std::vector<std::pair<FXuint, FXObject*>>;  // by order
  std::unordered_map<FXObject*, TargetRoute> routes;
  std::unordered_map<std::string, RouteList> namedTargets;
  RouteList unnamedTargets;
  FXuint nextTargetOrder = 1;
  FXArray<FXString> silentRequests;
  FXArray<IgnoreUser> ignoreList;
  FXArray<NickInfo> nicks;
  vomelnet::SocketHandle socketHandle = vomelnet::NO_SOCKET;
  // The handle registered with the event loop, or NO_SOCKET.
  vomelnet::SocketHandle socketEvent = vomelnet::NO_SOCKET;
  sockaddr_in serverAddress = {};
  FXString realServerName;           // prefix of the last numeric reply
  FXbool receiveDiscarding = FALSE;  // an over-long line is being dropped up to its line feed
  FXbool closingDown = FALSE;        // a close-down is running
  FXbool sendFailed = FALSE;         // a send failed; nothing more is written

protected:
  IrcSocket() {}

private:
  IrcSocket(const IrcSocket&);
  IrcSocket& operator=(const IrcSocket&);
  void listRoute(FXObject* tgt, const TargetRoute& route);
  void unlistRoute(FXObject* tgt, const TargetRoute& route);
  FXbool deliverByName(IrcEvent& event);

public:
  IrcSocket(FXApp* app, FXObject* tgt, FXSelector sel, const FXString& encoding,
            const FXString& startChannels);
  virtual ~IrcSocket();

  long onIORead(FXObject*, FXSelector, void*);
  long onIOWrite(FXObject*, FXSelector, void*);
  long onConnected(FXObject*, FXSelector, void*);
  long onResolved(FXObject*, FXSelector, void*);
  long onConnectTimeout(FXObject*, FXSelector, void*);
  long onSendTimeout(FXObject*, FXSelector, void*);
  long onCloseTimeout(FXObject*, FXSelector, void*);

  // Lifecycle
  FXint connectServer();
  void disconnect();
  void disconnect(const FXString& reason);

  // Targets (a target already there is not added again)
  void appendTarget(FXObject* tgt);
  void appendTarget(FXObject* tgt, const FXString& name);
  void setTargetName(FXObject* tgt, const FXString& name);  // nothing when not a target
  void removeTarget(FXObject* tgt);
  FXbool findTarget(FXObject* tgt);
  FXbool clearTargets();

  // Event senders
  void sendEvent(IrcEventType type);
  void sendEvent(IrcEventType type, const FXString& p1);
  void sendEvent(IrcEventType type, const FXString& p1, const FXString& p2);
  void sendEvent(IrcEventType type, const FXString& p1, const FXString& p2, const FXString& p3);
  void sendEvent(IrcEventType type, const FXString& p1, const FXString& p2, const FXString& p3,
                 const FXString& p4);

  // Accessors
  FXString getNickName() { return nickName; }
  // Nicks compared as the server does for "this is for me": ASCII letters
  // without regard to case, every other byte exactly.
  static FXbool sameNick(const FXString& a, const FXString& b) {
    const FXint n = a.length();
    if (n != b.length()) return FALSE;
    for (FXint i = 0; i < n; ++i) {
      FXuchar x = (FXuchar)a[i], y = (FXuchar)b[i];
      if (x >= 'A' && x <= 'Z') x = (FXuchar)(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = (FXuchar)(y - 'A' + 'a');
      if (x != y) return FALSE;
    }
    return TRUE;
  }
  FXbool isOwnNick(const FXString& nick) const { return sameNick(nick, nickName); }
  void setNickName(const FXString& nick) {
    nickName = nick;
    nickRegistered = FALSE;  // a new session's nick: retries count afresh
    nickRetries = 0;
  }
  void setRealName(const FXString& real) { realName = real; }
  void setUserName(const FXString& user) { userName = user; }
  FXbool getConnected() { return connected; }
  void setIgnoreList(const FXArray<IgnoreUser>& list) {
    ignoreList = list;
    ignorePrepared = FALSE;  // patterns are prepared again at the next test
  }
  FXString getServerName() { return serverName; }
  FXint getServerPort() { return serverPort; }
  void setServerName(const FXString& name) { serverName = name; }
  void setServerPort(FXint port) { serverPort = port; }
  void setStartChannels(const FXString& channels) { startChannels = channels; }
  void setServerPassword(const FXString& password) { serverPassword = password; }
  FXString getLocalIP();

  // Bounds of the network waits, in milliseconds: a connect attempt (resolving
  // and connecting), waiting bytes the server takes nothing of, and a close
  // that still writes its last bytes (QUIT).
  void setConnectTimeout(FXint ms) { connectTimeoutMs = ms; }
  void setSendTimeout(FXint ms) { sendTimeoutMs = ms; }
  void setCloseTimeout(FXint ms) { closeTimeoutMs = ms; }
  // Bytes accepted by the send operations that the socket has not taken yet.
  FXint getWaitingBytes() const { return (FXint)(sendQueue.size() - sendHead); }
  // True while a closed connection still writes its last bytes.
  FXbool isClosing() const { return linkState == LINK_CLOSING; }

  // Input: reading, decoding, parsing
  void readData();
  void receiveBytes(const FXchar* data, FXint length);  // as if just read from the socket
  FXbool isUtf8(const FXchar* buffer, FXint length);
  FXString convertToUtf8(const FXchar* buffer);
  FXbool equalCStrings(const FXchar* a, const FXchar* b);
  void parseLine(const FXString& line);
  FXString getParam(const FXString& text, FXint n, FXbool toEnd);
  FXString getParam(const FXString& text, FXint n, FXbool toEnd, FXchar separator);

  // Output
  FXbool sendLine(const FXString& line);
  FXbool sendAdmin(const FXString& text);
  FXbool sendAway(const FXString& text);
  FXbool sendBanlist(const FXString& channel);
  FXbool sendCtcp(const FXString& to, const FXString& text);
  FXbool sendCtcpNotice(const FXString& to, const FXString& text);
  FXbool sendMode(const FXString& params);
  FXbool sendInvite(const FXString& nick, const FXString& channel);
  FXbool sendJoin(const FXString& channels);
  FXbool sendKick(const FXString& channel, const FXString& nick, const FXString& reason);
  FXbool sendKill(const FXString& nick, const FXString& reason);
  FXbool sendList(const FXString& params);
  FXbool sendMe(const FXString& to, const FXString& text);
  FXbool sendMsg(const FXString& to, const FXString& text);
  FXbool sendNames(const FXString& channel);
  FXbool sendNick(const FXString& nick);
  FXbool sendNotice(const FXString& to, const FXString& text);
  FXbool sendOper(const FXString& login, const FXString& password);
  FXbool sendPart(const FXString& channel);
  FXbool sendPart(const FXString& channel, const FXString& reason);
  FXbool sendQuote(const FXString& line);
  FXbool sendTopic(const FXString& channel, const FXString& topic);
  FXbool sendTopic(const FXString& channel);
  FXbool sendWallops(const FXString& text);
  FXbool sendVersion(const FXString& nick);
  FXbool sendWho(const FXString& mask);
  FXbool sendWhoIs(const FXString& nick);
  FXbool sendWhoWas(const FXString& nick);

  // Nick table
  void addNick(const FXString& nick, const FXString& user, const FXString& real,
               const FXString& host, const FXbool& away);
  void addNick(const FXString& nick, const FXString& user, const FXString& real,
               const FXString& host);
  void removeNick(const FXString& nick);
  NickInfo getNickInfo(const FXString& nick);
  FXString getNicksMatchingMask(const FXString& mask);

  // Silent requests
  void addSilentRequest(const FXString& entry);
  void removeSilentRequest(const FXString& entry);

  // Ignore test
  FXbool isUserIgnored(const FXString& nick, const FXString& channel);

protected:
  void fillCommands();
  void closeDown();  // close-down steps of disconnect, without QUIT

  // Where the link to the server stands; connected is TRUE from the start of a
  // connect attempt (resolving, connecting) until its end.
  enum LinkState { LINK_IDLE, LINK_RESOLVING, LINK_CONNECTING, LINK_OPEN, LINK_CLOSING };
  void beginConnect(const in_addr& address);  // socket and connect once the address is known
  void connectDone();                         // the link is open: report and write the queue
  void connectFailed(const FXString& error);  // reports and ends the attempt
  FXbool writeQueue();                        // writes what the socket takes; FALSE on an error
  void sendFailure();                         // "Unable send data" and the close-down
  void dropLink();                            // closes socket and watches at once
  void removeWatches();

  LinkState linkState = LINK_IDLE;
  std::unique_ptr<vomelnet::Resolver> resolver;
  std::string sendQueue;  // bytes accepted but not yet taken by the socket, from sendHead on
  size_t sendHead = 0;
  FXbool writeWatched = FALSE;  // the socket's writability is watched (ID_WRITE)
  FXlong lastProgressMs = 0;    // when the socket last took bytes while some waited
  FXlong connectStartMs = 0;
  FXint connectTimeoutMs = 30000;
  FXint sendTimeoutMs = 60000;
  FXint closeTimeoutMs = 2000;

  // Command handlers
  void handlePrivmsg(const FXString& prefix, const FXString& params);
  void handleJoin(const FXString& prefix, const FXString& params);
  void handlePart(const FXString& prefix, const FXString& params);
  void handleQuit(const FXString& prefix, const FXString& params);
  void handlePing(const FXString& params);
  void handlePong(const FXString& prefix, const FXString& params);
  void handleMode(const FXString& prefix, const FXString& params);
  void handleTopic(const FXString& prefix, const FXString& params);
  void handleNotice(const FXString& prefix, const FXString& params);
  void handleKick(const FXString& prefix, const FXString& params);
  void handleNick(const FXString& prefix, const FXString& params);
  void handleInvite(const FXString& prefix, const FXString& params);
  void handleError(const FXString& params);
  void handleUnknown(const FXString& command, const FXString& params);

  // Numeric replies and CTCP
  void handleNumeric(const FXint& number, const FXString& params);
  void handleWhoisReply(const FXint& number, const FXString& params);
  void handleMotdEnd(const FXint& number);
  void handleNickInUse(const FXString& params);
  void handleWhoReply(const FXint& number, const FXString& params);
  void handleCtcp(const FXString& from, const FXString& params);

  // Nick table index and session state of the numeric and CTCP handlers
public:
  // NICK handling: the entry of oldNick takes newNick; a stale entry of newNick goes.
  void renameNick(const FXString& oldNick, const FXString& newNick);

protected:
  FXint findNick(const FXString& nick);  // position in nicks, -1 when unknown
  void compactNicks();                   // drops the entries of removed nicks
  FXbool allowCtcpReply();               // throttle of automatic CTCP replies

  std::unordered_map<std::string, FXint> nickIndex;  // nick -> position in nicks
  FXint nickDeadCount = 0;            // emptied entries of removed nicks still in nicks
  FXbool nickRegistered = FALSE;      // 001 received for the current nick
  FXint nickRetries = 0;              // "_" retries after 433 before registration
  FXint ctcpCredit = 3;               // CTCP replies that may be sent now
  FXlong ctcpCreditTime = -1;         // clock (ms) of the last refill, -1 before the first reply
  std::function<FXlong()> ctcpClock;  // the throttle's clock (ms); empty: the steady clock
  void prepareIgnoreList();
  std::vector<WildcardIgnoreEntry> ignorePatterns;  // ignoreList with its patterns prepared
  FXbool ignorePrepared = FALSE;
};

#endif
