#include "platform/net/SharedTls.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/net/AuthorityBundle.h"

namespace net {
namespace {

// A bundle file as it is now: a rewrite in place changes its size or time, a replacement its inode.
struct BundleIdentity {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const BundleIdentity&) const = default;
};

BundleIdentity identify(std::string path) {
  BundleIdentity identity{std::move(path)};
  struct stat status {};
  if (::stat(identity.path.c_str(), &status) == 0) {
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modifiedNanoseconds =
        std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
  }
  return identity;
}

// libcurl's built-in authorities: a bundle file and a directory of hashed certificates.
struct SystemAuthorities {
  std::string bundle;
  std::string directory;
};

const SystemAuthorities& systemAuthorities() {
  static const SystemAuthorities found = [] {
    SystemAuthorities paths;
    CURL* probe = curl_easy_init();
    char* text = nullptr;
    if (probe && curl_easy_getinfo(probe, CURLINFO_CAINFO, &text) == CURLE_OK && text) paths.bundle = text;
    text = nullptr;
    if (probe && curl_easy_getinfo(probe, CURLINFO_CAPATH, &text) == CURLE_OK && text) paths.directory = text;
    curl_easy_cleanup(probe);
    return paths;
  }();
  return found;
}

}  // namespace

class SharedTls {
 public:
  SharedTls(BundleIdentity bundle, std::string directory)
      : bundle_(std::move(bundle)), directory_(std::move(directory)), share_(curl_share_init()) {
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  ~SharedTls() {
    // The kept handles use the share: they go first.
    connections_.closeAll();
    curl_share_cleanup(share_);
  }
  SharedTls(const SharedTls&) = delete;
  SharedTls& operator=(const SharedTls&) = delete;

  const BundleIdentity& bundle() const { return bundle_; }
  CURLSH* share() const { return share_; }
  KeptConnections& connections() { return connections_; }

  // Puts the authorities, parsed once, into a new connection's own store: no store is shared between
  // connections, since libcurl sets its verification flags on the store of every connection it makes.
  CURLcode trustIn(SSL_CTX* context) {
    std::call_once(loaded_, [this] { load(); });
    if (!authorities_ && !bundle_.path.empty()) return CURLE_SSL_CACERT_BADFILE;
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    for (int index = 0; authorities_ && index < sk_X509_INFO_num(authorities_.get()); ++index) {
      const X509_INFO* info = sk_X509_INFO_value(authorities_.get(), index);
      if (info->x509) X509_STORE_add_cert(store, info->x509);
      if (info->crl) X509_STORE_add_crl(store, info->crl);
    }
    if (!directory_.empty()) {
      // Read lazily, a certificate at a time, only for an issuer the bundle lacks.
      X509_LOOKUP* lookup = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
      if (lookup) X509_LOOKUP_add_dir(lookup, directory_.c_str(), X509_FILETYPE_PEM);
    }
    return CURLE_OK;
  }

 private:
  void load() {
    if (!bundle_.path.empty()) authorities_ = readAuthorityBundle(bundle_.path);
  }

  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<SharedTls*>(self)->locks_.at(data).lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<SharedTls*>(self)->locks_.at(data).unlock();
  }

  BundleIdentity bundle_;
  std::string directory_;
  CURLSH* share_;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
  std::once_flag loaded_;
  Authorities authorities_;
  KeptConnections connections_;
};

namespace {

struct Registry {
  std::mutex mutex;
  std::shared_ptr<SharedTls> current;
};

// Never destroyed: a transfer may still start while the process ends.
Registry& registry() {
  static Registry* made = [] {
    auto* registry = new Registry;
    platform::registerProcessReset([registry] {
      std::lock_guard lock(registry->mutex);
      registry->current.reset();
    });
    // Idle connections are let go of as the background work ends, so that no server waits on them.
    platform::registerBackgroundWorkStop([registry] {
      std::lock_guard lock(registry->mutex);
      if (registry->current) registry->current->connections().closeAll();
    });
    return registry;
  }();
  return *made;
}

CURLcode trustAuthorities(CURL*, void* context, void* tls) {
  return static_cast<SharedTls*>(tls)->trustIn(static_cast<SSL_CTX*>(context));
}

}  // namespace

std::shared_ptr<SharedTls> sharedTlsFor(const std::string& caBundle) {
  const bool system = caBundle.empty();
  BundleIdentity bundle = identify(system ? systemAuthorities().bundle : caBundle);
  Registry& shared = registry();
  std::lock_guard lock(shared.mutex);
  if (!shared.current || !(shared.current->bundle() == bundle)) {
    shared.current =
        std::make_shared<SharedTls>(std::move(bundle), system ? systemAuthorities().directory : "");
  }
  return shared.current;
}

KeptConnections& keptConnectionsOf(SharedTls& tls) {
  return tls.connections();
}

void useSharedTls(CURL* easy, SharedTls& tls) {
  curl_easy_setopt(easy, CURLOPT_SHARE, tls.share());
  // The authorities come from the shared parse, never from a file read per connection.
  curl_easy_setopt(easy, CURLOPT_CAINFO, static_cast<char*>(nullptr));
  curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
  curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, trustAuthorities);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &tls);
}

}  // namespace net
