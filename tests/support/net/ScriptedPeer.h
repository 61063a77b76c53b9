#ifndef VOMEL_TESTNET_SCRIPTEDPEER_H
#define VOMEL_TESTNET_SCRIPTEDPEER_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vomeltest {

// The CR LF lines of bytes, without their CR LF; what follows the last CR LF
// goes to rest when given.
std::vector<std::string> splitCrLf(const std::string& bytes, std::string* rest = nullptr);

// A scripted server on 127.0.0.1 at a free port, driven from the test's own thread:
// it records the exact bytes the client sends and sends exact bytes back.
// The client's blocking connect completes through the listen backlog, so call
// acceptClient() after the client has connected.
class ScriptedPeer {
public:
  ScriptedPeer();
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  int port() const { return listenPort; }
  bool listening() const { return listenFd >= 0; }

  // Accepts the next client (waits at most timeoutMs); a former client is closed.
  bool acceptClient(int timeoutMs = 5000);
  // True when a client is waiting to be accepted (its connect has returned).
  bool pending(int timeoutMs = 0);
  bool hasClient() const { return clientFd >= 0; }

  // Writes exactly these bytes to the client.
  bool send(const std::string& bytes);

  // Reads what the client has sent so far (waits at most timeoutMs for the first byte),
  // at most about maxBytes in one call. Returns false once the client has closed its end.
  bool readAvailable(int timeoutMs = 0, size_t maxBytes = SIZE_MAX);

  // Reads like readAvailable and, once bytes came, on while more follow
  // within 30 ms; returns everything received.
  const std::string& readSettled(int timeoutMs = 300);
  // readSettled, then hands over what was received and forgets it.
  std::string takeReceived(int timeoutMs = 300);

  // Reads until the received bytes contain needle; pump runs between reads
  // (typically the toolkit's event loop).
  bool waitFor(const std::string& needle, int timeoutMs, const std::function<void()>& pump);

  // True once a read saw the client close its end.
  bool clientClosed() const { return closedByClient; }
  // Reads until the client closes its end; false when it did not within timeoutMs.
  bool waitClosed(int timeoutMs = 5000);
  // Ends the connection from this side (the client reads the end of the
  // stream), then waits until the client closes its end too.
  bool hangUp(int timeoutMs = 5000);

  // The reply to one line from the client (without CR LF): bytes to send, "" for none.
  using Answer = std::function<std::string(const std::string& line)>;
  // From now on every line read is answered with answer(line), and a client
  // that connects is accepted while the peer waits for bytes.
  void serve(const Answer& answer);
  // The answers of a plain IRC server: the welcome (001, 422) on USER, the
  // echo of JOIN and PART, PONG for PING.
  static Answer ircServer();

  // Everything received from the current and former clients, and its CR LF lines.
  const std::string& received() const { return bytes; }
  std::vector<std::string> lines() const;
  void clearReceived() { bytes.clear(); }

  // Closes the client connection (the client sees the server close).
  void closeClient();
  // Makes the next close of the client a reset (RST) instead of a normal close.
  void resetClient();
  // Shrinks the socket's receive buffer so a client's writes block sooner.
  void setSmallReceiveBuffer(int bytes = 4096);
  void closeListener();

private:
  void quickAck();
  int listenFd;
  int clientFd;
  int listenPort;
  bool closedByClient;
  std::string bytes;
  Answer answer;
  std::string partLine;  // the start of a line not yet complete, when serving
};

// A free TCP port on 127.0.0.1 (bound and released; a small race remains).
int freeLocalPort();

// A port on 127.0.0.1 where nothing listens (connect is refused).
int refusedLocalPort();

}  // namespace vomeltest

#endif
