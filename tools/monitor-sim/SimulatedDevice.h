#pragma once
// The device end of the monitor protocol, for any of the maker's devices on any link: it reads the phone's
// frames, acknowledges them (Bluetooth LE), joins the phone's segmented commands, answers the authentication
// handshake with the key it is given, numbers its own frames after the phone's, and sends single and
// segmented messages. Commands other than the handshake go to the command handler, where a device model (the
// KA10L monitor, a scale ...) answers them. It can misbehave on demand (Faults).
//
// It is transport-free: bytes come in through receive() and leave through the output callback, one call per
// frame (one Bluetooth LE notification value, one write to the accessory stream, one datagram).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "tools/monitor-sim/SimCipher.h"
#include "tools/monitor-sim/SimFrames.h"

namespace monitorsim {

enum class Link { BluetoothLE, Accessory, Wifi };

struct DeviceSettings {
  Link link = Link::BluetoothLE;
  std::uint8_t productType = 0xA1;
  CipherKey authKey{};
  // The 16-byte identity the session key is derived from.
  std::array<std::uint8_t, 16> identity{'N', 'X', '-', 'S', 'I', 'M', '-', 'M',
                                        'O', 'N', 'I', 'T', 'O', 'R', '0', '1'};
  // Accessory and Wi-Fi: answer the challenge in two frames (states 0x11 and 0x10).
  bool twoPartAnswer = false;
  // Wi-Fi: the MAC (6 bytes) that ends every frame before the checksum.
  platform::Data mac;
};

// Misbehaviour on demand. Counts apply to the device's messages (answers and sends), not to its
// acknowledgements, and run down as they are used.
struct Faults {
  bool silent = false;             // reads nothing, answers nothing
  int ignorePhoneFrames = 0;       // the next n good frames from the phone go unseen
  bool acknowledge = true;         // Bluetooth LE: acknowledge each frame from the phone
  int badChecksums = 0;            // the next n frames carry a wrong checksum
  int truncations = 0;             // the next n frames are cut short
  std::size_t truncateTo = 4;      // ... to this many bytes
  int duplicates = 0;              // the next n frames go out twice
  std::vector<int> segmentOrder;   // the next segmented message goes out in this order of segment positions
  int lostLastSegments = 0;        // the next segmented message loses its last n segments on the way
  int disconnectAtPhoneFrame = 0;  // the n-th good frame from the phone (from now) drops the link instead
};

struct PhoneAcknowledgement {
  std::uint8_t state = 0;
  std::uint8_t sequence = 0;
};

class SimulatedDevice {
 public:
  using Output = std::function<void(const platform::Data&)>;
  // A complete command from the phone (product type, command, arguments) that is not part of the handshake.
  using CommandHandler = std::function<void(const platform::Data& payload)>;

  explicit SimulatedDevice(DeviceSettings settings);

  void setOutput(Output output) { output_ = std::move(output); }
  void setDisconnectHandler(std::function<void()> handler) { disconnectHandler_ = std::move(handler); }
  void setCommandHandler(CommandHandler handler) { commandHandler_ = std::move(handler); }

  // Bytes from the phone, in pieces of any size.
  void receive(const platform::Data& bytes);

  // The answer to the phone's last command: on Bluetooth LE in segments numbered from that command's number
  // + 1 (state 0x00 for one segment), elsewhere one frame numbered that + 1.
  void answer(const platform::Data& payload);
  // A message of the device's own: on Bluetooth LE one frame with state 0xF0 that needs no acknowledgement.
  void send(const platform::Data& payload);
  // A message of the device's own in Bluetooth LE segments that the phone acknowledges.
  void sendSegmented(const platform::Data& payload);
  // Bytes exactly as given, past framing and faults.
  void sendRaw(const platform::Data& bytes);
  // Drops the link (the transport reports the disconnect).
  void disconnect();

  Faults& faults() { return faults_; }
  const DeviceSettings& settings() const { return settings_; }

  // What the device saw.
  const std::vector<platform::Data>& framesFromPhone() const { return framesFromPhone_; }
  const std::vector<platform::Data>& commandsFromPhone() const { return commandsFromPhone_; }
  const std::vector<PhoneAcknowledgement>& acknowledgements() const { return acknowledgements_; }
  bool authenticated() const { return authenticated_; }
  bool refusedByPhone() const { return refusedByPhone_; }

 private:
  void handleBluetoothFrame(const PhoneFrame& frame);
  void handleStreamFrame(const PhoneFrame& frame);
  void handleCommand(const platform::Data& payload);
  void answerChallenge(const platform::Data& r1);
  void checkChallengeAnswer(const platform::Data& r2Answer);
  CipherKey sessionKey() const;

  void emitSegments(const platform::Data& payload, std::uint8_t firstNumber);
  void emitMessage(platform::Data frame);
  void emit(const platform::Data& frame);
  platform::Data frameMac() const;

  DeviceSettings settings_;
  PhoneFrameReader reader_;
  Faults faults_;
  Output output_;
  std::function<void()> disconnectHandler_;
  CommandHandler commandHandler_;

  // The phone's segmented command being joined: payload pieces by position.
  std::vector<std::optional<platform::Data>> pieces_;
  std::uint8_t lastPhoneNumber_ = 0;
  std::uint8_t nextOwnNumber_ = 2;
  platform::Data r2_;
  std::optional<platform::Data> secondPart_;
  bool authenticated_ = false;
  bool refusedByPhone_ = false;

  std::vector<platform::Data> framesFromPhone_;
  std::vector<platform::Data> commandsFromPhone_;
  std::vector<PhoneAcknowledgement> acknowledgements_;
};

}  // namespace monitorsim
