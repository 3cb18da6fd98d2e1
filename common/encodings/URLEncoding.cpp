/*
 * Percent-encodes text either as it stands or after converting it to a named character set, both
 * through the platform encoder.
 */
#include "common/encodings/URLEncoding.h"

#include "platform/foundation/Charsets.h"
#include "platform/foundation/TextCoding.h"

std::string URLEncodedString(std::string_view text) {
  return platform::percentEncode(text);
}

std::optional<std::string> URLEncodedStringWithCFStringEncoding(std::string_view text,
                                                                const std::string& charset) {
  std::optional<std::string> bytes = platform::encodeText(text, charset);
  // A text the set cannot represent stops here instead of being encoded in part.
  if (!bytes) return std::nullopt;
  return platform::percentEncode(*bytes);
}
