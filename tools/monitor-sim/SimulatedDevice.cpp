/*
 * Runs the device's side of the protocol. receive cuts frames with PhoneFrameReader and applies
 * the receiving faults. It then routes Bluetooth LE frames through acknowledgement and segment
 * joining, and other frames straight to handleCommand. handleCommand runs the challenge handshake
 * itself and passes every other command to the handler. Outgoing messages go through emitSegments
 * or emitMessage, where the message faults are applied, then emit and the output callback.
 * lastPhoneNumber_ holds the phone's last frame number, and the device's own numbers advance by
 * two from nextOwnNumber_.
 */
#include "tools/monitor-sim/SimulatedDevice.h"

#include <algorithm>
#include <numeric>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Log.h"

namespace monitorsim {
namespace {

constexpr std::size_t kBlock = 16;
// Device segment states stay below the acknowledgement states 0xA0 .. 0xA9.
constexpr std::size_t kMaximumSegments = 10;
constexpr std::uint8_t kFirstPartState = 0x11;
constexpr std::uint8_t kSecondPartState = 0x10;

platform::Data concat(std::initializer_list<platform::Data> parts) {
  platform::Data all;
  for (const platform::Data& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

SimulatedDevice::SimulatedDevice(DeviceSettings settings)
    : settings_(std::move(settings)), reader_(settings_.link == Link::Wifi) {}

void SimulatedDevice::receive(const platform::Data& bytes) {
  if (faults_.silent) return;
  for (const PhoneFrame& frame : reader_.take(bytes)) {
    // This is checked again inside the loop so that a handler setting silent stops the remaining
    // frames cut from the same bytes.
    if (faults_.silent) return;
    if (faults_.ignorePhoneFrames > 0) {
      --faults_.ignorePhoneFrames;
      continue;
    }
    // Ignored frames do not count toward this. For example, a value of 2 passes the next frame and
    // drops the link at the second one, which is never recorded.
    if (faults_.disconnectAtPhoneFrame > 0 && --faults_.disconnectAtPhoneFrame == 0) {
      disconnect();
      return;
    }
    framesFromPhone_.push_back(frame.bytes);
    if (settings_.link == Link::BluetoothLE) {
      handleBluetoothFrame(frame);
    } else {
      handleStreamFrame(frame);
    }
  }
}

void SimulatedDevice::handleBluetoothFrame(const PhoneFrame& frame) {
  const std::uint8_t state = frame.state;
  // The phone's acknowledgements are only recorded.
  if (state >= 0xA0 && state <= 0xAF) {
    acknowledgements_.push_back({state, frame.sequence});
    return;
  }
  // A single message that needs no acknowledgement is handled at once.
  if (state == 0xF0) {
    lastPhoneNumber_ = frame.sequence;
    handleCommand(frame.payload);
    return;
  }
  // The high nibble is the segment count minus one, and the low nibble is the number of segments
  // still to come. For example, state 0x21 means three segments with one to come, so it takes
  // position 1.
  const int toCome = state & 0x0F;
  const int count = (state >> 4) + 1;
  if (state >= 0xA0 || toCome >= count) return;
  if (faults_.acknowledge) {
    // The acknowledgement goes through emit, so the message faults never touch it.
    emit(deviceFrame(static_cast<std::uint8_t>(0xA0 + toCome), static_cast<std::uint8_t>(frame.sequence + 1),
                     {settings_.productType}));
  }
  // The first segment starts a new command and drops any unfinished one. A later segment that
  // arrives before any first segment is acknowledged but then dropped.
  if (toCome == count - 1) pieces_.assign(static_cast<std::size_t>(count), std::nullopt);
  if (pieces_.size() != static_cast<std::size_t>(count)) return;  // the start of this command was missed
  const std::size_t position = static_cast<std::size_t>(count - 1 - toCome);
  if (position == 0) {
    pieces_[0] = frame.payload;
  } else {
    // Later segments repeat the product type, so their first byte is cut. The joined command then
    // starts with a single product type.
    pieces_[position] = frame.payload.size() > 1
                            ? platform::Data(frame.payload.begin() + 1, frame.payload.end())
                            : platform::Data();
  }
  // The answer is numbered after the final segment's number.
  if (toCome == 0) lastPhoneNumber_ = frame.sequence;
  if (!std::all_of(pieces_.begin(), pieces_.end(), [](const auto& piece) { return piece.has_value(); }))
    return;
  platform::Data command;
  for (const auto& piece : pieces_) command.insert(command.end(), piece->begin(), piece->end());
  pieces_.clear();
  handleCommand(command);
}

void SimulatedDevice::handleStreamFrame(const PhoneFrame& frame) {
  if (frame.state >= 0xA0) {
    acknowledgements_.push_back({frame.state, frame.sequence});
    // The acknowledgement with payload A2 FA releases a held second part. Its number is the
    // acknowledgement's + 1, and the device's own numbering resumes two after that.
    if (frame.payload == platform::Data{0xA2, 0xFA} && secondPart_) {
      emitMessage(deviceFrame(kSecondPartState, static_cast<std::uint8_t>(frame.sequence + 1), *secondPart_,
                              frameMac()));
      nextOwnNumber_ = static_cast<std::uint8_t>(frame.sequence + 3);
      secondPart_.reset();
    } else if (frame.payload.size() >= 2 && frame.payload[1] == 0xFE) {
      refusedByPhone_ = true;
    }
    return;
  }
  lastPhoneNumber_ = frame.sequence;
  handleCommand(frame.payload);
}

void SimulatedDevice::handleCommand(const platform::Data& payload) {
  commandsFromPhone_.push_back(payload);
  // A payload shorter than two bytes gives command 0, which matches no handshake case.
  const std::uint8_t command = payload.size() >= 2 ? payload[1] : 0;
  // This needs at least 18 bytes: product type, command and a 16-byte block. Any bytes after the
  // block are ignored.
  const bool carriesBlock = payload.size() >= 2 + kBlock;
  if (command == 0xFA && carriesBlock) {
    answerChallenge(platform::Data(payload.begin() + 2, payload.begin() + 2 + kBlock));
  } else if (command == 0xFC && carriesBlock) {
    checkChallengeAnswer(platform::Data(payload.begin() + 2, payload.begin() + 2 + kBlock));
  } else if (command == 0xFE) {
    refusedByPhone_ = true;
  } else if (commandHandler_) {
    commandHandler_(payload);
  }
}

CipherKey SimulatedDevice::sessionKey() const {
  // The session key is the identity enciphered with the configured key.
  return cipherKey(
      encipher(platform::Data(settings_.identity.begin(), settings_.identity.end()), settings_.authKey));
}

void SimulatedDevice::answerChallenge(const platform::Data& r1) {
  const platform::Data r1Answer = decipher(r1, sessionKey());
  r2_ = platform::randomBytes(kBlock);
  // Each byte is mapped into 1..254. For example, 0 becomes 1, 253 becomes 254, 254 becomes 1 and
  // 255 becomes 2.
  for (std::uint8_t& byte : r2_) byte = static_cast<std::uint8_t>(byte % 254 + 1);
  authenticated_ = false;
  refusedByPhone_ = false;

  const platform::Data head = {settings_.productType, 0xFB};
  const platform::Data identity(settings_.identity.begin(), settings_.identity.end());
  // The first part carries the identity and r1's answer, and r2 waits for the phone's
  // acknowledgement. For example, with a phone frame of 5, the first part is 6 and the next own
  // number is 8.
  if (settings_.link != Link::BluetoothLE && settings_.twoPartAnswer) {
    secondPart_ = concat({head, r2_});
    emitMessage(deviceFrame(kFirstPartState, static_cast<std::uint8_t>(lastPhoneNumber_ + 1),
                            concat({head, identity, r1Answer}), frameMac()));
    nextOwnNumber_ = static_cast<std::uint8_t>(lastPhoneNumber_ + 3);
    return;
  }
  answer(concat({head, identity, r1Answer, r2_}));
}

void SimulatedDevice::checkChallengeAnswer(const platform::Data& r2Answer) {
  // An empty r2_ means no challenge was answered, so an FC arriving before any FA always fails.
  authenticated_ = !r2_.empty() && encipher(r2_, sessionKey()) == r2Answer;
  answer({settings_.productType, static_cast<std::uint8_t>(authenticated_ ? 0xFD : 0xFE)});
}

void SimulatedDevice::answer(const platform::Data& payload) {
  // For example, after phone frame 7, Bluetooth LE segments are numbered 8, 10, 12, and other
  // links send frame 8 and then continue at 10. The byte wraps past 255.
  const auto first = static_cast<std::uint8_t>(lastPhoneNumber_ + 1);
  if (settings_.link == Link::BluetoothLE) {
    emitSegments(payload, first);
    return;
  }
  emitMessage(deviceFrame(0x00, first, payload, frameMac()));
  nextOwnNumber_ = static_cast<std::uint8_t>(first + 2);
}

void SimulatedDevice::send(const platform::Data& payload) {
  const std::uint8_t state = settings_.link == Link::BluetoothLE ? 0xF0 : 0x00;
  emitMessage(deviceFrame(state, nextOwnNumber_, payload, frameMac()));
  nextOwnNumber_ = static_cast<std::uint8_t>(nextOwnNumber_ + 2);
}

void SimulatedDevice::sendSegmented(const platform::Data& payload) {
  emitSegments(payload, nextOwnNumber_);
}

void SimulatedDevice::sendRaw(const platform::Data& bytes) {
  emit(bytes);
}

void SimulatedDevice::emitSegments(const platform::Data& payload, std::uint8_t firstNumber) {
  std::vector<platform::Data> segments = segmentPayloads(payload);
  const std::size_t count = segments.size();
  // An over-long message is logged and nothing is sent. At the most, 10 segments, the first state
  // is 9*16+9 = 0x99.
  if (count == 0 || count > kMaximumSegments) {
    platform::logError("simulated device: a message of " + std::to_string(payload.size()) +
                       " bytes does not fit in Bluetooth LE segments");
    return;
  }
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  // A fault order is used only when its length matches the segment count, and is then consumed.
  // Positions outside the range are skipped below.
  if (faults_.segmentOrder.size() == count) order = std::exchange(faults_.segmentOrder, {});
  const std::size_t lost = std::min<std::size_t>(std::exchange(faults_.lostLastSegments, 0), count);
  for (int position : order) {
    const auto i = static_cast<std::size_t>(position);
    if (i >= count - lost) continue;
    // For example, with 3 segments, positions 0, 1 and 2 get states 0x22, 0x21 and 0x20 and
    // numbers first, first+2 and first+4. A single segment gets state 0x00.
    const auto state = static_cast<std::uint8_t>((count - 1) * 16 + (count - 1 - i));
    emitMessage(deviceFrame(state, static_cast<std::uint8_t>(firstNumber + 2 * i), segments[i]));
  }
  // Numbering moves past lost segments too.
  nextOwnNumber_ = static_cast<std::uint8_t>(firstNumber + 2 * count);
}

void SimulatedDevice::emitMessage(platform::Data frame) {
  if (faults_.badChecksums > 0) {
    --faults_.badChecksums;
    // This flips the checksum byte. The truncation and duplicate faults are applied after it, each
    // consuming one count per message.
    frame.back() ^= 0xFF;
  }
  if (faults_.truncations > 0) {
    --faults_.truncations;
    frame.resize(std::min(frame.size(), faults_.truncateTo));
  }
  int times = 1;
  if (faults_.duplicates > 0) {
    --faults_.duplicates;
    times = 2;
  }
  for (int i = 0; i < times; ++i) emit(frame);
}

void SimulatedDevice::emit(const platform::Data& frame) {
  if (output_) output_(frame);
}

platform::Data SimulatedDevice::frameMac() const {
  return settings_.link == Link::Wifi ? settings_.mac : platform::Data();
}

void SimulatedDevice::disconnect() {
  pieces_.clear();
  secondPart_.reset();
  authenticated_ = false;
  // A fresh reader drops any partial frame, so it cannot join bytes from the next link.
  reader_ = PhoneFrameReader(settings_.link == Link::Wifi);
  if (disconnectHandler_) disconnectHandler_();
}

}  // namespace monitorsim
