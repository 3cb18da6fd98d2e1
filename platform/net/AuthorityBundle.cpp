#include "platform/net/AuthorityBundle.h"

#include <fcntl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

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
  BIO* memory = BIO_new_mem_buf(bytes->data(), static_cast<int>(bytes->size()));
  Authorities read(memory ? PEM_X509_INFO_read_bio(memory, nullptr, nullptr, nullptr) : nullptr);
  BIO_free(memory);
  bool anyCertificate = false;
  for (int index = 0; read && index < sk_X509_INFO_num(read.get()); ++index)
    anyCertificate = anyCertificate || sk_X509_INFO_value(read.get(), index)->x509;
  if (!anyCertificate) {
    if (error)
      *error = {kAuthorityBundleErrorDomain, kAuthorityBundleWithoutCertificates,
                "The certificate bundle " + path + " holds no PEM certificate"};
    return nullptr;
  }
  return read;
}

}  // namespace net
