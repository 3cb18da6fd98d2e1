/*
 * Runs the Wi-Fi transport against a simulated scale over real loopback UDP sockets, with a test
 * clock that drives the hub's discovery cycles. Each discovery answer announces the device and
 * sets its countdown "Number" to 5; silent cycles count it down until the device is dropped, and a
 * disconnect is posted for the last one. The tests also cover sending to the address a device
 * answered from, ignoring malformed or foreign datagrams, rebinding the local port, and reading
 * texts out of a discovery answer. SetUp builds the simulated scale and writes both ports to the
 * shared configuration before it makes the transport and starts the hub.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/protocol/DeviceNotificationNames.h"
#include "device/transport/wifi/SCLXWifiTransmission.h"
#include "device/transport/wifi/ScaleDiscovery.h"
#include "platform/foundation/Configuration.h"
#include "tests/device/support/RealTransportTest.h"
#include "tools/monitor-sim/SimFrames.h"
#include "tools/monitor-sim/SimKeys.h"
#include "tools/monitor-sim/SimulatedWifiDevice.h"

namespace devicetest {
namespace {

using monitorsim::SimulatedWifiDevice;
using monitorsim::WifiIdentity;

// Device IDs are the MAC in upper-case hex, as the second MAC 00 11 22 AA BB DD below becomes
// "001122AABBDD".
constexpr char kScaleID[] = "001122AABBCC";
// The ID of a MAC that never answers discovery, used in leaving frames from a device the hub does
// not know.
constexpr char kStrangerID[] = "0A0B0C0D0E0F";

// Hears nothing; only sends.
class Mute : public net::UdpSocketDelegate {
  bool udpSocketDidReceiveData(net::UdpSocket&, const platform::Data&, long, const std::string&,
                               std::uint16_t) override {
    return false;
  }
};

class WifiTransportTest : public RealTransportTest {
 protected:
  void SetUp() override {
    RealTransportTest::SetUp();
    monitorsim::DeviceSettings settings;
    settings.productType = 0xA9;
    // value() fails the setup when deviceKeys.default is not configured.
    settings.authKey = monitorsim::configuredDeviceKey("deviceKeys.default").value();
    scale_ = SimulatedWifiDevice::make(identity(), settings);
    // Port 0 would mean the simulated scale has no socket to answer from.
    ASSERT_NE(scale_->port(), 0);
    auto& configuration = platform::Configuration::shared();
    configuration.set(kWifiLocalPortSetting, localPort());
    configuration.set(kWifiDevicePortSetting, scale_->port());
    // Recording starts before the transport exists, so no post made during start-up is missed.
    record(kDeviceOpenSessionNotification);
    record(kDeviceDisconnectNotification);
    record(kSG30RemoveMacFromArrayNotification);
    wifi_ = SCLXWifiTransmission::make();
    startHub(nullptr, wifi_);
  }

  virtual WifiIdentity identity() const { return {}; }
  // The phone's port: any free one.
  virtual std::uint16_t localPort() { return 0; }
  // Reads the bound socket's actual port; when localPort() is 0, the system picked it.
  std::uint16_t phonePort() const { return wifi_->udpSocket()->localPort(); }

  // Runs the clock to the hub's next discovery cycle (0.1 s after start, then every 5 s) and waits until the
  // scale has seen it and, when it answers, the transport has taken the answer.
  void cycle() {
    const std::size_t requests = scale_->discoveryRequests().size();
    const std::size_t opened = posted(kDeviceOpenSessionNotification).size();
    // Copied so that the wait below uses the answering setting in force at the time of the call.
    const bool answers = answers_;
    advance(nextCycle_ - now());
    // Cycles fall at 0.1, 5, 10, 15 s, and so on; three calls end at 10 s, which the first test
    // checks.
    nextCycle_ = nextCycle_ < 5 ? 5 : nextCycle_ + 5;
    // Waits for a new discovery request and, when the scale answers, for a new open-session post.
    // Without the wait, checks made right after cycle() would race the sockets.
    ASSERT_TRUE(waitFor([&] {
      return scale_->discoveryRequests().size() > requests &&
             (!answers || posted(kDeviceOpenSessionNotification).size() > opened);
    })) << "cycle at "
        << now();
  }
  // Keeps the fixture and the simulated scale in step, so cycle() knows whether to wait for an
  // announcement.
  void setAnswers(bool answers) {
    answers_ = answers;
    scale_->setAnswersDiscovery(answers);
  }
  // Comes back null once the transport has dropped the device.
  platform::Value remembered(const std::string& id) { return wifi_->getScaleSavedAllInformation()[id]; }
  // Counts the SG30RemoveMacFromArray posts whose userInfo names this ID.
  std::size_t leavingNoticesFor(const std::string& id) const {
    std::size_t count = 0;
    for (const Posted& p : posted(kSG30RemoveMacFromArrayNotification))
      count += p.userInfo["ID"].string() == id;
    return count;
  }
  // A device frame saying the device leaves: the hub answers it with "SG30RemoveMacFromArray" (a repeated
  // number is taken as a repeated frame).
  static platform::Data leavingFrame(const platform::Data& mac, std::uint8_t number = 0x03) {
    return monitorsim::deviceFrame(0x00, number, {0xA9, 0xEF}, mac);
  }

  std::shared_ptr<SimulatedWifiDevice> scale_;
  std::shared_ptr<SCLXWifiTransmission> wifi_;
  // The first discovery goes out 0.1 s after start.
  double nextCycle_ = 0.1;
  bool answers_ = true;
};

TEST_F(WifiTransportTest, DiscoveryGoesOutAsSevenBytesAndEveryAnswerAnnouncesTheDevice) {
  for (int i = 0; i < 3; ++i) cycle();

  ASSERT_EQ(scale_->discoveryRequests().size(), 3u);
  const monitorsim::DiscoveryRequest& first = scale_->discoveryRequests()[0];
  EXPECT_EQ(hex(first.bytes), "B0 04 00 00 FF D0 CF");
  EXPECT_DOUBLE_EQ(first.time, 0.1);
  EXPECT_EQ(first.host, "127.0.0.1");
  EXPECT_EQ(first.port, phonePort());
  EXPECT_DOUBLE_EQ(scale_->discoveryRequests()[2].time, 10.0);

  const std::vector<Posted> opened = posted(kDeviceOpenSessionNotification);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].object, nullptr);
  // Texts keep their NUL padding: the manufacturer and model are 16 characters each, and the scale
  // name is 32.
  const std::string zeros10(10, '\0');
  EXPECT_EQ(opened[0].userInfo,
            platform::Value::makeDictionary({{"ProtocolString", "com.vandu.BFSV01"},
                                             {"DeviceName", "SG30"},
                                             {"FirmwareVersion", "1.0.2"},
                                             {"HardwareVersion", "1.0.0"},
                                             {"Manufacture", "Nuvexa" + zeros10},
                                             {"ModelNumber", "SG30 11070" + std::string(6, '\0')},
                                             {"SerialNumber", "A1B2C3D4E5F6"},
                                             {"ScaleName", "SG30" + std::string(28, '\0')},
                                             {"IP", "127.0.0.1"},
                                             {"Number", "5"},
                                             {"ID", kScaleID},
                                             {"Type", 3}}));
  // A fresh answer sets the countdown to 5.
  EXPECT_EQ(remembered(kScaleID)["Number"].string(), "5");
  EXPECT_EQ(hub_->getAllWifiDevice().size(), 1u);
}

TEST_F(WifiTransportTest, ASilentDeviceCountsDownAndIsDroppedInItsSixthSilentCycle) {
  cycle();
  setAnswers(false);
  cycle();  // the answer of the first cycle still counts
  // With the cycle at 5 s not counted, the silent cycles at 10, 15, 20, 25 and 30 s bring Number
  // from 5 down to 0 without a disconnect.
  for (const char* left : {"5", "4", "3", "2", "1", "0"}) {
    EXPECT_EQ(remembered(kScaleID)["Number"].string(), left) << "at " << now();
    if (std::string(left) != "0") cycle();
  }
  EXPECT_TRUE(posted(kDeviceDisconnectNotification).empty());
  // The sixth silent cycle, at 35 s, drops the device and posts its record with Number "0".
  cycle();

  EXPECT_TRUE(remembered(kScaleID).isNull());
  ASSERT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  const Posted gone = posted(kDeviceDisconnectNotification)[0];
  EXPECT_DOUBLE_EQ(gone.time, 35.0);
  EXPECT_EQ(gone.object, nullptr);
  EXPECT_EQ(gone.userInfo["ID"].string(), kScaleID);
  EXPECT_EQ(gone.userInfo["Number"].string(), "0");
}

TEST_F(WifiTransportTest, OfTwoDevicesOnlyTheLastOneDroppedIsAnnounced) {
  WifiIdentity second;
  second.mac = bytes({0x00, 0x11, 0x22, 0xAA, 0xBB, 0xDD});
  cycle();
  // The second device answers once, unasked, and never again.
  ASSERT_TRUE(scale_->sendToPhone(monitorsim::wifiDiscoveryAnswer(second)));
  ASSERT_TRUE(waitFor([&] { return posted(kDeviceOpenSessionNotification).size() == 2; }));
  cycle();
  cycle();
  setAnswers(false);
  while (!remembered("001122AABBDD").isNull()) cycle();
  EXPECT_TRUE(posted(kDeviceDisconnectNotification).empty());
  while (!remembered(kScaleID).isNull()) cycle();

  // Only the drop that leaves no device is announced, and it names kScaleID.
  ASSERT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].userInfo["ID"].string(), kScaleID);
}

TEST_F(WifiTransportTest, ForgettingTheOnlyDeviceAnnouncesAnEmptyRecordAtTheNextCycle) {
  cycle();
  cycle();
  setAnswers(false);
  // Forgets the device at once without posting; the post comes only with the next cycle, and its
  // userInfo is an empty dictionary.
  hub_->clearDisconnectScale(kScaleID);
  EXPECT_TRUE(posted(kDeviceDisconnectNotification).empty());
  cycle();
  ASSERT_EQ(posted(kDeviceDisconnectNotification).size(), 1u);
  EXPECT_EQ(posted(kDeviceDisconnectNotification)[0].userInfo, platform::Value::makeDictionary());
}

class WifiTransportElsewhereTest : public WifiTransportTest {
 protected:
  WifiIdentity identity() const override {
    WifiIdentity elsewhere;
    elsewhere.address = {10, 1, 2, 3};
    return elsewhere;
  }
};

TEST_F(WifiTransportElsewhereTest, FramesGoWhereTheDeviceAnsweredFromAndTheHubAuthenticatesIt) {
  // Before discovery the ID is unknown, so sending to it fails with -1.
  EXPECT_EQ(wifi_->sendData(bytes({0xB0}), kScaleID), -1);
  cycle();
  EXPECT_EQ(remembered(kScaleID)["IP"].string(), "10.1.2.3");

  scale_->device().send({0xA9, 0xFF});  // asks to be authenticated
  // The hub must complete authentication and the device must have heard frames from the phone,
  // which shows that frames reach the device.
  ASSERT_TRUE(waitFor([&] { return hub_->isAuthenticated(kScaleID); }));
  EXPECT_TRUE(scale_->device().authenticated());
  EXPECT_FALSE(scale_->device().framesFromPhone().empty());
  // An ID that was never discovered still gets -1 after another device is known.
  EXPECT_EQ(wifi_->sendData(bytes({0xB0}), "001122AABBDD"), -1);
}

TEST_F(WifiTransportTest, DeviceFramesRestoreTheCountdownAndFramesOfUnknownDevicesStillReachTheHub) {
  cycle();
  setAnswers(false);
  cycle();
  cycle();
  // The cycle at 5 s still counts the earlier answer, so only the cycle at 10 s counts down, from
  // 5 to 4.
  ASSERT_EQ(remembered(kScaleID)["Number"].string(), "4");

  scale_->device().send({0xA9, 0x20});
  // Any frame from the device resets the countdown to 5 without a discovery answer.
  ASSERT_TRUE(waitFor([&] { return remembered(kScaleID)["Number"].string() == "5"; }));

  ASSERT_TRUE(scale_->sendToPhone(leavingFrame(bytes({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}))));
  ASSERT_TRUE(waitFor([&] { return leavingNoticesFor(kStrangerID) == 1; }));
  // A leaving frame from an unknown MAC is still passed to the hub, but it does not create a
  // record.
  EXPECT_TRUE(remembered(kStrangerID).isNull());
}

TEST_F(WifiTransportTest, ShortMalformedOrForeignDatagramsChangeNothing) {
  cycle();
  setAnswers(false);
  cycle();
  cycle();
  ASSERT_EQ(remembered(kScaleID)["Number"].string(), "4");
  const platform::Data mac = scale_->identity().mac;
  const platform::Data answer = monitorsim::wifiDiscoveryAnswer(scale_->identity());
  // Dropping the first byte and rewriting the header bytes gives an answer one field byte short,
  // whose length and checksum still agree.
  platform::Data shortAnswer(answer.begin() + 1,
                             answer.end());  // a field byte fewer, length and sum kept right
  shortAnswer[0] = 0xA0;
  shortAnswer[1] = 131;
  shortAnswer[4] = 0xA9;
  shortAnswer[5] = 0xF0;
  // Recomputed after the edits, so only the missing field byte makes this answer wrong.
  shortAnswer.back() = monitorsim::sealedChecksum(shortAnswer);
  platform::Data wrongSum = leavingFrame(mac);
  wrongSum.back() ^= 0xFF;
  platform::Data fromPhone = leavingFrame(mac);
  // 0xB0 is the first byte of the phone's own frames, as the discovery request shows.
  fromPhone[0] = 0xB0;
  platform::Data overlong = leavingFrame(mac);
  // One byte more than the length byte allows.
  overlong.push_back(0x00);

  auto muteDelegate = std::make_shared<Mute>();
  // A second socket on another port, so the same bytes arrive from an address the scale never
  // answered from.
  auto stranger = net::UdpSocket::make(muteDelegate);
  ASSERT_TRUE(stranger->bindToPort(0, "127.0.0.1"));
  struct Case {
    const char* what;
    platform::Data datagram;
    bool fromStranger;
  };
  const Case cases[] = {
      {"an answer cut short", platform::Data(answer.begin(), answer.end() - 1), false},
      {"a short answer whose length and sum agree", shortAnswer, false},
      {"a frame too short for its MAC", monitorsim::deviceFrame(0x00, 0x03, {0xEF}, mac), false},
      {"a wrong checksum", wrongSum, false},
      {"not a device's frame", fromPhone, false},
      {"a length byte that disagrees", overlong, false},
      {"an empty datagram", {}, false},
      {"the device's frame from another port", leavingFrame(mac), true},
      {"the device's answer from another port", answer, true},
  };
  const std::size_t opened = posted(kDeviceOpenSessionNotification).size();
  // Each barrier gets a fresh number (0x12, 0x14, ...), so the hub never takes it for a repeated
  // frame.
  std::uint8_t barrierNumber = 0x10;
  for (const Case& c : cases) {
    const std::size_t before = leavingNoticesFor(kStrangerID);
    const platform::Data barrier =
        leavingFrame(bytes({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}), barrierNumber += 2);
    // The barrier follows the datagram on the same path; once it is through, so is the datagram.
    for (const platform::Data* datagram : {&c.datagram, &barrier}) {
      if (c.fromStranger) {
        ASSERT_TRUE(stranger->sendData(*datagram, "127.0.0.1", phonePort(), -1, 0));
      } else {
        ASSERT_TRUE(scale_->sendToPhone(*datagram));
      }
    }
    // The barrier's notice shows the datagram before it has been handled as well.
    ASSERT_TRUE(waitFor([&] { return leavingNoticesFor(kStrangerID) > before; })) << c.what;
    // None of the rejected datagrams may post a notice, announce the scale or reset its countdown.
    EXPECT_EQ(leavingNoticesFor(kScaleID), 0u) << c.what;
    EXPECT_EQ(posted(kDeviceOpenSessionNotification).size(), opened) << c.what;
    EXPECT_EQ(remembered(kScaleID)["Number"].string(), "4") << c.what;
  }
}

TEST_F(WifiTransportTest, ARemadeSocketTakesBackItsPortAndTheDevicesStay) {
  cycle();
  const std::uint16_t port = phonePort();
  // Storing the bound port makes the rebuilt socket ask for the same port instead of a free one.
  platform::Configuration::shared().set(kWifiLocalPortSetting, port);
  const auto old = wifi_->udpSocket();
  hub_->commandRebuildUdpLinker();
  EXPECT_NE(wifi_->udpSocket(), old);
  EXPECT_EQ(phonePort(), port);
  // Rebuilding the socket keeps the known devices.
  EXPECT_FALSE(remembered(kScaleID).isNull());
  cycle();
  EXPECT_EQ(posted(kDeviceOpenSessionNotification).size(), 2u);
}

class WifiTransportPortTakenTest : public WifiTransportTest {
 protected:
  // Called from SetUp: another socket takes a free port before the transport is made, so the
  // transport's bind fails.
  std::uint16_t localPort() override {
    holder_ = net::UdpSocket::make(mute_);
    EXPECT_TRUE(holder_->bindToPort(0, "127.0.0.1"));
    return holder_->localPort();
  }

  std::shared_ptr<Mute> mute_ = std::make_shared<Mute>();
  std::shared_ptr<net::UdpSocket> holder_;
};

TEST_F(WifiTransportPortTakenTest, WithItsPortTakenTheTransportHearsNothingAndBindsWhenThePortIsFree) {
  const std::uint16_t port = holder_->localPort();
  // With no socket, sending to an address fails with -1.
  EXPECT_EQ(wifi_->udpSocket(), nullptr);
  EXPECT_EQ(wifi_->sendDataIP(scaleDiscoveryFrame(), "127.0.0.1"), -1);

  // Still taken at the next try; then the port is let go.
  advance(5.0);
  // The transport tries the port again after 5 s, and it is still taken.
  EXPECT_EQ(wifi_->udpSocket(), nullptr);
  holder_->close();
  advance(5.0);
  ASSERT_NE(wifi_->udpSocket(), nullptr);
  EXPECT_EQ(phonePort(), port);

  // After the two advances the clock stands at 10 s, so the next discovery cycle is at 15 s.
  nextCycle_ = 15.0;
  cycle();
  // The request came from the port taken back, so the scale answered there.
  EXPECT_EQ(scale_->discoveryRequests().back().port, port);
  EXPECT_FALSE(remembered(kScaleID).isNull());
}

TEST(ScaleDiscoveryAnswer, UnreadableTextsFallBackAndTheSerialKeepsTwelveCharacters) {
  WifiIdentity identity;
  identity.name = "\xFF\xFE scale";
  identity.manufacturer = "Nu\xC3";
  identity.serialNumber = "0123456789ABCDEF";
  const platform::Value record = scaleRecordFromAnswer(monitorsim::wifiDiscoveryAnswer(identity));
  // A name that cannot be read as text falls back to the value the test expects.
  EXPECT_EQ(record["ScaleName"].string(), "ffffffff");
  EXPECT_EQ(record["SerialNumber"].string(), "0123456789AB");
  // An unreadable manufacturer is left out of the record.
  EXPECT_FALSE(record.dictionary().contains("Manufacture"));
  EXPECT_EQ(record["ModelNumber"].string().substr(0, 10), "SG30 11070");
}

}  // namespace
}  // namespace devicetest
