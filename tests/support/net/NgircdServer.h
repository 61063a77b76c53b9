#ifndef VOMEL_TESTNET_NGIRCDSERVER_H
#define VOMEL_TESTNET_NGIRCDSERVER_H

#include <string>
#include <sys/types.h>

namespace vomeltest {

struct NgircdOptions {
  std::string name = "irc.test.local";
  std::string motd = "Welcome to the vomel test server";  // "" for no message of the day
  std::string password;                                   // server password, "" for none
  int pingTimeout = 120;  // seconds of silence before the server sends PING
  int pongTimeout = 20;   // seconds the server waits for PONG
  int maxNickLength = 30;
};

// Debian's ngircd in the foreground on 127.0.0.1 at a free port, with a config
// written to a temporary directory (no PID file, PAM, DNS or ident).
// The constructor returns once the port accepts connections (or start failed).
class NgircdServer {
public:
  explicit NgircdServer(const NgircdOptions& options = NgircdOptions());
  ~NgircdServer();
  NgircdServer(const NgircdServer&) = delete;
  NgircdServer& operator=(const NgircdServer&) = delete;

  static bool available();  // the ngircd program is installed

  bool running() const { return pid > 0; }
  int port() const { return serverPort; }
  const std::string& name() const { return opts.name; }
  std::string log() const;  // what ngircd printed so far
  void stop();

private:
  bool start();
  NgircdOptions opts;
  std::string dir;
  pid_t pid;
  int serverPort;
};

}  // namespace vomeltest

#endif
