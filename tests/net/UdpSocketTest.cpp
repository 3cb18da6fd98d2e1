#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/UdpSocket.h"
#include "tests/support/TestEnvironment.h"

namespace {

using net::UdpSocket;

// One datagram as the delegate was given it, copied so a test can inspect it after the callback
// has returned.
struct Received {
  platform::Data data;
  long tag = 0;
  std::string host;
  std::uint16_t port = 0;
};

// Records every callback. Each receive callback returns `takes`, so a test can make a datagram
// leave the receive armed.
class RecordingDelegate : public net::UdpSocketDelegate {
 public:
  bool takes = true;
  std::vector<Received> received;
  std::vector<long> timedOut;

  bool udpSocketDidReceiveData(UdpSocket&, const platform::Data& data, long tag, const std::string& host,
                               std::uint16_t port) override {
    // The datagram is recorded before `takes` is returned, so one that is not taken still counts
    // towards waitForReceived.
    received.push_back({data, tag, host, port});
    return takes;
  }
  // Gets the tag of a receive whose time limit passed with nothing delivered.
  void udpSocketDidNotReceiveData(UdpSocket&, long tag) override { timedOut.push_back(tag); }
};

class UdpSocketTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    sender_ = UdpSocket::make(senderDelegate_);
    receiver_ = UdpSocket::make(receiverDelegate_);
    ASSERT_TRUE(sender_ && receiver_);
    // Port 0 lets the system pick a free port. The check on localPort() confirms a real port was
    // taken, which send() and the tests depend on.
    ASSERT_TRUE(sender_->bindToPort(0, "127.0.0.1"));
    ASSERT_TRUE(receiver_->bindToPort(0, "127.0.0.1"));
    ASSERT_NE(receiver_->localPort(), 0);
  }

  bool send(const platform::Data& data) {
    // Sends to the receiver's bound port, with the same -1 and 0 final arguments that every test
    // here passes.
    return sender_->sendData(data, "127.0.0.1", receiver_->localPort(), -1, 0);
  }
  // Waits (on the sockets, not the clock) until the receiver heard of `count` datagrams; the limit only ends
  // a wait for a datagram that never comes.
  bool waitForReceived(std::size_t count) {
    // The predicate counts every recorded datagram, taken or not.
    return platform::RunLoop::main().runUntil([&] { return receiverDelegate_->received.size() >= count; },
                                              60.0);
  }

  std::shared_ptr<RecordingDelegate> senderDelegate_ = std::make_shared<RecordingDelegate>();
  std::shared_ptr<RecordingDelegate> receiverDelegate_ = std::make_shared<RecordingDelegate>();
  std::shared_ptr<UdpSocket> sender_;
  std::shared_ptr<UdpSocket> receiver_;
};

// The tag 42 given to the armed receive comes back with the datagram. The source port matches the
// sender's bound port because the sender was bound explicitly in SetUp.
TEST_F(UdpSocketTest, ADatagramReachesTheArmedReceiveWithItsSourceAndTag) {
  receiver_->receiveWithTimeout(-1, 42);
  ASSERT_TRUE(send({0xA0, 0x01, 0x02}));
  ASSERT_TRUE(waitForReceived(1));
  const Received& got = receiverDelegate_->received[0];
  EXPECT_EQ(got.data, (platform::Data{0xA0, 0x01, 0x02}));
  EXPECT_EQ(got.tag, 42);
  EXPECT_EQ(got.host, "127.0.0.1");
  EXPECT_EQ(got.port, sender_->localPort());
}

// Traced: {1} is taken, so the receive is spent and {2} stays queued. Re-armed with takes=false,
// {2} arrives but the receive stays armed, so {3} arrives with no new arm. The counts go 1, 2, 3.
TEST_F(UdpSocketTest, ATakenDatagramSpendsTheReceiveAndOneNotTakenLeavesItWaiting) {
  receiver_->receiveWithTimeout(-1, 0);
  ASSERT_TRUE(send({1}));
  ASSERT_TRUE(waitForReceived(1));
  EXPECT_FALSE(receiver_->isReceiving());

  // Nothing armed: the next datagram waits in the system until a receive is armed again.
  ASSERT_TRUE(send({2}));
  // Had a receive been armed, draining the loop would have delivered {2}. The count staying at 1
  // shows it is held.
  runUntilIdle();
  EXPECT_EQ(receiverDelegate_->received.size(), 1u);
  receiverDelegate_->takes = false;
  receiver_->receiveWithTimeout(-1, 0);
  ASSERT_TRUE(waitForReceived(2));
  EXPECT_EQ(receiverDelegate_->received[1].data, platform::Data{2});
  EXPECT_TRUE(receiver_->isReceiving());

  ASSERT_TRUE(send({3}));
  ASSERT_TRUE(waitForReceived(3));
  EXPECT_EQ(receiverDelegate_->received[2].data, platform::Data{3});
}

TEST_F(UdpSocketTest, AReceiveEndsAtItsTimeLimit) {
  // The limit runs on the test clock. At 1.9 s nothing has fired. The further 0.1 s reaches the
  // 2.0 s limit, which reports tag 7 once and disarms the receive.
  receiver_->receiveWithTimeout(2.0, 7);
  advance(1.9);
  EXPECT_TRUE(receiverDelegate_->timedOut.empty());
  advance(0.1);
  EXPECT_EQ(receiverDelegate_->timedOut, std::vector<long>{7});
  EXPECT_FALSE(receiver_->isReceiving());
}

TEST_F(UdpSocketTest, SendsThatCannotBeQueuedAreRefused) {
  const std::uint16_t port = receiver_->localPort();
  // Each send is refused at the call: a host name, an octet above 255, a datagram one byte over
  // kMaximumDatagram, and a closed socket.
  EXPECT_FALSE(sender_->sendData({1}, "localhost", port, -1, 0));
  EXPECT_FALSE(sender_->sendData({1}, "127.0.0.256", port, -1, 0));
  EXPECT_FALSE(sender_->sendData(platform::Data(UdpSocket::kMaximumDatagram + 1), "127.0.0.1", port, -1, 0));
  sender_->close();
  EXPECT_FALSE(sender_->sendData({1}, "127.0.0.1", port, -1, 0));
}

TEST_F(UdpSocketTest, ASocketThatCannotBindWhereItWasToldIsClosedAndHearsNothing) {
  struct Case {
    const char* what;
    std::string address;
    std::uint16_t port;
  };
  const Case cases[] = {
      {"a port another socket holds", "127.0.0.1", receiver_->localPort()},
      {"an address of no interface here", "192.0.2.1", 0},
      {"not an IPv4 address", "localhost", 0},
  };
  for (const Case& c : cases) {
    // A fresh socket for each case; it shares receiverDelegate_, so anything it heard would show
    // up there.
    auto stranded = UdpSocket::make(receiverDelegate_);
    ASSERT_TRUE(stranded);
    EXPECT_FALSE(stranded->bindToPort(c.port, c.address)) << c.what;
    EXPECT_TRUE(stranded->isClosed()) << c.what;
    // A send would have bound it to every interface.
    EXPECT_FALSE(stranded->sendData({1}, "127.0.0.1", sender_->localPort(), -1, 0)) << c.what;
    // Once a bind has failed, arming a receive does nothing and the socket reports port 0.
    stranded->receiveWithTimeout(-1, 0);
    EXPECT_FALSE(stranded->isReceiving()) << c.what;
    EXPECT_EQ(stranded->localPort(), 0) << c.what;
  }
}

}  // namespace
