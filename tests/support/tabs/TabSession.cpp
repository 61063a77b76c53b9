#include "support/tabs/TabSession.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/net/FoxLoop.h"

namespace {

// Generous: a loaded machine may be slow, and a wait that runs out fails the test.
const int WAIT_MS = 20000;

const char SYNC_TOKEN[] = "tabsession-";

// Drops the client's answers to the session's own PINGs.
void dropSyncAnswers(std::string& bytes) {
  const std::string start = std::string("PONG :") + SYNC_TOKEN;
  size_t at = 0;
  while ((at = bytes.find(start, at)) != std::string::npos) {
    if (at > 0 && bytes[at - 1] != '\n') {
      at += start.size();
      continue;
    }
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;  // not complete yet
    bytes.erase(at, end + 2 - at);
  }
}

}  // namespace

TabSession::TabSession() : TabSession(Options()) {}

TabSession::TabSession(const Options& o, FXApp* a)
    : app(a ? a : tabTestAppWithIcons()), options(o) {
  ownWindow = options.window == NULL;
  window = ownWindow ? new RecorderWindow(app) : options.window;
  socket = new SessionSocket(app, window, options.encoding);
  socket->setNickName(options.nick);
  socket->setServerName(options.serverName);
  if (options.connect) connect();
}

TabSession::~TabSession() {
  socket->clearTargets();
  delete socket;
  if (ownWindow) delete window;
}

bool TabSession::connect() {
  if (!peer.listening()) {
    ADD_FAILURE() << "the scripted peer has no port";
    return false;
  }
  socket->setServerName("127.0.0.1");
  socket->setServerPort(peer.port());
  socket->connectServer();
  socket->setServerName(options.serverName);
  if (!socket->getConnected() || !peer.acceptClient(WAIT_MS)) {
    ADD_FAILURE() << "no connection to the scripted peer";
    return false;
  }
  if (!peer.waitFor("\r\nUSER ", WAIT_MS, [this] { pumpEvents(); }) ||
      peer.received().find("\r\n", peer.received().find("\r\nUSER ") + 2) == std::string::npos) {
    ADD_FAILURE() << "no registration from the client: " << peer.received();
    return false;
  }
  peer.clearReceived();
  serverSays(":" + std::string(options.serverName.text()) + " 001 " + options.nick.text() +
             " :Welcome");
  clientBytes.clear();
  return true;
}

IrcTabItem* TabSession::addTab(const FXString& label, IrcTabItem::TYPE type,
                               const TabSettings& settings) {
  return window->addTab(socket, label, type, settings);
}

void TabSession::serverSays(const std::string& line) {
  serverSends(line + "\r\n");
}

void TabSession::serverSays(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  serverSends(bytes);
}

void TabSession::serverSends(const std::string& bytes) {
  if (!peer.hasClient() || !socket->getConnected()) {
    ADD_FAILURE() << "server lines for a session that is not connected: " << bytes;
    return;
  }
  const std::string token = SYNC_TOKEN + std::to_string(++syncCount);
  if (!peer.send(bytes + "PING :" + token + "\r\n")) {
    ADD_FAILURE() << "the scripted peer could not send";
    return;
  }
  // Lines that close the connection leave no answer; that ends the wait too.
  const std::string answer = "PONG :" + token + "\r\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
  while (peer.received().find(answer) == std::string::npos && socket->getConnected()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << "the client did not handle the server lines in time: " << bytes;
      break;
    }
    pumpEvents();
    peer.readAvailable(1);
  }
  collect();
}

// runWhileEvents stops after a timer or a chore, before the socket's input
// is looked at; a round of single events reaches it.
void TabSession::pumpEvents() {
  for (int i = 0; i < 20; i++) app->runOneEvent(false);
}

void TabSession::serverCloses() {
  // Everything the client wrote is read first (and kept for sent()): a close
  // with unread bytes would be a reset instead of an orderly end.
  if (peer.hasClient() && socket->getConnected()) serverSends("");
  peer.closeClient();
  if (!vomeltest::pumpUntil(
          app, [this] { return !socket->getConnected(); }, WAIT_MS))
    ADD_FAILURE() << "the client did not see the server close";
}

void TabSession::collect() {
  clientBytes += peer.received();
  peer.clearReceived();
  dropSyncAnswers(clientBytes);
}

std::string TabSession::sentBytes() {
  if (peer.hasClient()) {
    if (socket->getConnected()) {
      // Everything written before the answer to a PING has arrived with it.
      serverSends("");
    } else {
      // Closed: read up to the end of the stream.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
      while (peer.readAvailable(50) && std::chrono::steady_clock::now() < deadline) {}
      if (!peer.clientClosed()) ADD_FAILURE() << "the client's end did not close";
      collect();
    }
  }
  std::string out;
  out.swap(clientBytes);
  return out;
}

std::vector<std::string> TabSession::sent() {
  std::string rest;
  std::vector<std::string> out = vomeltest::splitCrLf(sentBytes(), &rest);
  if (!rest.empty()) ADD_FAILURE() << "bytes after the last CR LF: " << rest;
  return out;
}

std::string TabSession::lastSent() {
  std::vector<std::string> lines = sent();
  return lines.empty() ? std::string() : lines.back();
}

void enterLine(IrcTabItem* tab, const FXString& line) {
  tab->commandline->setText(line);
  tab->handle(tab->commandline, FXSEL(SEL_COMMAND, IrcTabItem::ID_COMMANDLINE), NULL);
}

std::string lastChatLine(IrcTabItem* tab) {
  std::vector<std::string> lines = chatLines(tab);
  return lines.empty() ? std::string() : lines.back();
}

FXint lastChatStyle(IrcTabItem* tab) {
  std::vector<FXint> styles;
  std::vector<std::string> lines = chatLines(tab, &styles);
  if (lines.empty() || lines.back().empty()) return -1;
  return styles.back();
}

std::string userListText(IrcTabItem* tab) {
  std::string out;
  for (FXint i = 0; i < tab->users->getNumItems(); ++i) {
    if (!out.empty()) out += ' ';
    out += tab->users->getItemText(i).text();
  }
  return out;
}
