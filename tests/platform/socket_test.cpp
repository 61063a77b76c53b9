// The POSIX socket layer against local peers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <string>
#include <thread>

#include "platform/Socket.h"
#include "support/net/ScriptedPeer.h"

using namespace vomelnet;
using vomeltest::ScriptedPeer;

namespace {

sockaddr_in loopbackAddress(int port) {
  sockaddr_in a;
  memset(&a, 0, sizeof(a));
  a.sin_family = AF_INET;
  a.sin_port = htons((unsigned short)port);
  EXPECT_TRUE(resolveHost("127.0.0.1", &a.sin_addr));
  return a;
}

TEST(Resolve, NamesAndDottedAddresses) {
  in_addr a;
  ASSERT_TRUE(resolveHost("localhost", &a));
  EXPECT_EQ(htonl(INADDR_LOOPBACK), a.s_addr);
  ASSERT_TRUE(resolveHost("10.1.2.3", &a));
  EXPECT_EQ(htonl(0x0A010203), a.s_addr);
  EXPECT_FALSE(resolveHost("no-such-host.invalid", &a));
  EXPECT_FALSE(resolveHost(NULL, &a));
  // Dotted addresses only, no name service.
  ASSERT_TRUE(resolveNumericHost("10.1.2.3", &a));
  EXPECT_EQ(htonl(0x0A010203), a.s_addr);
  EXPECT_FALSE(resolveNumericHost("localhost", &a));
  EXPECT_FALSE(resolveNumericHost(NULL, &a));
  // The hosts file alone.
  ASSERT_TRUE(resolveFromHostsFile("localhost", &a));
  EXPECT_EQ(htonl(INADDR_LOOPBACK), a.s_addr);
  ASSERT_TRUE(resolveFromHostsFile("LocalHost", &a));
  EXPECT_FALSE(resolveFromHostsFile("no-such-host.invalid", &a));
  EXPECT_FALSE(resolveFromHostsFile("127.0.0.1", &a));
  EXPECT_FALSE(resolveFromHostsFile("", &a));
  EXPECT_TRUE(startup());
  cleanup();
}

TEST(Resolve, WorkerAnswersThroughItsHandle) {
  Resolver r("localhost");
  ASSERT_GE(r.readyHandle(), 0);
  pollfd p = {r.readyHandle(), POLLIN, 0};
  ASSERT_EQ(1, poll(&p, 1, 5000));
  EXPECT_TRUE(r.wait(0));
  in_addr a;
  ASSERT_TRUE(r.result(&a));
  EXPECT_EQ(htonl(INADDR_LOOPBACK), a.s_addr);

  Resolver bad(NULL);
  EXPECT_TRUE(bad.wait(1000));
  EXPECT_FALSE(bad.result(&a));
  // A request given up while its worker runs: the worker ends on its own.
  for (int i = 0; i < 20; i++) Resolver abandoned("localhost");
}

TEST(Connect, OutcomesWithoutWaiting) {
  EXPECT_EQ(-1, NO_SOCKET);
  // Refused.
  SocketHandle s = createSocket();
  ASSERT_NE(NO_SOCKET, s);
  ConnectState st = startConnect(s, loopbackAddress(vomeltest::refusedLocalPort()));
  if (st == CONNECT_PENDING) st = connectOutcome(s, 2000);
  EXPECT_EQ(CONNECT_FAILED, st);
  closeSocket(s);
  // Accepted through the backlog.
  ScriptedPeer peer;
  s = createSocket();
  st = startConnect(s, loopbackAddress(peer.port()));
  if (st == CONNECT_PENDING) st = connectOutcome(s, 2000);
  EXPECT_EQ(CONNECT_DONE, st);
  closeSocket(s);
  // A listener whose accept queue is full drops the SYN: the connect stays pending.
  int full = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in fa = loopbackAddress(0);
  ASSERT_EQ(0, bind(full, (sockaddr*)&fa, sizeof(fa)));
  ASSERT_EQ(0, listen(full, 0));
  socklen_t len = sizeof(fa);
  getsockname(full, (sockaddr*)&fa, &len);
  SocketHandle filler = createSocket();
  st = startConnect(filler, fa);
  if (st == CONNECT_PENDING) st = connectOutcome(filler, 2000);
  EXPECT_EQ(CONNECT_DONE, st);
  s = createSocket();
  EXPECT_EQ(CONNECT_PENDING, startConnect(s, fa));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CONNECT_PENDING, connectOutcome(s, 100));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_EQ(CONNECT_PENDING, connectOutcome(s, 0));
  closeSocket(s);
  closeSocket(filler);
  close(full);

  EXPECT_EQ(CONNECT_FAILED, startConnect(NO_SOCKET, loopbackAddress(1)));
  EXPECT_EQ(CONNECT_FAILED, connectOutcome(NO_SOCKET, 0));
  EXPECT_EQ(RECV_ERROR, receiveSome(NO_SOCKET, NULL, 0));
  EXPECT_EQ(SEND_ERROR, sendSome(NO_SOCKET, "x", 1));
  EXPECT_EQ("", localAddress(NO_SOCKET));
  shutdownSocket(NO_SOCKET);
  closeSocket(NO_SOCKET);
}

class ConnectedTest : public ::testing::Test {
protected:
  ScriptedPeer peer;
  SocketHandle s = NO_SOCKET;
  void SetUp() override {
    s = createSocket();
    ConnectState st = startConnect(s, loopbackAddress(peer.port()));
    if (st == CONNECT_PENDING) st = connectOutcome(s, 2000);
    ASSERT_EQ(CONNECT_DONE, st);
    ASSERT_TRUE(peer.acceptClient());
  }
  void TearDown() override { closeSocket(s); }
};

TEST_F(ConnectedTest, ReadsReportDataAgainAndClose) {
  char buf[16];
  EXPECT_EQ(RECV_AGAIN, receiveSome(s, buf, sizeof(buf)));
  peer.send("hello");
  long n = RECV_AGAIN;
  for (int i = 0; i < 200 && n == RECV_AGAIN; i++) {
    n = receiveSome(s, buf, sizeof(buf));
    if (n == RECV_AGAIN) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(5, n);
  EXPECT_EQ("hello", std::string(buf, 5));
  peer.closeClient();
  n = RECV_AGAIN;
  for (int i = 0; i < 200 && n == RECV_AGAIN; i++) {
    n = receiveSome(s, buf, sizeof(buf));
    if (n == RECV_AGAIN) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(RECV_CLOSED, n);
  EXPECT_EQ("127.0.0.1", localAddress(s));
}

TEST_F(ConnectedTest, SendToAPeerThatNeverReadsTakesWhatFitsAndNeverWaits) {
  peer.setSmallReceiveBuffer();
  std::string big(16 * 1024 * 1024, 'x');
  auto start = std::chrono::steady_clock::now();
  size_t taken = 0;
  long n = 0;
  while ((n = sendSome(s, big.data() + taken, big.size() - taken)) > 0) taken += (size_t)n;
  EXPECT_EQ(SEND_AGAIN, n);
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, big.size());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(0, sendSome(s, big.data(), 0));
}

TEST_F(ConnectedTest, SendToAClosedPeerFailsWithoutSignal) {
  peer.resetClient();
  peer.closeClient();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  long n = 0;
  for (int i = 0; i < 3 && n >= 0; i++) n = sendSome(s, "data\r\n", 6);
  EXPECT_EQ(SEND_ERROR, n);  // and the process is still alive: no SIGPIPE
}

}  // namespace
