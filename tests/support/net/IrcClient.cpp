#include "support/net/IrcClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "support/os/System.h"

namespace vomeltest {

bool IrcClient::open(int port) {
  close();
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a;
  memset(&a, 0, sizeof(a));
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons((unsigned short)port);
  if (::connect(s, (sockaddr*)&a, sizeof(a)) != 0) {
    ::close(s);
    return false;
  }
  fd = s;
  return true;
}

bool IrcClient::login(int port, const std::string& nick) {
  if (!open(port)) return false;
  send("NICK " + nick);
  send("USER " + nick + " 0 * :" + nick);
  return !waitFor({" 001 "}).empty();
}

void IrcClient::send(const std::string& line) {
  std::string data = line + "\r\n";
  if (fd >= 0) ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
}

bool IrcClient::readLine(std::string& line, int timeoutMs) {
  const long long end = nowMs() + timeoutMs;
  for (;;) {
    size_t nl = buffer.find('\n');
    if (nl != std::string::npos) {
      line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
      seen.push_back(line);
      if (line.compare(0, 5, "PING ") == 0) send("PONG " + line.substr(5));
      return true;
    }
    long long left = end - nowMs();
    if (left <= 0 || fd < 0) return false;
    pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, (int)left) <= 0) return false;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
    if (n <= 0) {
      close();
      return false;
    }
    buffer.append(buf, (size_t)n);
  }
}

std::string IrcClient::waitFor(const std::vector<std::string>& parts, int timeoutMs) {
  const long long end = nowMs() + timeoutMs;
  std::string line;
  for (;;) {
    long long left = end - nowMs();
    if (left <= 0 || !readLine(line, (int)left)) return "";
    bool all = true;
    for (const std::string& p : parts)
      if (line.find(p) == std::string::npos) all = false;
    if (all) return line;
  }
}

void IrcClient::close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  buffer.clear();
}

std::string IrcClient::seenText() const {
  std::string all;
  for (const std::string& l : seen) all += l + "\n";
  return all;
}

}  // namespace vomeltest
