/*
 * Finds the device key for a protocol and answer form. variantName maps the protocol to a variant
 * for Bluetooth LE or one-frame answers, and configurationKeyPath turns that variant into a
 * configuration path. forProtocol reads and parses that entry; it falls back first to the default
 * entry, then to a value-initialised key with an error logged.
 */
#include "device/authentication/DeviceAuthKey.h"

#include <charconv>
#include <optional>

#include "device/protocol/ProductTypeTable.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Log.h"

namespace {

constexpr char kDefaultKeyPath[] = "deviceKeys.default";

// The variant of a protocol, or nullptr for the default key.
const char* variantName(int index, AuthAnswerForm form) {
  // Protocols not listed here, such as BGV31, use the default key on Bluetooth LE.
  if (form == AuthAnswerForm::BluetoothLE) {
    switch (index) {
      case kProtocolBPV20:
        return "BPV20";
      case kProtocolPOV11:
      case kProtocolECGV01:
      case kProtocolAMV10:
        return "POV11";  // the three families share one key
      case kProtocolBGV32:
        return "BGV32";
      case kProtocolSCV10:
        return "SCV10";
      case kProtocolBWSV01:
        return "BWSV01";
      case kProtocolPOV20:
        return "POV20";
      case kProtocolAMV11:
        return "AMV11";
      case kProtocolBPV23:
        return "BPV23";
      case kProtocolAMV12:
        return "AMV12";
      case kProtocolBPV24:
        return "BPV24";
      case kProtocolBPAV10:
        return "BPAV10";
      default:
        return nullptr;
    }
  }
  if (form == AuthAnswerForm::OneFrame) {
    switch (index) {
      case kProtocolBPV20:
        return "BPV20";
      case kProtocolBGV31:
        return "BGV31";
      case kProtocolBPV23:
        return "BPV23";
      default:
        return nullptr;
    }
  }
  // Two-part answers, and any other form, always take the default key.
  return nullptr;
}

std::optional<Encode::Key> parseKey(const platform::Value& value) {
  // An entry must be an array of exactly four texts, each one to eight hexadecimal digits with
  // nothing else. So "1A2B" gives 0x1A2B, while "0x1A2B" fails.
  if (!value.isArray() || value.size() != 4) return std::nullopt;
  Encode::Key key{};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& text = value[i].string();
    if (text.empty() || text.size() > 8) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key[i], 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  return key;
}

}  // namespace

std::string DeviceAuthKey::configurationKeyPath(int protocolIndex, AuthAnswerForm form) {
  const char* variant = variantName(protocolIndex, form);
  // For example, BGV31 with a one-frame answer gives "deviceKeys.accessoryOrWifi.BGV31".
  if (!variant) return kDefaultKeyPath;
  return std::string(form == AuthAnswerForm::BluetoothLE ? "deviceKeys.bluetoothLE."
                                                         : "deviceKeys.accessoryOrWifi.") +
         variant;
}

Encode::Key DeviceAuthKey::forProtocol(int protocolIndex, AuthAnswerForm form) {
  std::string path = configurationKeyPath(protocolIndex, form);
  if (auto key = parseKey(platform::Configuration::shared().value(path))) return *key;
  // The default entry is not read twice when it was already the first choice.
  if (path != kDefaultKeyPath) {
    if (auto key = parseKey(platform::Configuration::shared().value(kDefaultKeyPath))) return *key;
  }
  platform::logError("device key " + path + " is missing or malformed in the configuration");
  return Encode::Key{};
}
