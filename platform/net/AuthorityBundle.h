#pragma once
// A bundle of certificate authorities to trust: a PEM file of certificates (and revocation lists). HTTPS
// reads the one of the setting network.caBundle once per version of the file; the application checks it at
// start, so that a bundle that cannot serve is reported as such rather than as every secure peer failing.

#include <memory>
#include <string>

#include "platform/foundation/Error.h"

struct stack_st_X509_INFO;

namespace net {

inline constexpr char kAuthorityBundleErrorDomain[] = "NXAuthorityBundleErrorDomain";
// The file could not be opened or read.
inline constexpr int kAuthorityBundleUnreadable = 1;
// The file holds no PEM certificate.
inline constexpr int kAuthorityBundleWithoutCertificates = 2;
// An entry of the file (a certificate, or another PEM block) cannot be read.
inline constexpr int kAuthorityBundleDamagedEntry = 3;

struct AuthoritiesRelease {
  void operator()(stack_st_X509_INFO* authorities) const;
};
using Authorities = std::unique_ptr<stack_st_X509_INFO, AuthoritiesRelease>;

// The authorities of the bundle at `path`, never empty; null when the file cannot be read, holds no PEM
// certificate or holds a block that cannot be read (cut short of its END or BEGIN line, damaged, or two
// certificates run together), with why in `error` (its message names the file, and the block by its number
// and lines).
Authorities readAuthorityBundle(const std::string& path, platform::Error* error = nullptr);

}  // namespace net
