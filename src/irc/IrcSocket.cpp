#include "irc/IrcSocket.h"

#include <cstring>

#include "platform/Gettext.h"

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
      closingDown(FALSE),
      sendFailed(FALSE) {
  memset(&serverAddress, 0, sizeof(serverAddress));
}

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
      closingDown(FALSE),
      sendFailed(FALSE) {
  memset(&serverAddress, 0, sizeof(serverAddress));
  targets.append(tgt);
  fillCommands();
}

IrcSocket::~IrcSocket() {
  if (connected) disconnect();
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

FXint IrcSocket::connectServer() {
  if (connected) return -1;
  // A fragment of an earlier session must not be glued to this one.
  receiveRest.clear();
  receiveDiscarding = FALSE;
  sendFailed = FALSE;
  closingDown = FALSE;

  sendEvent(IRC_CONNECT, FXStringFormat(_("Connecting to %s"), serverName.text()));

  FXString error;
  FXbool releaseLibrary = FALSE;
  if (!vomelnet::startup()) {
    error = _("Unable initiliaze socket");
  } else {
    in_addr address;
    if (!vomelnet::resolveHost(serverName.text(), &address)) {
      error = FXStringFormat(_("Bad host: %s"), serverName.text());
    } else {
      socketHandle = vomelnet::createSocket();
      if (socketHandle == vomelnet::NO_SOCKET) {
        error = _("Unable create socket");
        releaseLibrary = TRUE;
      } else {
        memset(&serverAddress, 0, sizeof(serverAddress));
        serverAddress.sin_family = AF_INET;
        serverAddress.sin_port = htons((unsigned short)serverPort);
        serverAddress.sin_addr = address;
        // A port outside the TCP range would silently wrap to another port.
        if (serverPort < 1 || serverPort > 65535 ||
            !vomelnet::connectSocket(socketHandle, serverAddress)) {
          error = FXStringFormat(_("Unable connect to: %s"), serverName.text());
          vomelnet::closeSocket(socketHandle);
          socketHandle = vomelnet::NO_SOCKET;
        }
      }
    }
  }
  if (!error.empty()) {
    sendEvent(IRC_ERROR, error);
    startChannels.clear();
    if (releaseLibrary) vomelnet::cleanup();
    return -1;
  }

  socketEvent = socketHandle;
  if (application) application->addInput(socketEvent, INPUT_READ, this, ID_READ);
  vomelnet::setNonBlocking(socketHandle);
  connected = TRUE;

  sendEvent(IRC_CONNECT, FXStringFormat(_("Connected to %s"), serverName.text()));
  if (!serverPassword.empty()) sendLine("PASS " + serverPassword);
  sendLine("NICK " + nickName);
  sendLine("USER " + userName + " 0 * :" + realName);
  // A registration line that could not be sent has already closed the connection.
  return connected ? 1 : -1;
}

void IrcSocket::disconnect() {
  if (!connected || closingDown) return;
  closingDown = TRUE;
  sendLine("QUIT");
  closeDown();
}

void IrcSocket::disconnect(const FXString& reason) {
  if (!connected || closingDown) return;
  closingDown = TRUE;
  sendLine("QUIT :" + reason);
  closeDown();
}

void IrcSocket::closeDown() {
  closingDown = TRUE;
  sendEvent(IRC_DISCONNECT, FXStringFormat(_("Server %s was disconnected"), serverName.text()));
  startChannels.clear();
  vomelnet::shutdownSocket(socketHandle);
  vomelnet::closeSocket(socketHandle);
  if (socketEvent != vomelnet::NO_SOCKET) {
    if (application) application->removeInput(socketEvent, INPUT_READ);
    socketEvent = vomelnet::NO_SOCKET;
  }
  socketHandle = vomelnet::NO_SOCKET;
  connected = FALSE;
  closingDown = FALSE;
}

long IrcSocket::onIORead(FXObject*, FXSelector, void*) {
  if (connected) readData();
  return 1;
}

void IrcSocket::appendTarget(FXObject* tgt) {
  targets.append(tgt);
}

void IrcSocket::removeTarget(FXObject* tgt) {
  for (FXint i = 0; i < targets.no(); i++) {
    if (targets[i] == tgt) {
      targets.erase(i);
      return;
    }
  }
}

FXbool IrcSocket::findTarget(FXObject* tgt) {
  for (FXint i = 0; i < targets.no(); i++) {
    if (targets[i] == tgt) return TRUE;
  }
  return FALSE;
}

FXbool IrcSocket::clearTargets() {
  targets.clear();
  return TRUE;
}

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
  // The list may grow or lose later entries while a target handles the event.
  for (FXint i = 0; i < targets.no(); i++) {
    FXObject* target = targets[i];
    if (target) target->handle(this, FXSEL(SEL_COMMAND, ID_SERVER), &event);
  }
}

FXString IrcSocket::getLocalIP() {
  return FXString(vomelnet::localAddress(socketHandle).c_str());
}
