/*
 * Builds the store lookup address, performs the request and turns the reply into an outcome.
 * readStoreLookupReply checks in order: transport failure, HTTP status and body, JSON, the last
 * result record's bundle identifier, then the minimum system version. Each failure sets error and
 * returns, except the version check, which still lets appStoreID be filled. lookUpStoreVersion
 * refuses a non-https host by passing a made-up failed result through the same reader.
 */
#include "app/update/StoreLookup.h"

#include <cctype>

#include "app/update/VersionComparison.h"
#include "platform/foundation/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTypes.h"

namespace {

constexpr double kLookupTimeoutSeconds = 60;
constexpr long kHttpOK = 200;
constexpr long kFirstHttpErrorStatus = 400;

platform::Error vernioError(VernioErrorCode code, std::string message) {
  return {kVernioErrorDomain, code, std::move(message)};
}

// The reply's last result record; null when there is none.
platform::Value lastResult(const platform::Value& reply) {
  const platform::Array& results = reply["results"].array();
  // When the reply lists several records the last one is used; an empty list gives a null Value.
  return results.empty() ? platform::Value() : results.back();
}

// A record value as text (numbers by their description); nullopt when absent.
std::optional<std::string> textOf(const platform::Value& value) {
  // Null becomes nullopt, so callers can tell an absent field from an empty string.
  if (value.isNull()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

std::string appStoreCountryFor(const std::string& regionCode) {
  // Case is kept and only shape is checked: "de" stays "de" and "DE" stays "DE", while "123" and
  // "DEU" become "us".
  if (regionCode == "150") return "eu";
  bool twoLetters = regionCode.size() == 2 && std::isalpha(static_cast<unsigned char>(regionCode[0])) &&
                    std::isalpha(static_cast<unsigned char>(regionCode[1]));
  return twoLetters ? regionCode : "us";
}

std::string storeLookupURL(const StoreLookupQuery& query) {
  std::string url = query.lookupHost;
  if (!query.country.empty()) url += "/" + query.country;
  url += "/lookup";
  if (query.appStoreID != 0) return url + "?id=" + std::to_string(query.appStoreID);
  return url + "?bundleId=" + query.bundleID;
}

StoreLookupOutcome readStoreLookupReply(const net::HttpResult& result, const StoreLookupQuery& query) {
  StoreLookupOutcome outcome;
  // Without a response, result.error is read for the kind and message, so a result lacking a
  // response must carry an error.
  if (!result.response) {
    outcome.error = platform::Error{kStoreLookupConnectionErrorDomain, static_cast<int>(result.error->kind),
                                    result.error->message};
    return outcome;
  }
  const net::HttpResponse& response = *result.response;
  // A non-200 status or an empty body ends the lookup, but only statuses of 400 and up set an
  // error. A 304, or a 200 with an empty body, returns an outcome with nothing set.
  if (response.status != kHttpOK || response.body.empty()) {
    if (response.status >= kFirstHttpErrorStatus) {
      outcome.error = platform::Error{kHTTPResponseErrorDomain, static_cast<int>(response.status),
                                      "The server returned a " + std::to_string(response.status) + " error"};
    }
    return outcome;
  }
  std::optional<platform::Value> reply = platform::parseJson(response.body);
  if (!reply) {
    outcome.error = platform::Error{kStoreLookupReplyErrorDomain, 0, "The lookup's reply is not JSON"};
    return outcome;
  }

  const platform::Value record = lastResult(*reply);
  std::optional<std::string> bundleId = textOf(record["bundleId"]);
  if (!bundleId) {
    outcome.error = vernioError(kVernioErrorApplicationNotFoundOnAppStore,
                                "The application could not be found on the App Store.");
    return outcome;
  }
  // The record must belong to this application; on a mismatch the error text carries the store's
  // identifier.
  if (*bundleId != query.bundleID) {
    outcome.error = vernioError(kVernioErrorBundleIdDoesNotMatchAppStore,
                                "Application bundle ID does not match expected value of " + *bundleId);
    return outcome;
  }
  std::optional<std::string> minimumOsVersion = textOf(record["minimumOsVersion"]);
  // A missing minimumOsVersion is compared as the empty string. An unsupported system sets the
  // error without returning, so appStoreID below is still filled.
  bool supported = compareVersion(query.systemVersion, minimumOsVersion.value_or("")) >= 0;
  if (!supported)
    outcome.error = vernioError(kVernioErrorOSVersionNotSupported, "Current OS version is not supported.");
  std::optional<std::string> latest = textOf(record["version"]);
  // Versions is set only for a present, supported version: version "2.1" with no notes gives
  // {"2.1": ""}.
  if (latest && supported)
    outcome.versions =
        platform::Dictionary{{*latest, platform::Value(textOf(record["releaseNotes"]).value_or(""))}};
  // Only a lookup by bundle identifier reports trackId; a lookup by ID already knows it.
  if (query.appStoreID == 0) outcome.appStoreID = record["trackId"].integerValue();
  return outcome;
}

StoreLookupOutcome lookUpStoreVersion(const StoreLookupQuery& query) {
  // The store is asked over verified HTTPS only, whatever address is configured.
  if (!query.lookupHost.starts_with("https://")) {
    // The refused host goes through the same reader, so callers see a connection-domain error
    // whose code is the BadUrl kind.
    net::HttpResult refused;
    refused.error = net::HttpError{net::HttpErrorKind::BadUrl, "The store lookup is asked over HTTPS only"};
    return readStoreLookupReply(refused, query);
  }
  net::HttpRequest request = net::HttpRequest::get(storeLookupURL(query));
  request.timeoutSeconds = kLookupTimeoutSeconds;
  return readStoreLookupReply(net::HttpClient::shared().perform(request), query);
}
