// The whole program under Xvfb, connecting the way a person does: the server
// list opened with F2, left with Escape, entries joined by a double click, one
// on a scripted server and one on ngircd, then quit with Alt-F4.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "support/net/NgircdServer.h"
#include "support/net/ScriptedPeer.h"

namespace {

using e2e::nowMs;
using e2e::readFile;
using e2e::shell;
using e2e::shellOutput;
using e2e::waitUntil;

// The X side, through xdotool.
struct Desk {
  struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // The visible window of that exact title, or "".
  std::string find(const std::string& title, int ms = 5000) {
    std::string id;
    waitUntil(
        [&]() {
          std::string out =
              shellOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null");
          std::istringstream in(out);
          in >> id;
          return !id.empty();
        },
        ms);
    return id;
  }
  bool gone(const std::string& title, int ms = 3000) {
    return waitUntil(
        [&]() {
          return shellOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null")
              .empty();
        },
        ms);
  }
  void focus(const std::string& id) { shell("xdotool windowfocus --sync " + id + " 2>/dev/null"); }
  void key(const std::string& k) { shell("xdotool key " + k + " 2>/dev/null"); }
  Geometry geometry(const std::string& id) {
    Geometry g;
    std::istringstream in(shellOutput("xdotool getwindowgeometry --shell " + id));
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("X=", 0) == 0) g.x = atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) g.y = atoi(line.c_str() + 2);
      if (line.rfind("WIDTH=", 0) == 0) g.w = atoi(line.c_str() + 6);
      if (line.rfind("HEIGHT=", 0) == 0) g.h = atoi(line.c_str() + 7);
    }
    return g;
  }
  void doubleClick(int x, int y) {
    shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
          " click --repeat 2 --delay 80 1");
  }
  void shot(const std::string& name) {
    if (access("/usr/bin/import", X_OK) != 0) return;
    std::string dir = std::string(VOMEL_BINARY_DIR) + "/screenshots";
    ::mkdir(dir.c_str(), 0755);
    shell("import -window root '" + dir + "/connect-" + name + ".png' 2>/dev/null");
  }
};

// A second person on ngircd: a raw client that answers PING and keeps what it saw.
struct Person {
  int fd = -1;
  std::string seen;
  ~Person() {
    if (fd >= 0) ::close(fd);
  }
  bool login(int port, const std::string& nick) {
    fd = e2e::connectTo(port);
    if (fd < 0) return false;
    send("NICK " + nick);
    send("USER " + nick + " 0 * :" + nick);
    return waitFor(" 001 ", 8000);
  }
  void send(const std::string& line) {
    std::string l = line + "\r\n";
    ::send(fd, l.data(), l.size(), MSG_NOSIGNAL);
  }
  bool waitFor(const std::string& needle, int ms = 8000) {
    const long long end = nowMs() + ms;
    while (seen.find(needle) == std::string::npos) {
      if (nowMs() > end) return false;
      pollfd p = {fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
      if (n <= 0) return false;
      seen.append(buf, n);
      size_t ping;
      while ((ping = seen.find("PING ")) != std::string::npos &&
             (ping == 0 || seen[ping - 1] == '\n')) {
        size_t eol = seen.find("\r\n", ping);
        if (eol == std::string::npos) break;
        send("PONG " + seen.substr(ping + 5, eol - ping - 5));
        seen[ping] = 'p';
      }
    }
    return true;
  }
};

class ServerListSession : public ::testing::Test {
protected:
  vomeltest::NgircdServer ircd;
  vomeltest::ScriptedPeer peer;
  Desk desk;
  pid_t program = -1;
  std::string home, rcfile, log;

  void SetUp() override {
    ASSERT_TRUE(ircd.running()) << ircd.log();
    ASSERT_TRUE(peer.listening());
    const char* h = getenv("HOME");
    ASSERT_TRUE(h != NULL);
    home = h;
    rcfile = home + "/.foxrc/vomel";
    log = home + "/vomel.log";
    ::mkdir((home + "/.foxrc").c_str(), 0755);
  }
  void TearDown() override {
    if (HasFailure()) {
      desk.shot("failure");
      std::fprintf(stderr, "--- program output\n%s\n", readFile(log).c_str());
    }
    if (program > 0) {
      ::kill(program, SIGTERM);
      waitExit(3000);
      if (program > 0) {
        ::kill(program, SIGKILL);
        waitExit(3000);
      }
    }
  }
  void start() {
    program = ::fork();
    if (program == 0) {
      int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
      }
      if (::chdir(VOMEL_RUNDIR) != 0) _exit(126);
      ::execl(VOMEL_PROGRAM, VOMEL_PROGRAM, (char*)NULL);
      _exit(127);
    }
  }
  int exitStatus = -1;
  bool waitExit(int ms) {
    return waitUntil(
        [this]() {
          if (program <= 0) return true;
          int st;
          if (::waitpid(program, &st, WNOHANG) == program) {
            exitStatus = st;
            program = -1;
            return true;
          }
          return false;
        },
        ms);
  }
  // Opens the server list with F2 from the main window.
  std::string openServerList() {
    std::string main = desk.find("vomel");
    if (main.empty()) return "";
    desk.focus(main);
    desk.key("F2");
    std::string list = desk.find("Servers list");
    if (!list.empty()) desk.focus(list);
    return list;
  }
  // Double-clicks entry n of the server list.
  void joinEntry(const std::string& list, int n) {
    Desk::Geometry g = desk.geometry(list);
    // Dialog padding 10, row padding 4, the list's frame; one item row ~ 19 px.
    desk.doubleClick(g.x + 30, g.y + 25 + n * 19);
  }
};

TEST_F(ServerListSession, EscapeThenJoinTwoStoredServers) {
  Person bob;
  ASSERT_TRUE(bob.login(ircd.port(), "bob"));
  bob.send("JOIN #list");
  ASSERT_TRUE(bob.waitFor(" 366 "));

  std::ofstream(rcfile.c_str())
      << "[SERVERS]\nnumber=2\n\n"
      << "[SERVER0]\nhostname=127.0.0.1\nport=" << peer.port()
      << "\nnick=alice\nrealname=Alice\nhes=\nchannels=#side\nautoconnect=false\n\n"
      << "[SERVER1]\nhostname=localhost\nport=" << ircd.port()
      << "\nnick=alice\nrealname=\nhes=\nchannels=#list\nautoconnect=false\n";
  start();
  ASSERT_FALSE(desk.find("vomel", 10000).empty());

  // Escape leaves the list without joining anything.
  std::string list = openServerList();
  ASSERT_FALSE(list.empty());
  desk.shot("server-list");
  desk.key("Escape");
  ASSERT_TRUE(desk.gone("Servers list"));
  EXPECT_FALSE(peer.acceptClient(500));

  // A double click on the first entry connects it.
  list = openServerList();
  ASSERT_FALSE(list.empty());
  joinEntry(list, 0);
  ASSERT_TRUE(desk.gone("Servers list"));
  ASSERT_TRUE(peer.acceptClient(5000));
  ASSERT_TRUE(peer.waitFor("USER alice 0 * :Alice\r\n", 5000, nullptr)) << peer.received();
  EXPECT_EQ(peer.received(), "NICK alice\r\nUSER alice 0 * :Alice\r\n");
  peer.send(":srv 001 alice :Welcome\r\n:srv 376 alice :End of MOTD\r\n");
  EXPECT_TRUE(peer.waitFor("JOIN #side\r\n", 5000, nullptr)) << peer.received();

  // The second entry, on ngircd: a new connection; its empty realname is the nick.
  list = openServerList();
  ASSERT_FALSE(list.empty());
  joinEntry(list, 1);
  ASSERT_TRUE(desk.gone("Servers list"));
  EXPECT_TRUE(bob.waitFor(":alice!~alice@", 10000) || bob.waitFor(":alice!alice@", 100))
      << bob.seen;
  EXPECT_TRUE(bob.waitFor("JOIN :#list", 10000) || bob.waitFor("JOIN #list", 100)) << bob.seen;
  bob.send("WHOIS alice");
  EXPECT_TRUE(bob.waitFor(" 311 bob alice ")) << bob.seen;
  EXPECT_NE(bob.seen.find(":alice\r\n", bob.seen.find(" 311 bob alice ")), std::string::npos)
      << bob.seen;
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  desk.shot("two-servers");

  // Alt-F4 quits: QUIT to both servers, the list written to the settings file.
  std::string main = desk.find("vomel");
  desk.focus(main);
  desk.key("alt+F4");
  ASSERT_TRUE(waitExit(10000));
  EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0);
  EXPECT_TRUE(peer.waitFor("QUIT", 3000, nullptr)) << peer.received();
  EXPECT_TRUE(bob.waitFor(":alice!") && bob.waitFor(" QUIT ", 5000)) << bob.seen;
  std::string rc = readFile(rcfile);
  EXPECT_NE(rc.find("[SERVER1]"), std::string::npos) << rc;
  EXPECT_NE(rc.find("hostname=localhost"), std::string::npos) << rc;
  EXPECT_NE(rc.find("channels=#side"), std::string::npos) << rc;
}

}  // namespace
