#include "irc/IrcSocket.h"

#include <algorithm>
#include <cstring>

#include "platform/Gettext.h"

FXDEFMAP(IrcSocket) IrcSocketMap[] = {
    FXMAPFUNC(SEL_IO_READ, IrcSocket::ID_READ, IrcSocket::onIORead),
    FXMAPFUNC(SEL_IO_WRITE, IrcSocket::ID_WRITE, IrcSocket::onIOWrite),
    FXMAPFUNC(SEL_IO_WRITE, IrcSocket::ID_CONNECTED, IrcSocket::onConnected),
    FXMAPFUNC(SEL_IO_READ, IrcSocket::ID_RESOLVED, IrcSocket::onResolved),
    FXMAPFUNC(SEL_TIMEOUT, IrcSocket::ID_CONNECTTIMEOUT, IrcSocket::onConnectTimeout),
    FXMAPFUNC(SEL_TIMEOUT, IrcSocket::ID_SENDTIMEOUT, IrcSocket::onSendTimeout),
    FXMAPFUNC(SEL_TIMEOUT, IrcSocket::ID_CLOSETIMEOUT, IrcSocket::onCloseTimeout),
};

FXIMPLEMENT(IrcSocket, FXObject, IrcSocketMap, ARRAYNUMBER(IrcSocketMap))

IrcSocket::IrcSocket(FXApp* app, FXObject* tgt, FXSelector sel, const FXString& enc,
                     const FXString& channels)
    : application(app),
      message(sel),
      serverName("localhost"),
      nickName("xxx"),
      realName("xxx"),
      userName("xxx"),
      encoding(enc),
      startChannels(channels) {
  appendTarget(tgt);
  fillCommands();
}

IrcSocket::~IrcSocket() {
  if (connected) disconnect();
  // A close that still writes its last bytes ends here.
  dropLink();
}

void IrcSocket::fillCommands() {
  static const char* const words[] = {"ADMIN",   "AWAY",   "BANLIST", "COMMANDS", "CTCP",   "DEOP",
                                      "DEVOICE", "INVITE", "JOIN",    "KICK",     "KILL",   "LIST",
                                      "ME",      "MSG",    "NAMES",   "NICK",     "NOTICE", "OP",
                                      "OPER",    "PART",   "QUIT",    "RAW",      "TOPIC",  "VOICE",
                                      "WALLOPS", "WHO",    "WHOIS",   "WHOWAS"};
  commands.clear();
  for (FXuint i = 0; i < ARRAYNUMBER(words); i++) commands.append(FXString(words[i]));
}

// Starts a connect attempt. Whatever cannot be answered at once (a name
// service, a server that does not answer) goes on through the event loop, so
// the result is 1 while the attempt runs or once connected, -1 when it has
// already failed. Either way the outcome comes as events: "Connected to %s"
// with the registration, or an error.
FXint IrcSocket::connectServer() {
  if (connected) return -1;
  // The last bytes of a former session give way to the new one.
  if (linkState != LINK_IDLE) dropLink();
  // A fragment of an earlier session must not be glued to this one.
  receiveRest.clear();
  receiveDiscarding = FALSE;
  sendFailed = FALSE;
  closingDown = FALSE;

  sendEvent(IRC_CONNECT, FXStringFormat(_("Connecting to %s"), serverName.text()));

  if (!vomelnet::startup()) {
    connectFailed(_("Unable initiliaze socket"));
    return -1;
  }
  connectStartMs = vomelnet::monotonicMs();
  connected = TRUE;
  // The registration waits in the queue until the link is open.
  if (!serverPassword.empty()) sendLine("PASS " + serverPassword);
  sendLine("NICK " + nickName);
  sendLine("USER " + userName + " 0 * :" + realName);
  if (!connected) return -1;

  in_addr address;
  // Dotted addresses and names of the hosts file need no name service.
  if (vomelnet::resolveNumericHost(serverName.text(), &address) ||
      vomelnet::resolveFromHostsFile(serverName.text(), &address)) {
    beginConnect(address);
  } else {
    resolver.reset(new vomelnet::Resolver(serverName.text()));
    // An answer already there is taken at once; otherwise the event loop waits.
    if (resolver->wait(0)) {
      onResolved(NULL, 0, NULL);
    } else {
      linkState = LINK_RESOLVING;
      if (application) {
        application->addInput(resolver->readyHandle(), INPUT_READ, this, ID_RESOLVED);
        FXlong bound = connectTimeoutMs - (vomelnet::monotonicMs() - connectStartMs);
        application->addTimeout(this, ID_CONNECTTIMEOUT, (FXuint)FXMAX(bound, 0));
      }
    }
  }
  return connected ? 1 : -1;
}

void IrcSocket::beginConnect(const in_addr& address) {
  socketHandle = vomelnet::createSocket();
  if (socketHandle == vomelnet::NO_SOCKET) {
    connectFailed(_("Unable create socket"));
    vomelnet::cleanup();
    return;
  }
  memset(&serverAddress, 0, sizeof(serverAddress));
  serverAddress.sin_family = AF_INET;
  serverAddress.sin_port = htons((unsigned short)serverPort);
  serverAddress.sin_addr = address;
  // A port outside the TCP range would silently wrap to another port.
  vomelnet::ConnectState state = vomelnet::CONNECT_FAILED;
  if (serverPort >= 1 && serverPort <= 65535) {
    state = vomelnet::startConnect(socketHandle, serverAddress);
    // A connect that is already through (as on this host) goes on at once.
    if (state == vomelnet::CONNECT_PENDING) state = vomelnet::connectOutcome(socketHandle, 0);
  }
  if (state == vomelnet::CONNECT_DONE) {
    connectDone();
  } else if (state == vomelnet::CONNECT_FAILED) {
    connectFailed(FXStringFormat(_("Unable connect to: %s"), serverName.text()));
  } else {
    linkState = LINK_CONNECTING;
    if (application) {
      application->addInput(socketHandle, INPUT_WRITE, this, ID_CONNECTED);
      FXlong left = connectTimeoutMs - (vomelnet::monotonicMs() - connectStartMs);
      application->addTimeout(this, ID_CONNECTTIMEOUT, (FXuint)FXMAX(left, 0));
    }
  }
}

void IrcSocket::connectDone() {
  if (application) {
    if (linkState == LINK_CONNECTING) application->removeInput(socketHandle, INPUT_WRITE);
    application->removeTimeout(this, ID_CONNECTTIMEOUT);
  }
  linkState = LINK_OPEN;
  socketEvent = socketHandle;
  if (application) application->addInput(socketEvent, INPUT_READ, this, ID_READ);

  sendEvent(IRC_CONNECT, FXStringFormat(_("Connected to %s"), serverName.text()));
  // A receiver of the event may have closed the connection already.
  if (linkState == LINK_OPEN && connected && !writeQueue()) sendFailure();
}

void IrcSocket::connectFailed(const FXString& error) {
  dropLink();
  connected = FALSE;
  sendEvent(IRC_ERROR, error);
  startChannels.clear();
}

long IrcSocket::onResolved(FXObject*, FXSelector, void*) {
  if (!resolver) return 1;
  if (application && linkState == LINK_RESOLVING)
    application->removeInput(resolver->readyHandle(), INPUT_READ);
  in_addr address;
  FXbool found = resolver->result(&address);
  resolver.reset();
  linkState = LINK_IDLE;
  if (found)
    beginConnect(address);
  else
    connectFailed(FXStringFormat(_("Bad host: %s"), serverName.text()));
  return 1;
}

long IrcSocket::onConnected(FXObject*, FXSelector, void*) {
  if (linkState != LINK_CONNECTING) return 1;
  vomelnet::ConnectState state = vomelnet::connectOutcome(socketHandle, 0);
  if (state == vomelnet::CONNECT_DONE)
    connectDone();
  else if (state == vomelnet::CONNECT_FAILED)
    connectFailed(FXStringFormat(_("Unable connect to: %s"), serverName.text()));
  return 1;
}

long IrcSocket::onConnectTimeout(FXObject*, FXSelector, void*) {
  if (linkState == LINK_RESOLVING || linkState == LINK_CONNECTING)
    connectFailed(FXStringFormat(_("Unable connect to: %s"), serverName.text()));
  return 1;
}

void IrcSocket::disconnect() {
  if (!connected || closingDown) return;
  closingDown = TRUE;
  // Nothing is said to a server that was never reached.
  if (linkState == LINK_OPEN) sendLine("QUIT");
  closeDown();
}

void IrcSocket::disconnect(const FXString& reason) {
  if (!connected || closingDown) return;
  closingDown = TRUE;
  if (linkState == LINK_OPEN) sendLine("QUIT :" + reason);
  closeDown();
}

// The connection is over at once for its receivers; bytes that still wait
// (the QUIT) go on being written in the background for closeTimeoutMs at most.
void IrcSocket::closeDown() {
  closingDown = TRUE;
  sendEvent(IRC_DISCONNECT, FXStringFormat(_("Server %s was disconnected"), serverName.text()));
  startChannels.clear();
  if (linkState == LINK_OPEN && !sendFailed && getWaitingBytes() > 0 && application &&
      writeWatched) {
    if (socketEvent != vomelnet::NO_SOCKET) application->removeInput(socketEvent, INPUT_READ);
    socketEvent = vomelnet::NO_SOCKET;
    application->removeTimeout(this, ID_SENDTIMEOUT);
    application->addTimeout(this, ID_CLOSETIMEOUT, (FXuint)FXMAX(closeTimeoutMs, 0));
    linkState = LINK_CLOSING;
  } else {
    dropLink();
  }
  connected = FALSE;
  closingDown = FALSE;
}

void IrcSocket::removeWatches() {
  if (!application) return;
  if (resolver && linkState == LINK_RESOLVING)
    application->removeInput(resolver->readyHandle(), INPUT_READ);
  if (socketHandle != vomelnet::NO_SOCKET && (linkState == LINK_CONNECTING || writeWatched))
    application->removeInput(socketHandle, INPUT_WRITE);
  if (socketEvent != vomelnet::NO_SOCKET) application->removeInput(socketEvent, INPUT_READ);
  application->removeTimeout(this, ID_CONNECTTIMEOUT);
  application->removeTimeout(this, ID_SENDTIMEOUT);
  application->removeTimeout(this, ID_CLOSETIMEOUT);
}

void IrcSocket::dropLink() {
  removeWatches();
  writeWatched = FALSE;
  socketEvent = vomelnet::NO_SOCKET;
  // A resolution still running is left to finish on its own.
  resolver.reset();
  if (socketHandle != vomelnet::NO_SOCKET) {
    vomelnet::shutdownSocket(socketHandle);
    vomelnet::closeSocket(socketHandle);
    socketHandle = vomelnet::NO_SOCKET;
  }
  sendQueue.clear();
  sendHead = 0;
  linkState = LINK_IDLE;
}

long IrcSocket::onIORead(FXObject*, FXSelector, void*) {
  // A read message that comes after closing is ignored but still counts as handled.
  if (connected) readData();
  return 1;
}

namespace {

// The route key of a name: lower case when it is plain ASCII, the only names
// whose any-case comparison (comparecase) is a byte comparison after that.
FXbool routeKey(const FXString& name, std::string& key) {
  key.assign(name.text(), name.length());
  for (char& c : key) {
    const unsigned char b = (unsigned char)c;
    if (b == 0 || b >= 0x80) return FALSE;  // NUL or a byte of a multi-byte character
    if (b >= 'A' && b <= 'Z') c = (char)(b - 'A' + 'a');
  }
  return TRUE;
}

}  // namespace

void IrcSocket::listRoute(FXObject* tgt, const TargetRoute& route) {
  RouteList& list = route.named ? namedTargets[route.key] : unnamedTargets;
  auto at =
      std::upper_bound(list.begin(), list.end(), std::make_pair(route.order, tgt),
                       [](const std::pair<FXuint, FXObject*>& a,
                          const std::pair<FXuint, FXObject*>& b) { return a.first < b.first; });
  list.insert(at, std::make_pair(route.order, tgt));
}

void IrcSocket::unlistRoute(FXObject* tgt, const TargetRoute& route) {
  auto named = route.named ? namedTargets.find(route.key) : namedTargets.end();
  RouteList& list = route.named ? named->second : unnamedTargets;
  for (size_t i = 0; i < list.size(); i++) {
    if (list[i].second == tgt) {
      list.erase(list.begin() + i);
      break;
    }
  }
  if (route.named && list.empty()) namedTargets.erase(named);
}

void IrcSocket::appendTarget(FXObject* tgt) {
  if (!tgt || routes.count(tgt)) return;
  targets.append(tgt);
  TargetRoute& route = routes[tgt];
  route.order = nextTargetOrder++;
  listRoute(tgt, route);
}

void IrcSocket::appendTarget(FXObject* tgt, const FXString& name) {
  appendTarget(tgt);
  setTargetName(tgt, name);
}

void IrcSocket::setTargetName(FXObject* tgt, const FXString& name) {
  auto found = routes.find(tgt);
  if (found == routes.end()) return;
  TargetRoute& route = found->second;
  unlistRoute(tgt, route);
  route.named = routeKey(name, route.key);
  if (!route.named) route.key.clear();
  listRoute(tgt, route);
}

void IrcSocket::removeTarget(FXObject* tgt) {
  auto found = routes.find(tgt);
  if (found == routes.end()) return;
  unlistRoute(tgt, found->second);
  routes.erase(found);
  for (FXint i = 0; i < targets.no(); i++) {
    if (targets[i] == tgt) {
      targets.erase(i);
      return;
    }
  }
}

FXbool IrcSocket::findTarget(FXObject* tgt) {
  return routes.count(tgt) > 0;
}

FXbool IrcSocket::clearTargets() {
  targets.clear();
  routes.clear();
  namedTargets.clear();
  unnamedTargets.clear();
  return TRUE;
}

// Hands an event addressed to names to the unnamed targets and to those
// named by it, in list order; FALSE when it names something that has no
// route key, so that it goes to every target.
FXbool IrcSocket::deliverByName(IrcEvent& event) {
  const FXString* names[2] = {NULL, NULL};
  switch (event.eventType) {
    case IRC_PRIVMSG:
    case IRC_ACTION:
      names[0] = &event.param1;  // sender (a query)
      names[1] = &event.param2;  // target (a channel)
      break;
    case IRC_JOIN:
      names[0] = &event.param2;
      break;
    case IRC_QUERY:
    case IRC_NEWCHANNEL:
      names[0] = &event.param1;
      break;
    default:
      return FALSE;
  }
  std::string keys[2];
  for (int k = 0; k < 2; k++) {
    if (names[k] && !routeKey(*names[k], keys[k])) return FALSE;
  }
  // The lists may change while a target handles the event: each step looks
  // again for the first target after the last one handed the event.
  FXuint after = 0;
  for (;;) {
    FXObject* next = NULL;
    FXuint best = 0;
    auto consider = [&](const RouteList& list) {
      auto at = std::upper_bound(list.begin(), list.end(), after,
                                 [](FXuint order, const std::pair<FXuint, FXObject*>& entry) {
                                   return order < entry.first;
                                 });
      if (at != list.end() && (!next || at->first < best)) {
        best = at->first;
        next = at->second;
      }
    };
    consider(unnamedTargets);
    for (int k = 0; k < 2; k++) {
      if (!names[k]) continue;
      auto list = namedTargets.find(keys[k]);
      if (list != namedTargets.end()) consider(list->second);
    }
    if (!next) return TRUE;
    after = best;
    next->handle(this, FXSEL(SEL_COMMAND, ID_SERVER), &event);
  }
}

// The shorter forms fill up with empty strings, so all events pass through the last overload.
void IrcSocket::sendEvent(IrcEventType type) {
  sendEvent(type, FXString(), FXString(), FXString(), FXString());
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1) {
  sendEvent(type, p1, FXString(), FXString(), FXString());
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1, const FXString& p2) {
  sendEvent(type, p1, p2, FXString(), FXString());
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1, const FXString& p2,
                          const FXString& p3) {
  sendEvent(type, p1, p2, p3, FXString());
}

void IrcSocket::sendEvent(IrcEventType type, const FXString& p1, const FXString& p2,
                          const FXString& p3, const FXString& p4) {
  IrcEvent event;
  event.eventType = type;
  event.socket = this;
  event.param1 = p1;
  event.param2 = p2;
  event.param3 = p3;
  event.param4 = p4;
  if (deliverByName(event)) return;
  // The list may grow or lose later entries while a target handles the event.
  for (FXint i = 0; i < targets.no(); i++) {
    FXObject* target = targets[i];
    if (target) target->handle(this, FXSEL(SEL_COMMAND, ID_SERVER), &event);
  }
}

FXString IrcSocket::getLocalIP() {
  // Asks about the current handle, which is NO_SOCKET while there is no connection.
  return FXString(vomelnet::localAddress(socketHandle).c_str());
}
