// The whole program under Xvfb while one of its servers never answers: the
// window comes up at once and the other server's channel is used as usual.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/desk/Desk.h"
#include "support/net/IrcClient.h"
#include "support/net/NgircdServer.h"
#include "support/net/UnansweredListener.h"
#include "support/os/Process.h"
#include "support/os/System.h"

using namespace vomeltest;

namespace {

TEST(Network, WindowAndOtherServerWorkWhileAConnectIsPending) {
  NgircdServer ircd;
  ASSERT_TRUE(ircd.running()) << ircd.log();
  UnansweredListener silent;
  ASSERT_TRUE(silent.ready());
  const char* h = getenv("HOME");
  ASSERT_TRUE(h != NULL);
  const std::string dir = h;
  const std::string logs = dir + "/logs";
  ASSERT_EQ(0, shell("mkdir -p " + shellQuote(dir + "/.foxrc") + " " + shellQuote(logs)));

  IrcClient bob;
  ASSERT_TRUE(bob.login(ircd.port(), "bob"));
  bob.send("JOIN #net");
  ASSERT_FALSE(bob.waitFor({" 366 ", "#net"}).empty());

  // The first entry never gets an answer; the second is the ngircd.
  writeFile(dir + "/.foxrc/vomel",
            "[SETTINGS]\nserverWindow=true\nlogging=true\nlogPath=" + logs +
                "\n"
                "\n[SERVERS]\nnumber=2\n"
                "\n[SERVER0]\nhostname=127.0.0.1\nport=" +
                std::to_string(silent.port()) +
                "\nnick=alice\nrealname=\nhes=\nchannels=\nautoconnect=true\n"
                "\n[SERVER1]\nhostname=localhost\nport=" +
                std::to_string(ircd.port()) +
                "\nnick=alice\nrealname=\nhes=\nchannels=#net\nautoconnect=true\n");

  Process program;
  Desk desk;
  const long long start = nowMs();
  ASSERT_TRUE(program.start({VOMEL_PROGRAM}, VOMEL_RUNDIR, dir + "/vomel.log"));
  std::string main = desk.focusWindow("vomel");
  ASSERT_FALSE(main.empty()) << readFile(dir + "/vomel.log");
  // Far sooner than the 30 s the pending connect may take.
  EXPECT_LT(nowMs() - start, 10000);

  ASSERT_FALSE(bob.waitFor({":alice!", "JOIN", "#net"}, 15000).empty()) << bob.seenText();
  // The program has the channel's tab once bob's line is in its log.
  bob.send("PRIVMSG #net :are you there");
  ASSERT_TRUE(waitUntil(
      [&]() {
        return readFile(logs + "/localhost/#net").find("are you there") != std::string::npos;
      },
      8000));
  // Tabs: 127.0.0.1 (pending), localhost, #net.
  desk.key("alt+3");
  Desk::Geometry g = desk.geometry(main);
  ASSERT_GT(g.h, 0);
  desk.click(main, g.w / 2, g.h - 62);
  desk.type("while the other waits");
  const long long typed = nowMs();
  desk.key("Return");
  // The line shows in the tab (and its log) within a second; the server relays it.
  EXPECT_TRUE(waitUntil(
      [&]() {
        return readFile(logs + "/localhost/#net").find("while the other waits") !=
               std::string::npos;
      },
      1000));
  EXPECT_LT(nowMs() - typed, 1000);
  EXPECT_FALSE(bob.waitFor({":alice!", "PRIVMSG #net :while the other waits"}).empty())
      << bob.seenText();
  desk.shot("pending-and-chatting");
  // All of it happened while the first connect was still within its bound.
  EXPECT_LT(nowMs() - start, 30000);

  // Quitting cancels the pending connect and says QUIT to the other server.
  desk.key("alt+F4");
  ASSERT_TRUE(program.wait(5000));
  EXPECT_EQ(0, program.exitCode());
  EXPECT_FALSE(bob.waitFor({":alice!", "QUIT"}).empty()) << bob.seenText();
  if (HasFailure())
    std::fprintf(stderr, "--- program output\n%s\n", readFile(dir + "/vomel.log").c_str());
}

}  // namespace
