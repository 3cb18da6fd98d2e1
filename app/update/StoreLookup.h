#pragma once
// The application store's public lookup for the installed application: the address (by the store
// identifier once one is known, else by bundle identifier), the blocking request, and the reading of its
// reply into the store's version and release notes, or the reason there are none.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace net {
struct HttpResult;
}

inline constexpr char kHTTPResponseErrorDomain[] = "HTTPResponseErrorDomain";
inline constexpr char kVernioErrorDomain[] = "VernioErrorDomain";
// The request failed before any answer (the HTTP client's failure kind as the code), or the reply was not
// JSON (code 0).
inline constexpr char kStoreLookupConnectionErrorDomain[] = "StoreLookupConnectionErrorDomain";
inline constexpr char kStoreLookupReplyErrorDomain[] = "StoreLookupReplyErrorDomain";

enum VernioErrorCode {
  kVernioErrorBundleIdDoesNotMatchAppStore = 1,
  kVernioErrorApplicationNotFoundOnAppStore = 2,
  kVernioErrorOSVersionNotSupported = 3,
};

struct StoreLookupQuery {
  // The lookup service's address ("https://host:port").
  std::string lookupHost;
  // The country segment of the path; none when empty.
  std::string country;
  // 0 while the store identifier is not known.
  std::int64_t appStoreID = 0;
  std::string bundleID;
  std::string systemVersion;
};

struct StoreLookupOutcome {
  std::optional<platform::Error> error;
  // Version -> release notes; set when the store offers a version this system can run.
  std::optional<platform::Dictionary> versions;
  // The store identifier of a lookup by bundle identifier, to be kept.
  std::optional<std::int64_t> appStoreID;
};

// "150" (Europe) becomes "eu", any code that is not two letters "us".
std::string appStoreCountryFor(const std::string& regionCode);
std::string storeLookupURL(const StoreLookupQuery& query);
StoreLookupOutcome readStoreLookupReply(const net::HttpResult& result, const StoreLookupQuery& query);
// Blocks the calling thread for the request (at most 60 s); never call on the main thread. A lookup host that
// is not https is refused without a request.
StoreLookupOutcome lookUpStoreVersion(const StoreLookupQuery& query);
