#include "platform/net/AuthorityBundle.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace net {
namespace {

// The whole file, or nullopt with errno telling why (a folder opens, and fails at the read).
std::optional<std::string> readWhole(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  ssize_t count;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(count));
  const int cause = errno;
  ::close(fd);
  if (count < 0) {
    errno = cause;
    return std::nullopt;
  }
  return bytes;
}

// The entries of PEM text, or null when one of them cannot be read. OpenSSL's reasons are not kept.
Authorities readPem(std::string_view text) {
  BIO* memory = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  Authorities read(memory ? PEM_X509_INFO_read_bio(memory, nullptr, nullptr, nullptr) : nullptr);
  BIO_free(memory);
  ERR_clear_error();
  return read;
}

bool holdsCertificate(const Authorities& read) {
  for (int index = 0; read && index < sk_X509_INFO_num(read.get()); ++index)
    if (sk_X509_INFO_value(read.get(), index)->x509) return true;
  return false;
}

// One "-----BEGIN ...-----" block of the file: its text and the lines it spans, counted from 1; `lastLine`
// is 0 when no END line follows it.
struct PemBlock {
  std::string_view label;
  std::string_view text;
  int firstLine = 0;
  int lastLine = 0;
};

std::vector<PemBlock> pemBlocks(std::string_view bytes) {
  constexpr std::string_view kBegin = "-----BEGIN ", kEnd = "-----END ", kDashes = "-----";
  std::vector<PemBlock> blocks;
  std::size_t begin = 0;
  int number = 0;
  for (std::size_t at = 0; at < bytes.size(); ++number) {
    const std::size_t next = std::min(bytes.find('\n', at), bytes.size());
    const std::string_view line = bytes.substr(at, next - at);
    if (line.starts_with(kBegin)) {
      std::string_view label = line.substr(kBegin.size());
      blocks.push_back({label.substr(0, label.find(kDashes)), {}, number + 1, 0});
      begin = at;
    } else if (!blocks.empty() && blocks.back().lastLine == 0 && line.starts_with(kEnd)) {
      blocks.back().text = bytes.substr(begin, next - begin);
      blocks.back().lastLine = number + 1;
    }
    at = next + 1;
  }
  return blocks;
}

// Why a file whose text cannot serve as a bundle cannot: the first of its entries that cannot be read.
platform::Error whyRefused(const std::string& path, std::string_view bytes) {
  const std::string bundle = "The certificate bundle " + path;
  int certificates = 0;
  for (const PemBlock& block : pemBlocks(bytes)) {
    const bool certificate = block.label.ends_with("CERTIFICATE");
    certificates += certificate;
    const std::string which = (certificate ? "its certificate " + std::to_string(certificates)
                                           : "its " + std::string(block.label) + " entry");
    if (block.lastLine == 0)
      return {kAuthorityBundleErrorDomain, kAuthorityBundleDamagedEntry,
              bundle + " cannot be used: " + which + " (from line " + std::to_string(block.firstLine) +
                  ") has no END line"};
    if (!readPem(block.text))
      return {kAuthorityBundleErrorDomain, kAuthorityBundleDamagedEntry,
              bundle + " cannot be used: " + which + " (lines " + std::to_string(block.firstLine) + " to " +
                  std::to_string(block.lastLine) + ") cannot be read"};
  }
  return {kAuthorityBundleErrorDomain, kAuthorityBundleWithoutCertificates,
          bundle + " holds no PEM certificate"};
}

}  // namespace

void AuthoritiesRelease::operator()(stack_st_X509_INFO* authorities) const {
  sk_X509_INFO_pop_free(authorities, X509_INFO_free);
}

Authorities readAuthorityBundle(const std::string& path, platform::Error* error) {
  std::optional<std::string> bytes = readWhole(path);
  if (!bytes) {
    if (error)
      *error = {kAuthorityBundleErrorDomain, kAuthorityBundleUnreadable,
                "The certificate bundle " + path + " cannot be read: " + std::strerror(errno)};
    return nullptr;
  }
  Authorities read = readPem(*bytes);
  if (holdsCertificate(read)) return read;
  if (error) *error = whyRefused(path, *bytes);
  return nullptr;
}

}  // namespace net
