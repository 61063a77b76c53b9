#include "support/net/NgircdServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/net/ScriptedPeer.h"

namespace vomeltest {

static const char* const NGIRCD = "/usr/sbin/ngircd";

// Probes by making a real connection and closing it at once, so the server sees a short-lived
// client for each successful probe.
static bool portAccepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a;
  memset(&a, 0, sizeof(a));
  a.sin_family = AF_INET;
  a.sin_port = htons((unsigned short)port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, (sockaddr*)&a, sizeof(a)) == 0;
  close(fd);
  return ok;
}

bool NgircdServer::available() {
  return access(NGIRCD, X_OK) == 0;
}

NgircdServer::NgircdServer(const NgircdOptions& options) : opts(options), pid(-1), serverPort(0) {
  char tmpl[] = "/tmp/vomel-ngircd-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  dir = tmpl;
  // mkdtemp creates the directory with mode 0700; this lets other users read and enter it too.
  chmod(dir.c_str(), 0755);
  // Each attempt picks a new port, because another process can take the chosen one before the
  // server binds it.
  for (int attempt = 0; attempt < 3 && !running(); attempt++) start();
}

NgircdServer::~NgircdServer() {
  stop();
  if (!dir.empty()) {
    // rmdir only removes an empty directory, so the files go first.
    unlink((dir + "/ngircd.conf").c_str());
    unlink((dir + "/ngircd.log").c_str());
    rmdir(dir.c_str());
  }
}

bool NgircdServer::start() {
  if (!available() || dir.empty()) return false;
  serverPort = freeLocalPort();
  if (serverPort <= 0) return false;
  std::string conf = dir + "/ngircd.conf";
  {
    std::ofstream out(conf.c_str());
    out << "[Global]\n"
        << "Name = " << opts.name << "\n"
        << "Info = vomel test server\n"
        << "AdminInfo1 = vomel tests\nAdminInfo2 = localhost\nAdminEMail = root@localhost\n"
        << "Listen = 127.0.0.1\n"
        << "Ports = " << serverPort << "\n"
        << "PidFile = \n";
    if (!opts.motd.empty())
      out << "MotdPhrase = " << opts.motd << "\n";
    else
      out << "MotdFile = " << dir << "/no-motd\n";
    if (!opts.password.empty()) out << "Password = " << opts.password << "\n";
    out << "[Limits]\n"
        << "MaxConnectionsIP = 0\n"
        << "MaxNickLength = " << opts.maxNickLength << "\n"
        << "PingTimeout = " << opts.pingTimeout << "\n"
        << "PongTimeout = " << opts.pongTimeout << "\n"
        << "[Options]\n"
        << "PAM = no\nDNS = no\nIdent = no\n";
  }
  std::string logPath = dir + "/ngircd.log";
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    execl(NGIRCD, NGIRCD, "-n", "-f", conf.c_str(), (char*)NULL);
    _exit(127);
  }
  pid = child;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return false;
    }
    if (portAccepts(serverPort)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop();
  return false;
}

void NgircdServer::stop() {
  // This guard matters: kill with pid -1 would signal every process the user may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // 300 polls of 10 ms give the server about 3 seconds to exit before SIGKILL.
  for (int i = 0; i < 300; i++) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  pid = -1;
}

std::string NgircdServer::log() const {
  std::ifstream in((dir + "/ngircd.log").c_str());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vomeltest
