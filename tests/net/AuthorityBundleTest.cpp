// A bundle of authorities that cannot serve is refused, and its message says why: a bundle holding a
// certificate that cannot be read (its body damaged, cut off before its END line, also where the next
// certificate's BEGIN line follows at once, without its BEGIN line, or run together with the next one in one
// block), beside good ones or alone, names that
// certificate and its lines; one that holds no certificate at all says so. A good bundle, the system's own
// among them, with commentary between its certificates or CRLF line ends, gives every certificate it holds.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/AuthorityBundle.h"
#include "tests/support/TestEnvironment.h"

namespace {

const std::filesystem::path kCertificates = NX_TEST_CERTIFICATES;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A self-signed certificate whose PEM body ends without '=' padding (its DER length a multiple of 3), so that
// two such bodies run together still decode as base64; empty when none came of a few tries.
std::string unpaddedCertificate(const std::string& name) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  for (int attempt = 0; key && attempt < 30; ++attempt) {
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), attempt + 1);
    const std::string common = name + std::string(static_cast<std::size_t>(attempt % 3), '.');
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(common.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), subject);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
    X509_set_pubkey(certificate.get(), key.get());
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) <= 0) break;
    if (i2d_X509(certificate.get(), nullptr) % 3 != 0) continue;
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(out.get(), certificate.get());
    char* text = nullptr;
    const long length = BIO_get_mem_data(out.get(), &text);
    return std::string(text, static_cast<std::size_t>(length));
  }
  return {};
}

class AuthorityBundleTest : public nxtest::TestEnvironment {
 protected:
  std::filesystem::path bundleOf(const std::string& text) {
    const std::filesystem::path bundle = dataDirectory() / "authorities.pem";
    std::ofstream(bundle, std::ios::trunc) << text;
    return bundle;
  }
};

TEST_F(AuthorityBundleTest, ABundleThatCannotServeSaysWhichCertificateCannotBeRead) {
  const std::string good = fileText(kCertificates / "ca.pem");
  const std::string other = fileText(kCertificates / "untrusted.pem");
  ASSERT_EQ(good.find("-----BEGIN CERTIFICATE-----\n"), 0u);
  // A character of the body changed to one that is no base64, and one that leaves base64 of no certificate.
  std::string damaged = other, misread = other;
  damaged[damaged.find('\n') + 10] = '*';
  misread[misread.find('\n') + 2] = misread[misread.find('\n') + 2] == 'A' ? 'B' : 'A';
  const std::string cutShort = other.substr(0, other.find("-----END"));
  const std::string withoutBegin = other.substr(other.find('\n') + 1);
  // Two certificates in one block, the END and BEGIN lines between them lost.
  const std::string first = unpaddedCertificate("first"), second = unpaddedCertificate("second");
  ASSERT_FALSE(first.empty() || second.empty());
  const std::string runTogether =
      first.substr(0, first.find("-----END")) + second.substr(second.find('\n') + 1);
  const int goodLines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
  const int otherLines = static_cast<int>(std::count(other.begin(), other.end(), '\n'));
  const int runTogetherLines = static_cast<int>(std::count(runTogether.begin(), runTogether.end(), '\n'));
  auto lines = [](int first, int last) {
    return "lines " + std::to_string(first) + " to " + std::to_string(last);
  };

  struct Case {
    const char* what;
    std::string text;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"a damaged certificate after a good one", good + damaged, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (" + lines(goodLines + 1, goodLines + otherLines) + ") cannot be read"},
      {"a damaged certificate before a good one", damaged + good, net::kAuthorityBundleDamagedEntry,
       "certificate 1 (" + lines(1, otherLines) + ") cannot be read"},
      {"a certificate whose body reads as no certificate", good + misread, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (" + lines(goodLines + 1, goodLines + otherLines) + ") cannot be read"},
      {"one damaged certificate alone", damaged, net::kAuthorityBundleDamagedEntry,
       "certificate 1 (" + lines(1, otherLines) + ") cannot be read"},
      {"a certificate cut off after a good one", good + cutShort, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (from line " + std::to_string(goodLines + 1) + ") has no END line"},
      {"a certificate cut off before a good one", cutShort + "\n" + good, net::kAuthorityBundleDamagedEntry,
       "certificate 1 (from line 1) has no END line"},
      {"a certificate cut off right before the next one's BEGIN line", cutShort + good,
       net::kAuthorityBundleDamagedEntry, "certificate 1 (from line 1) has no END line"},
      {"a certificate cut off right before the next one's BEGIN line, between good ones",
       good + cutShort + other, net::kAuthorityBundleDamagedEntry,
       "certificate 2 (from line " + std::to_string(goodLines + 1) + ") has no END line"},
      {"two certificates run together in one block, after a good one", good + runTogether,
       net::kAuthorityBundleDamagedEntry,
       "certificate 2 (" + lines(goodLines + 1, goodLines + runTogetherLines) + ") cannot be read"},
      {"a certificate without its BEGIN line after a good one", good + withoutBegin,
       net::kAuthorityBundleDamagedEntry,
       "certificate 2 (to line " + std::to_string(goodLines + otherLines - 1) + ") has no BEGIN line"},
      {"no certificate at all", "the test authority, in words\n", net::kAuthorityBundleWithoutCertificates,
       "holds no PEM certificate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path bundle = bundleOf(c.text);
    platform::Error error;
    EXPECT_FALSE(net::readAuthorityBundle(bundle.string(), &error));
    EXPECT_EQ(error.code, c.code) << error.message;
    EXPECT_NE(error.message.find("The certificate bundle " + bundle.string()), std::string::npos)
        << error.message;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
  }
}

TEST_F(AuthorityBundleTest, AGoodBundleGivesEveryCertificateItHolds) {
  const std::string good = fileText(kCertificates / "ca.pem");
  const std::string other = fileText(kCertificates / "untrusted.pem");
  std::string crlf;
  for (char c : good + other) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  struct Case {
    const char* what;
    std::string text;
  };
  std::vector<Case> cases = {
      {"two certificates", good + other},
      {"commentary before, between and after",
       "# test authorities\n\n" + good + "Issuer: test\n\n" + other + "#"},
      {"CRLF line ends", crlf},
  };
  const std::filesystem::path system = "/etc/ssl/certs/ca-certificates.crt";
  if (std::filesystem::exists(system)) cases.push_back({"the system's own bundle", fileText(system)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t blocks = countOf(c.text, "-----BEGIN CERTIFICATE-----");
    ASSERT_GE(blocks, 2u);
    platform::Error error;
    net::Authorities read = net::readAuthorityBundle(bundleOf(c.text).string(), &error);
    ASSERT_TRUE(read) << error.message;
    int certificates = 0;
    for (int index = 0; index < sk_X509_INFO_num(read.get()); ++index)
      certificates += sk_X509_INFO_value(read.get(), index)->x509 != nullptr;
    EXPECT_EQ(static_cast<std::size_t>(certificates), blocks);
  }
}

}  // namespace
