/*
 * Wraps OpenSSL for digests, HMAC and random bytes, and builds hexadecimal text and version 4
 * UUIDs on top of them.
 */
#include "platform/foundation/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

Data digest(const EVP_MD* type, std::string_view bytes) {
  // Sized for the largest digest, then cut to what EVP_Digest wrote (16 bytes for MD5, 20 for
  // SHA-1).
  Data out(EVP_MAX_MD_SIZE);
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, type, nullptr);
  out.resize(length);
  return out;
}

}  // namespace

std::string hexLower(const Data& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High nibble first: byte 0xA7 becomes "a7".
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

std::string md5Hex(std::string_view bytes) {
  return hexLower(digest(EVP_md5(), bytes));
}

Data sha1(std::string_view bytes) {
  return digest(EVP_sha1(), bytes);
}

Data hmacSha1(std::string_view key, std::string_view message) {
  Data out(EVP_MAX_MD_SIZE);
  unsigned length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(), &length);
  out.resize(length);
  return out;
}

Data randomBytes(std::size_t count) {
  Data out(count);
  // A zero count returns an empty buffer without asking OpenSSL.
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
  return out;
}

std::string uuidString() {
  Data bytes = randomBytes(16);
  // The top four bits of byte 6 become 0100 (version 4), and the top two bits of byte 8 become 10
  // (the RFC 4122 variant).
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  // Room for 32 hex digits, 4 hyphens and the terminating null.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace platform
