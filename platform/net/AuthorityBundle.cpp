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

// The entries of one PEM block, or null when it cannot be read. OpenSSL's reasons are not kept.
Authorities readPem(std::string_view text) {
  BIO* memory = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  Authorities read(memory ? PEM_X509_INFO_read_bio(memory, nullptr, nullptr, nullptr) : nullptr);
  BIO_free(memory);
  ERR_clear_error();
  return read;
}

// Whether a certificate block's text decodes to one certificate, every byte of it. The PEM reader stops
// after the first certificate of the bytes, so two run together (the END and BEGIN lines between them lost,
// the first text ending without padding) would be read as the first alone, the second authority unseen.
bool decodesToOneCertificate(std::string_view text, std::string_view label) {
  BIO* memory = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  char* name = nullptr;
  char* header = nullptr;
  unsigned char* data = nullptr;
  long length = 0;
  bool whole = false;
  if (memory && PEM_read_bio(memory, &name, &header, &data, &length) == 1) {
    const unsigned char* at = data;
    X509* certificate =
        label == "TRUSTED CERTIFICATE" ? d2i_X509_AUX(nullptr, &at, length) : d2i_X509(nullptr, &at, length);
    whole = certificate && at == data + length;
    X509_free(certificate);
  }
  BIO_free(memory);
  OPENSSL_free(name);
  OPENSSL_free(header);
  OPENSSL_free(data);
  ERR_clear_error();
  return whole;
}

int certificatesIn(const Authorities& read) {
  int count = 0;
  for (int index = 0; read && index < sk_X509_INFO_num(read.get()); ++index)
    count += sk_X509_INFO_value(read.get(), index)->x509 != nullptr;
  return count;
}

// One PEM block of the file: its label, its text and the lines it spans, counted from 1. `lastLine` is 0
// when no END line closes it, `firstLine` 0 for an END line that closes no block.
struct PemBlock {
  std::string_view label;
  std::string_view text;
  int firstLine = 0;
  int lastLine = 0;
};

// What follows the marker up to the closing dashes: "CERTIFICATE" of "-----BEGIN CERTIFICATE-----".
std::string_view labelAfter(std::string_view line, std::string_view marker) {
  std::string_view label = line.substr(marker.size());
  return label.substr(0, label.find("-----"));
}

// Every block, as the lines of the file open and close them; text outside blocks is commentary.
std::vector<PemBlock> pemBlocks(std::string_view bytes) {
  constexpr std::string_view kBegin = "-----BEGIN ", kEnd = "-----END ";
  std::vector<PemBlock> blocks;
  std::size_t begin = 0;
  int number = 0;
  for (std::size_t at = 0; at < bytes.size(); ++number) {
    const std::size_t next = std::min(bytes.find('\n', at), bytes.size());
    const std::string_view line = bytes.substr(at, next - at);
    const bool open = !blocks.empty() && blocks.back().firstLine != 0 && blocks.back().lastLine == 0;
    if (line.starts_with(kBegin)) {
      blocks.push_back({labelAfter(line, kBegin), {}, number + 1, 0});
      begin = at;
    } else if (line.starts_with(kEnd) && open) {
      blocks.back().text = bytes.substr(begin, std::min(next + 1, bytes.size()) - begin);
      blocks.back().lastLine = number + 1;
    } else if (line.starts_with(kEnd)) {
      blocks.push_back({labelAfter(line, kEnd), {}, 0, number + 1});
    }
    at = next + 1;
  }
  return blocks;
}

platform::Error damaged(const std::string& path, const std::string& why) {
  return {kAuthorityBundleErrorDomain, kAuthorityBundleDamagedEntry,
          "The certificate bundle " + path + " cannot be used: " + why};
}

// The authorities of the file's text, read block by block: a read of the whole text would take a block that
// lost its END line on to the next block's END, and the authority of that next block would be lost unseen.
// Null, said why, when a block cannot be read or no certificate is there.
Authorities readBlocks(const std::string& path, std::string_view bytes, platform::Error* error) {
  Authorities all(sk_X509_INFO_new_null());
  int certificates = 0;
  for (const PemBlock& block : pemBlocks(bytes)) {
    const bool certificate = block.label.ends_with("CERTIFICATE");
    certificates += certificate;
    const std::string which = (certificate ? "its certificate " + std::to_string(certificates)
                                           : "its " + std::string(block.label) + " entry");
    std::optional<std::string> why;
    if (block.firstLine == 0) {
      why = which + " (to line " + std::to_string(block.lastLine) + ") has no BEGIN line";
    } else if (block.lastLine == 0) {
      why = which + " (from line " + std::to_string(block.firstLine) + ") has no END line";
    } else if (Authorities read = readPem(block.text);
               !read || certificatesIn(read) != (certificate ? 1 : 0) ||
               (certificate && !decodesToOneCertificate(block.text, block.label))) {
      why = which + " (lines " + std::to_string(block.firstLine) + " to " + std::to_string(block.lastLine) +
            ") cannot be read";
    } else {
      while (sk_X509_INFO_num(read.get()) > 0) sk_X509_INFO_push(all.get(), sk_X509_INFO_shift(read.get()));
    }
    if (why) {
      if (error) *error = damaged(path, *why);
      return nullptr;
    }
  }
  if (!all || certificates == 0) {
    if (error)
      *error = {kAuthorityBundleErrorDomain, kAuthorityBundleWithoutCertificates,
                "The certificate bundle " + path + " holds no PEM certificate"};
    return nullptr;
  }
  return all;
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
  return readBlocks(path, *bytes, error);
}

}  // namespace net
