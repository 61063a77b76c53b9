#ifndef VOMEL_TESTNET_IRCCLIENT_H
#define VOMEL_TESTNET_IRCCLIENT_H

#include <string>
#include <vector>

namespace vomeltest {

// A plain IRC client on 127.0.0.1 for the other person in a test: sends
// lines, reads lines (answering PING) and keeps every line it read.
class IrcClient {
public:
  IrcClient() {}
  ~IrcClient() { close(); }
  IrcClient(const IrcClient&) = delete;
  IrcClient& operator=(const IrcClient&) = delete;

  bool open(int port);
  // Opens and registers as nick; true once the welcome (001) came.
  bool login(int port, const std::string& nick);
  void send(const std::string& line);
  // The next line within timeoutMs, without CR LF; false on timeout or close.
  bool readLine(std::string& line, int timeoutMs);
  // Reads until a line contains every one of parts; that line, "" on timeout.
  std::string waitFor(const std::vector<std::string>& parts, int timeoutMs = 8000);
  void close();
  bool isOpen() const { return fd >= 0; }

  // Every line read so far, one per line, for failure messages.
  std::string seenText() const;
  std::vector<std::string> seen;

private:
  int fd = -1;
  std::string buffer;
};

}  // namespace vomeltest

#endif
