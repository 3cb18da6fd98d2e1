// The handshake's cipher, random challenges and key selection.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "device/authentication/DeviceAuthKey.h"
#include "device/authentication/Encode.h"
#include "device/protocol/ProductTypeTable.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Xxtea.h"
#include "tests/device/support/DeviceHubTest.h"
#include "tools/monitor-sim/SimCipher.h"

namespace devicetest {
namespace {

// Lays out each word lowest byte first, so 0x01020304 becomes 04 03 02 01, the order in which the
// cipher reads its blocks.
platform::Data littleEndian(const std::vector<std::uint32_t>& words) {
  platform::Data bytes;
  for (std::uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return bytes;
}

// The application's cipher and the simulated devices' own must each agree with the published algorithm:
// were they only checked against each other, a shared fault would cancel out.
TEST(CipherTest, TheApplicationsAndTheSimulatorsCiphersMatchPublishedVectors) {
  struct Vector {
    Encode::Key key;
    std::vector<std::uint32_t> plain;
    std::vector<std::uint32_t> cipher;
  };
  const Encode::Key zero = {0, 0, 0, 0};
  const Encode::Key key = {0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF};
  // Two-word blocks under the zero key, and blocks of the handshake's four words under a key whose words
  // all differ, so that every step of the key schedule counts.
  const Vector vectors[] = {
      {zero, {0, 0}, {0x053704AB, 0x575D8C80}},
      {zero, {0x01020304, 0x05060708}, {0xE6911910, 0x0C35DCDA}},
      {key,
       {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F},
       {0x3EA0E16C, 0x9969535A, 0xE4796D50, 0xF217EEEA}},
      {key,
       {0x01234567, 0x89ABCDEF, 0x01234567, 0x89ABCDEF},
       {0x2B4AB1A4, 0x0E487B6D, 0x9A3AACC7, 0xE4132216}},
  };
  // Each vector is checked in both directions on both ciphers; the application's cipher is also
  // given the byte count.
  const Encode encode;
  for (const Vector& v : vectors) {
    const platform::Data plain = littleEndian(v.plain);
    const platform::Data cipher = littleEndian(v.cipher);
    EXPECT_EQ(hex(encode.encode(plain, plain.size(), v.key)), hex(cipher));
    EXPECT_EQ(hex(encode.decode(cipher, cipher.size(), v.key)), hex(plain));
    EXPECT_EQ(hex(monitorsim::encipher(plain, v.key)), hex(cipher));
    EXPECT_EQ(hex(monitorsim::decipher(cipher, v.key)), hex(plain));
  }
}

TEST(EncodeTest, EnciphersLittleEndianWordsAndLeavesASingleWordAlone) {
  const Encode encode;
  const Encode::Key key = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
  const platform::Data block = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});

  // The sixteen bytes read as four little-endian words.
  std::array<std::uint32_t, 4> words = {0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D};
  EXPECT_EQ(encode.uint8ConvertToUint32(block), words);
  // xxteaEncrypt works in place, so words then holds the cipher words that encode's output must
  // match.
  platform::xxteaEncrypt(words, key);
  platform::Data enciphered = encode.encode(block, block.size(), key);
  EXPECT_EQ(encode.uint8ConvertToUint32(enciphered), words);
  // decode undoes encode under the same key.
  EXPECT_EQ(encode.decode(enciphered, enciphered.size(), key), block);

  // A single four-byte word comes back as it was, not enciphered.
  EXPECT_EQ(encode.encode(bytes({9, 8, 7, 6}), 4, key), bytes({9, 8, 7, 6}));
}

TEST(EncodeTest, ChallengeBytesLieIn1To254) {
  // Challenge bytes must avoid both 0 and 255.
  platform::Data random = Encode().generateRandomNub(4096);
  ASSERT_EQ(random.size(), 4096u);
  std::set<std::uint8_t> seen(random.begin(), random.end());
  EXPECT_GE(*seen.begin(), 1);
  EXPECT_LE(*seen.rbegin(), 254);
  // More than 200 distinct values out of 254 possible in 4096 draws shows the bytes are spread and
  // not stuck on a few.
  EXPECT_GT(seen.size(), 200u);
}

using DeviceKeyTest = DeviceHubTest;

TEST_F(DeviceKeyTest, EachProtocolAndAnswerFormUsesItsConfiguredKey) {
  struct Case {
    int index;
    AuthAnswerForm form;
    const char* keyPath;
  };
  // On Bluetooth LE, a family uses its own key where one is configured: ECGV01 and AMV10 share the
  // POV11 key, and the others fall back to the default. BGV31 has its own key only in the
  // one-frame form, and BPV24's own key is for Bluetooth LE only.
  const Case cases[] = {
      {kProtocolBPV24, AuthAnswerForm::BluetoothLE, "deviceKeys.bluetoothLE.BPV24"},
      {kProtocolECGV01, AuthAnswerForm::BluetoothLE, "deviceKeys.bluetoothLE.POV11"},
      {kProtocolAMV10, AuthAnswerForm::BluetoothLE, "deviceKeys.bluetoothLE.POV11"},
      {kProtocolTemperV01, AuthAnswerForm::BluetoothLE, "deviceKeys.default"},
      {kProtocolBGV31, AuthAnswerForm::BluetoothLE, "deviceKeys.default"},
      {kProtocolBGV31, AuthAnswerForm::OneFrame, "deviceKeys.accessoryOrWifi.BGV31"},
      {kProtocolBPV24, AuthAnswerForm::OneFrame, "deviceKeys.default"},
      {kProtocolBPV20, AuthAnswerForm::TwoParts, "deviceKeys.default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceAuthKey::configurationKeyPath(c.index, c.form), c.keyPath) << c.index;
    platform::Value words = platform::Configuration::shared().value(c.keyPath);
    // Each configured key is four hex strings, parsed here base 16 into the words forProtocol must
    // return.
    ASSERT_EQ(words.size(), 4u) << c.keyPath;
    Encode::Key expected{};
    for (std::size_t i = 0; i < 4; ++i) expected[i] = std::stoul(words[i].string(), nullptr, 16);
    EXPECT_EQ(DeviceAuthKey::forProtocol(c.index, c.form), expected) << c.keyPath;
  }
}

TEST_F(DeviceKeyTest, AMissingVariantFallsBackToTheDefaultKey) {
  // Setting an empty value removes the BPV24 key, so forProtocol falls back to the key it gives
  // for no protocol.
  platform::Configuration::shared().set("deviceKeys.bluetoothLE.BPV24", platform::Value());
  EXPECT_EQ(DeviceAuthKey::forProtocol(kProtocolBPV24, AuthAnswerForm::BluetoothLE),
            DeviceAuthKey::forProtocol(kNoProtocolIndex, AuthAnswerForm::BluetoothLE));
}

}  // namespace
}  // namespace devicetest
