/*
 * Exercises accessory sessions against simulated accessories. Endpoint plays the accessory side of
 * each session: it may refuse, keeps the channel, and collects the bytes the phone writes.
 * EventLog is set as delegate of both streams and of the accessory, so tests can ask afterwards
 * whether a given stream saw a given event. openScheduled gives a session whose streams are opened
 * and scheduled. Events only arrive when runUntilIdle drives the run loop. The tests cover when a
 * session may open, flow control through a small window, and what happens when an accessory is
 * unplugged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/accessory/AccessoryManager.h"
#include "platform/accessory/Session.h"
#include "platform/accessory/SimulatedAccessories.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

namespace {

using accessory::Accessory;
using accessory::AccessoryManager;
using accessory::Session;
using accessory::SessionChannel;
using accessory::SimulatedAccessories;
using accessory::StreamEvent;

// The accessory's end: records what the phone wrote and can answer.
class Endpoint : public accessory::AccessoryEndpoint {
 public:
  // accepts decides whether sessionOpened takes the session. channel is set only when it does.
  // received grows with each delivery from the phone, and closed turns true once the channel
  // closes.
  bool accepts = true;
  std::shared_ptr<SessionChannel> channel;
  platform::Data received;
  bool closed = false;

  // Returning false before storing the channel leaves channel null, which is how the refusal case
  // sees that no session was set up.
  bool sessionOpened(const std::string&, std::shared_ptr<SessionChannel> opened) override {
    if (!accepts) return false;
    channel = std::move(opened);
    // Both callbacks capture this, so the Endpoint must outlive its channel; each test keeps it in
    // a shared_ptr for its whole run. Bytes are appended, so several writes collect in order in
    // received.
    channel->setDeviceReceiver(
        [this](const platform::Data& bytes) { received.insert(received.end(), bytes.begin(), bytes.end()); },
        [this] { closed = true; });
    return true;
  }
};

// Records every stream event in order, paired with the stream's address, and counts disconnects.
// Clearing events lets a test look only for events that come after some point.
class EventLog : public accessory::StreamDelegate, public accessory::AccessoryDelegate {
 public:
  std::vector<std::pair<const accessory::Stream*, StreamEvent>> events;
  int disconnects = 0;

  void stream(accessory::Stream& stream, StreamEvent event) override { events.emplace_back(&stream, event); }
  void accessoryDidDisconnect(Accessory&) override { ++disconnects; }
  // Streams are matched by address, so the input and output of one session are told apart even
  // when both report the same event.
  bool saw(const accessory::Stream& stream, StreamEvent event) const {
    for (const auto& [s, e] : events) {
      if (s == &stream && e == event) return true;
    }
    return false;
  }
};

accessory::AccessoryInfo meterInfo() {
  return {"Meter", "Nuvexa", "GL10 2201", "SN0001", "1.0.0", "2.0.0", {"com.vandu.BGV30", "com.vandu.MGV10"}};
}

class AccessorySessionTest : public nxtest::TestEnvironment {
 protected:
  // Returns null when Session::make refuses, so callers ASSERT before use. The delegate is set
  // before open, so OpenCompleted and the first HasSpaceAvailable land in the log.
  std::shared_ptr<Session> openScheduled(const std::shared_ptr<Accessory>& accessory) {
    auto session = Session::make(accessory, "com.vandu.MGV10");
    if (!session) return nullptr;
    // The casts give the braced list a single element type, since the input and output streams
    // have different types.
    for (accessory::Stream* stream : {static_cast<accessory::Stream*>(session->inputStream().get()),
                                      static_cast<accessory::Stream*>(session->outputStream().get())}) {
      stream->setDelegate(log_);
      stream->scheduleInRunLoop();
      stream->open();
    }
    return session;
  }

  std::shared_ptr<EventLog> log_ = std::make_shared<EventLog>();
};

// Each case connects a fresh meter with its own endpoint, so no case depends on the one before.
TEST_F(AccessorySessionTest, ASessionOpensOnlyOnAProtocolAConnectedAccessoryOffersAndAccepts) {
  struct Case {
    const char* name;
    const char* protocol;
    bool accepts;
    bool unplugFirst;
    bool opens;
  };
  const Case cases[] = {
      {"offered", "com.vandu.MGV10", true, false, true},
      {"not offered", "com.vandu.BPV20", true, false, false},
      {"refused by the accessory", "com.vandu.MGV10", false, false, false},
      {"accessory gone", "com.vandu.MGV10", true, true, false},
  };
  for (const Case& c : cases) {
    auto endpoint = std::make_shared<Endpoint>();
    endpoint->accepts = c.accepts;
    std::shared_ptr<Accessory> meter = SimulatedAccessories::shared().connect(meterInfo(), endpoint);
    // Unplugging before Session::make means no session opens and the endpoint is never asked,
    // which leaves channel null as well.
    if (c.unplugFirst) SimulatedAccessories::shared().disconnect(meter->connectionID());
    auto session = Session::make(meter, c.protocol);
    EXPECT_EQ(session != nullptr, c.opens) << c.name;
    // The channel is checked too, so a session that opens on the phone side but is refused by the
    // accessory would be caught.
    EXPECT_EQ(endpoint->channel != nullptr, c.opens) << c.name;
  }
}

TEST_F(AccessorySessionTest, BytesFlowBothWaysAndAFullWindowHoldsTheWriterUntilTheAccessoryReads) {
  auto endpoint = std::make_shared<Endpoint>();
  // The trailing 4 is the window this test relies on: the output stream takes at most four bytes
  // while the accessory is not reading.
  auto meter = SimulatedAccessories::shared().connect(meterInfo(), endpoint, 4);
  auto session = openScheduled(meter);
  ASSERT_TRUE(session);
  runUntilIdle();
  const auto& input = *session->inputStream();
  auto& output = *session->outputStream();
  EXPECT_TRUE(log_->saw(input, StreamEvent::OpenCompleted));
  EXPECT_TRUE(log_->saw(output, StreamEvent::HasSpaceAvailable));

  // Two bytes from the accessory reach the phone only after the run loop runs. read then returns
  // the two that are there, not the eight the buffer could hold.
  endpoint->channel->sendToPhone({0xA0, 0x01});
  runUntilIdle();
  ASSERT_TRUE(log_->saw(input, StreamEvent::HasBytesAvailable));
  std::uint8_t buffer[8];
  EXPECT_EQ(session->inputStream()->read(buffer, sizeof buffer), 2);
  EXPECT_EQ(buffer[1], 0x01);

  // With reading paused, writing six bytes takes only four (1 to 4). The stream then reports no
  // space, and none of the bytes reach the endpoint.
  endpoint->channel->setDeviceReading(false);
  const platform::Data written = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(output.write(written.data(), written.size()), 4);
  EXPECT_FALSE(output.hasSpaceAvailable());
  // Clearing the log makes the later HasSpaceAvailable check prove that a new event came after the
  // window drained, not the one from opening.
  log_->events.clear();
  runUntilIdle();
  EXPECT_TRUE(endpoint->received.empty());

  // Once reading resumes, the four held bytes arrive in order, space is announced again, and the
  // two bytes left (5 and 6) are taken whole.
  endpoint->channel->setDeviceReading(true);
  runUntilIdle();
  EXPECT_EQ(endpoint->received, (platform::Data{1, 2, 3, 4}));
  EXPECT_TRUE(log_->saw(output, StreamEvent::HasSpaceAvailable));
  EXPECT_EQ(output.write(written.data() + 4, 2), 2);
}

// Only accessories connected after registerForLocalNotifications are announced, while
// connectedAccessories lists every connected one.
TEST_F(AccessorySessionTest, AnUnpluggedAccessoryEndsItsStreamsAndIsAnnouncedOnceRegistered) {
  auto& manager = AccessoryManager::sharedAccessoryManager();
  std::vector<std::pair<std::string, std::shared_ptr<Accessory>>> announced;
  int observer = 0;
  for (const char* name :
       {accessory::kAccessoryDidConnectNotification, accessory::kAccessoryDidDisconnectNotification}) {
    // The observer key is the local int, and the handler captures locals by reference, so the
    // posts are handled while the test is still running.
    platform::NotificationCenter::defaultCenter().addObserver(
        &observer, name, [&](const platform::Notification& n) {
          announced.emplace_back(n.name, manager.accessoryFromUserInfo(n.userInfo));
        });
  }
  auto endpoint = std::make_shared<Endpoint>();
  // quiet connects before registration, so it must not show up in announced, yet it counts in the
  // size-2 list.
  auto quiet = SimulatedAccessories::shared().connect(meterInfo(), std::make_shared<Endpoint>());
  manager.registerForLocalNotifications();
  auto meter = SimulatedAccessories::shared().connect(meterInfo(), endpoint);
  ASSERT_EQ(manager.connectedAccessories().size(), 2u);
  EXPECT_NE(meter->connectionID(), quiet->connectionID());

  meter->setDelegate(log_);
  auto session = openScheduled(meter);
  ASSERT_TRUE(session);
  endpoint->channel->sendToPhone({0xA0});
  // The byte is sent and the meter unplugged before any run-loop turn, so delivery and
  // disconnection are handled in the same runUntilIdle.
  SimulatedAccessories::shared().disconnect(meter->connectionID());
  runUntilIdle();

  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[0], std::make_pair(std::string(accessory::kAccessoryDidConnectNotification), meter));
  EXPECT_EQ(announced[1], std::make_pair(std::string(accessory::kAccessoryDidDisconnectNotification), meter));
  EXPECT_EQ(manager.connectedAccessories(), std::vector<std::shared_ptr<Accessory>>{quiet});
  EXPECT_FALSE(meter->isConnected());
  EXPECT_EQ(log_->disconnects, 1);
  // Bytes sent before the end can still be read.
  std::uint8_t byte = 0;
  // Bytes queued before the unplug can still be read. The input then ends, while the output
  // reports an error and refuses writes with -1.
  EXPECT_EQ(session->inputStream()->read(&byte, 1), 1);
  EXPECT_TRUE(log_->saw(*session->inputStream(), StreamEvent::EndEncountered));
  EXPECT_TRUE(log_->saw(*session->outputStream(), StreamEvent::ErrorOccurred));
  EXPECT_EQ(session->outputStream()->write(&byte, 1), -1);
}

}  // namespace
