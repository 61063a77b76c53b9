// The connection never holds up the event loop: connects that get no answer,
// servers that stop reading, and closes with bytes still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/irc/TestSocket.h"
#include "support/net/FoxLoop.h"
#include "support/net/ScriptedPeer.h"
#include "support/net/StallProbe.h"
#include "support/net/UnansweredListener.h"
#include "support/os/System.h"

using vomeltest::EventRecorder;
using vomeltest::nowMs;
using vomeltest::ScriptedPeer;
using vomeltest::StallProbe;
using vomeltest::TestSocket;
using vomeltest::UnansweredListener;

namespace {

// The loop may be held up this long at most.
const long long MAX_STALL_MS = 100;
// The peer shares the loop's thread: it reads in steps, so that its own work
// does not count as a stall of the program.
const size_t PEER_READ_STEP = 256 * 1024;

class NetworkTest : public ::testing::Test {
protected:
  FXApp* app = vomeltest::headlessApp();
  StallProbe probe{app};
  int watchesBefore = 0;

  void SetUp() override { watchesBefore = vomeltest::loopWatchCount(app); }

  // Runs the loop until cond holds; cond may do the test's own work.
  bool pumpUntil(const std::function<bool()>& cond, int timeoutMs) {
    return vomeltest::pumpUntil(app, cond, timeoutMs);
  }
  // Nothing of the connection is left with the event loop.
  void expectNothingLeft(IrcSocket& s) {
    EXPECT_EQ(watchesBefore, vomeltest::loopWatchCount(app));
    for (FXSelector id :
         {IrcSocket::ID_CONNECTTIMEOUT, IrcSocket::ID_SENDTIMEOUT, IrcSocket::ID_CLOSETIMEOUT})
      EXPECT_FALSE(app->hasTimeout(&s, id)) << id;
  }
};

// A registered connection to a scripted peer.
struct Live {
  EventRecorder rec;
  ScriptedPeer peer;
  TestSocket sock;
  explicit Live(FXApp* app) : sock(app, &rec) {
    sock.setServerName("127.0.0.1");
    sock.setServerPort(peer.port());
    sock.setNickName("me");
  }
  ~Live() {
    if (sock.getConnected()) sock.disconnect();
  }
  bool registered(FXApp* app) {
    if (sock.connectServer() != 1 || !peer.acceptClient()) return false;
    bool ok = peer.waitFor("USER xxx 0 * :xxx\r\n", 3000, [app] { vomeltest::pumpFor(app, 1); });
    peer.clearReceived();
    rec.clear();
    return ok;
  }
};

// ---- connecting

TEST_F(NetworkTest, UnansweredConnectEndsAtItsBoundWhileTheLoopAndOtherConnectionsGoOn) {
  Live other(app);
  ASSERT_TRUE(other.registered(app));
  UnansweredListener silent;
  ASSERT_TRUE(silent.ready());
  watchesBefore = vomeltest::loopWatchCount(app);

  EventRecorder rec;
  TestSocket sock(app, &rec, "CP1252", "#a,#b");
  sock.setServerName("127.0.0.1");
  sock.setServerPort(silent.port());
  sock.setConnectTimeout(1000);
  probe.start();
  const long long start = nowMs();
  EXPECT_EQ(1, sock.connectServer());
  EXPECT_LT(nowMs() - start, MAX_STALL_MS);
  EXPECT_TRUE(sock.getConnected());  // an attempt under way counts as connected

  // The other connection answers every PING while the attempt is pending.
  int rounds = 0;
  std::string failure;
  ASSERT_TRUE(pumpUntil(
      [&] {
        if (rec.has(IRC_ERROR) || !failure.empty()) return true;
        std::string ping = "PING :" + std::to_string(rounds) + "\r\n";
        other.peer.send(ping);
        if (!other.peer.waitFor("PONG :" + std::to_string(rounds) + "\r\n", 300,
                                [&] { vomeltest::pumpFor(app, 1); }))
          failure = "no answer to " + ping;
        rounds++;
        vomeltest::pumpFor(app, 10);
        return false;
      },
      5000))
      << rec.dump();
  const long long took = nowMs() - start;
  probe.stop();
  EXPECT_EQ("", failure);
  EXPECT_GE(rounds, 20);
  EXPECT_GE(took, 950);
  EXPECT_LT(took, 1600);
  EXPECT_LT(probe.longestGapMs(), MAX_STALL_MS);

  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ("Connecting to 127.0.0.1", rec.events[0].p1);
  EXPECT_EQ(IRC_ERROR, rec.events[1].type);
  EXPECT_EQ("Unable connect to: 127.0.0.1", rec.events[1].p1);
  EXPECT_FALSE(sock.getConnected());
  EXPECT_TRUE(sock.startChannels.empty());
  EXPECT_EQ(vomelnet::NO_SOCKET, sock.socketHandle);
  expectNothingLeft(sock);
  EXPECT_TRUE(other.sock.getConnected());
}

TEST_F(NetworkTest, PendingConnectIsCancelledByDisconnectAndByDestruction) {
  UnansweredListener silent;
  ASSERT_TRUE(silent.ready());
  EventRecorder rec;
  TestSocket* sock = new TestSocket(app, &rec);
  sock->setServerName("127.0.0.1");
  sock->setServerPort(silent.port());
  sock->setConnectTimeout(300);
  ASSERT_EQ(1, sock->connectServer());
  int fd = sock->socketHandle;
  EXPECT_TRUE(vomeltest::loopWatches(app, fd));
  bool connectedDuringEvent = false;
  rec.hook = [&](const IrcEvent& e) {
    if (e.eventType == IRC_DISCONNECT) connectedDuringEvent = sock->getConnected();
  };
  sock->disconnect();
  EXPECT_FALSE(sock->getConnected());
  EXPECT_TRUE(connectedDuringEvent);
  ASSERT_EQ(2u, rec.events.size()) << rec.dump();
  EXPECT_EQ(IRC_DISCONNECT, rec.events[1].type);
  EXPECT_EQ("Server 127.0.0.1 was disconnected", rec.events[1].p1);
  expectNothingLeft(*sock);
  vomeltest::pumpFor(app, 400);  // past the bound: no late error
  EXPECT_EQ(2u, rec.events.size()) << rec.dump();

  // The same object connects again, to a server that answers.
  ScriptedPeer peer;
  sock->setServerPort(peer.port());
  rec.clear();
  ASSERT_EQ(1, sock->connectServer());
  ASSERT_TRUE(peer.acceptClient());
  ASSERT_TRUE(peer.waitFor("USER ", 3000, [&] { vomeltest::pumpFor(app, 1); }));
  EXPECT_EQ("Connected to 127.0.0.1", rec.events.back().p1);
  sock->disconnect();

  // Destroyed while pending: nothing of it stays with the loop.
  sock->setServerPort(silent.port());
  ASSERT_EQ(1, sock->connectServer());
  delete sock;
  EXPECT_EQ(watchesBefore, vomeltest::loopWatchCount(app));
  vomeltest::pumpFor(app, 400);
}

// A name of the hosts file needs no name service (other names go to the
// resolver's worker: see the bad-host case of the connection tests).
TEST_F(NetworkTest, NameFromTheHostsFile) {
  for (const char* name : {"localhost", "LOCALHOST"}) {
    SCOPED_TRACE(name);
    ScriptedPeer peer;
    EventRecorder rec;
    TestSocket sock(app, &rec);
    sock.setServerName(name);
    sock.setServerPort(peer.port());
    sock.setNickName("me");
    ASSERT_EQ(1, sock.connectServer());
    ASSERT_TRUE(peer.acceptClient());
    ASSERT_TRUE(peer.waitFor("USER xxx 0 * :xxx\r\n", 3000, [&] { vomeltest::pumpFor(app, 1); }));
    EXPECT_EQ("NICK me\r\nUSER xxx 0 * :xxx\r\n", peer.readSettled());
    ASSERT_EQ(2u, rec.events.size()) << rec.dump();
    EXPECT_EQ("Connected to " + std::string(name), rec.events[1].p1);
    sock.disconnect();
    expectNothingLeft(sock);
  }
}

// ---- sending to a server that stops reading

std::string numberedLine(int i, size_t padding = 80) {
  return "line " + std::to_string(i) + " " + std::string(padding, 'a' + i % 26);
}

// Sends lines like a user who goes on typing: more only while little waits.
struct Producer {
  IrcSocket& sock;
  size_t total;
  size_t sent = 0;
  int next = 0;
  std::string expected;
  Producer(IrcSocket& s, size_t bytes) : sock(s), total(bytes) {}
  // At most a paste of 200 lines at a time.
  void step() {
    for (int n = 0; n < 200 && sent < total && sock.getWaitingBytes() < 256 * 1024; n++) {
      std::string text = numberedLine(next++);
      if (!sock.sendMsg("#c", text.c_str())) return;
      std::string line = "PRIVMSG #c :" + text + "\r\n";
      expected += line;
      sent += line.size();
    }
  }
  bool done() const { return sent >= total; }
};

const size_t FIVE_MB = 5 * 1000 * 1000;

TEST_F(NetworkTest, ServerThatPausesGetsEveryLineWholeAndInOrder) {
  Live live(app);
  ASSERT_TRUE(live.registered(app));
  live.peer.setSmallReceiveBuffer(64 * 1024);
  Producer producer(live.sock, FIVE_MB);
  probe.start();
  // The server reads nothing until bytes have piled up in the client.
  bool piled = pumpUntil(
      [&] {
        producer.step();
        return live.sock.getWaitingBytes() > 0 && !producer.done();
      },
      10000);
  ASSERT_TRUE(piled) << "the socket took everything";
  vomeltest::pumpFor(app, 300);
  EXPECT_GT(live.sock.getWaitingBytes(), 0);
  ASSERT_TRUE(pumpUntil(
      [&] {
        producer.step();
        live.peer.readAvailable(0, PEER_READ_STEP);
        return producer.done() && live.peer.received().size() == producer.expected.size();
      },
      30000))
      << live.peer.received().size() << " of " << producer.expected.size();
  probe.stop();
  EXPECT_LT(probe.longestGapMs(), MAX_STALL_MS);
  EXPECT_TRUE(live.peer.received() == producer.expected);
  EXPECT_TRUE(live.sock.getConnected());
  EXPECT_FALSE(live.rec.has(IRC_ERROR)) << live.rec.dump();
  EXPECT_EQ(0, live.sock.getWaitingBytes());
  EXPECT_FALSE(vomeltest::loopWatches(app, live.sock.socketHandle) &&
               app->hasTimeout(&live.sock, IrcSocket::ID_SENDTIMEOUT));
}

// A server that never reads again: the bound of no progress, or the bound of
// waiting bytes when the client sends all at once, ends the connection once.
TEST_F(NetworkTest, ServerThatNeverReadsIsLeftAtTheBound) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "all at once" : "paced");
    Live live(app);
    live.sock.setSendTimeout(800);
    ASSERT_TRUE(live.registered(app));
    live.peer.setSmallReceiveBuffer();
    Producer producer(live.sock, FIVE_MB);
    if (!atOnce) probe.start();
    long long start = nowMs();
    if (atOnce) {
      // Every call returns at once, its line sent, queued or refused; the
      // 6000 calls together are the test's own work, not a stall.
      int refused = 0;
      long long longestCall = 0;
      for (int i = 0; i < 6000; i++) {
        const long long before = nowMs();
        if (!live.sock.sendMsg("#c", numberedLine(i, 1000).c_str())) refused++;
        longestCall = std::max(longestCall, nowMs() - before);
      }
      EXPECT_GT(refused, 0);
      EXPECT_LT(longestCall, MAX_STALL_MS);
      probe.start();
    } else {
      ASSERT_TRUE(pumpUntil(
          [&] {
            producer.step();
            return live.rec.has(IRC_DISCONNECT);
          },
          10000))
          << live.rec.dump();
      EXPECT_GE(nowMs() - start, 800);
    }
    vomeltest::pumpFor(app, 100);
    probe.stop();
    EXPECT_LT(probe.longestGapMs(), MAX_STALL_MS);
    EXPECT_FALSE(live.sock.getConnected());
    ASSERT_EQ(2u, live.rec.events.size()) << live.rec.dump();
    EXPECT_EQ(IRC_ERROR, live.rec.events[0].type);
    EXPECT_EQ("Unable send data", live.rec.events[0].p1);
    EXPECT_EQ(IRC_DISCONNECT, live.rec.events[1].type);
    EXPECT_FALSE(live.sock.sendMsg("#c", "late"));
    EXPECT_EQ(2u, live.rec.events.size());
    expectNothingLeft(live.sock);
  }
}

// ---- closing with bytes still waiting

TEST_F(NetworkTest, DisconnectWritesTheRestAndQuitInTheBackground) {
  for (bool reads : {true, false}) {
    SCOPED_TRACE(reads ? "server reads again" : "server never reads");
    Live live(app);
    live.sock.setCloseTimeout(500);
    ASSERT_TRUE(live.registered(app));
    Producer producer(live.sock, 64 * FIVE_MB);
    ASSERT_TRUE(pumpUntil(
        [&] {
          producer.step();
          return live.sock.getWaitingBytes() > 0;
        },
        10000));
    producer.step();
    probe.start();
    long long start = nowMs();
    live.sock.disconnect("bye");
    EXPECT_LT(nowMs() - start, MAX_STALL_MS);
    EXPECT_FALSE(live.sock.getConnected());
    ASSERT_EQ(1u, live.rec.events.size()) << live.rec.dump();
    EXPECT_EQ(IRC_DISCONNECT, live.rec.events[0].type);
    EXPECT_TRUE(live.sock.isClosing());
    const std::string expected = producer.expected + "QUIT :bye\r\n";
    if (reads) {
      ASSERT_TRUE(pumpUntil(
          [&] {
            live.peer.readAvailable(0, PEER_READ_STEP);
            return live.peer.clientClosed();
          },
          5000));
      EXPECT_TRUE(live.peer.received() == expected)
          << live.peer.received().size() << " of " << expected.size();
    } else {
      ASSERT_TRUE(pumpUntil([&] { return !live.sock.isClosing(); }, 5000));
      EXPECT_GE(nowMs() - start, 450);
    }
    probe.stop();
    EXPECT_LT(probe.longestGapMs(), MAX_STALL_MS);
    EXPECT_FALSE(live.sock.isClosing());
    EXPECT_EQ(1u, live.rec.events.size()) << live.rec.dump();
    expectNothingLeft(live.sock);
  }
}

}  // namespace
