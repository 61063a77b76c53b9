// The POSIX socket layer against local peers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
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
  EXPECT_TRUE(startup());
  cleanup();
}

TEST(Connect, RefusedPortFailsAndNoSocketIsMinusOne) {
  SocketHandle s = createSocket();
  ASSERT_NE(NO_SOCKET, s);
  EXPECT_EQ(-1, NO_SOCKET);
  EXPECT_FALSE(connectSocket(s, loopbackAddress(vomeltest::refusedLocalPort())));
  closeSocket(s);
  EXPECT_FALSE(connectSocket(NO_SOCKET, loopbackAddress(1)));
  EXPECT_EQ(RECV_ERROR, receiveSome(NO_SOCKET, NULL, 0));
  EXPECT_FALSE(sendAll(NO_SOCKET, "x", 1, 10));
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
    ASSERT_TRUE(connectSocket(s, loopbackAddress(peer.port())));
    ASSERT_TRUE(peer.acceptClient());
    ASSERT_TRUE(setNonBlocking(s));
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

TEST_F(ConnectedTest, SendToAPeerThatNeverReadsGivesUpAfterTheTimeout) {
  peer.setSmallReceiveBuffer();
  std::string big(16 * 1024 * 1024, 'x');
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sendAll(s, big.data(), big.size(), 300));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  start)
                .count();
  EXPECT_GE(ms, 250);
  EXPECT_LT(ms, 3000);
}

TEST_F(ConnectedTest, SendToAClosedPeerFailsWithoutSignal) {
  peer.resetClient();
  peer.closeClient();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  bool ok = true;
  for (int i = 0; i < 3 && ok; i++) ok = sendAll(s, "data\r\n", 6, 100);
  EXPECT_FALSE(ok);  // and the process is still alive: no SIGPIPE
}

}  // namespace
