/*
 * Reads a device key from a configuration entry that must be an array of exactly four hexadecimal
 * strings. Any other shape, or any word that is empty, out of range or not fully hexadecimal,
 * gives no key.
 */
#include "tools/monitor-sim/SimKeys.h"

#include <charconv>

#include "platform/foundation/Configuration.h"

namespace monitorsim {

std::optional<CipherKey> configuredDeviceKey(const std::string& keyPath) {
  platform::Value words = platform::Configuration::shared().value(keyPath);
  if (!words.isArray() || words.size() != 4) return std::nullopt;
  CipherKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const std::string& text = words[i].string();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key[i], 16);
    // from_chars stops at the first character that is not hexadecimal. The end check therefore
    // rejects words with trailing text.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
  return key;
}

}  // namespace monitorsim
