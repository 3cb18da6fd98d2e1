// The store lookup's reply read into the store's version, or the reason there is none.

#include <gtest/gtest.h>

#include "app/update/StoreLookup.h"
#include "platform/net/HttpTypes.h"

namespace {

// The bundle the query expects; replies naming any other bundle fail.
constexpr char kBundle[] = "com.nuvexa.domivara";

net::HttpResult reply(long status, std::string body) {
  net::HttpResult result;
  // Only the response is set, with the given status and body, so the result carries no transport
  // error.
  result.response = net::HttpResponse{status, {}, std::move(body), {}};
  return result;
}

std::string record(const std::string& fields) {
  // Wraps the given fields in a lookup body with exactly one result, of kind software.
  return R"({"resultCount":1,"results":[{"kind":"software",)" + fields + "}]}";
}

StoreLookupQuery query(std::int64_t appStoreID = 0) {
  // The fields are host, country, store identifier, bundle and system version 8.4. An identifier
  // of 0 means none is known, so the lookup goes by bundle.
  return {"https://127.0.0.1:1", "CN", appStoreID, kBundle, "8.4"};
}

TEST(StoreLookupReplyTest, FailuresCarryTheirDomainCodeAndText) {
  struct Case {
    const char* name;
    net::HttpResult result;
    const char* domain;
    int code;
    const char* message;
  };
  net::HttpResult unreachable;
  unreachable.error = net::HttpError{net::HttpErrorKind::NoConnection, "refused"};
  // Code 2 means no result and code 1 a bundle mismatch, whose text names the reply's bundle
  // rather than ours. HTTP failures use the status as their code, text that is not JSON uses 0,
  // and connection failures use the error kind.
  const Case cases[] = {
      {"not found", reply(200, R"({"resultCount":0,"results":[]})"), kVernioErrorDomain, 2,
       "The application could not be found on the App Store."},
      {"other bundle", reply(200, record(R"("bundleId":"com.other.app","version":"3.0","trackId":7)")),
       kVernioErrorDomain, 1, "Application bundle ID does not match expected value of com.other.app"},
      {"server error", reply(503, "busy"), kHTTPResponseErrorDomain, 503, "The server returned a 503 error"},
      {"not json", reply(200, "<html>"), kStoreLookupReplyErrorDomain, 0, "The lookup's reply is not JSON"},
      {"unreachable", unreachable, kStoreLookupConnectionErrorDomain,
       static_cast<int>(net::HttpErrorKind::NoConnection), "refused"},
  };
  // Each failure leaves neither versions nor an identifier to keep.
  for (const Case& c : cases) {
    StoreLookupOutcome outcome = readStoreLookupReply(c.result, query());
    ASSERT_TRUE(outcome.error) << c.name;
    EXPECT_EQ(*outcome.error, (platform::Error{c.domain, c.code, c.message})) << c.name;
    EXPECT_FALSE(outcome.versions) << c.name;
    EXPECT_FALSE(outcome.appStoreID) << c.name;
  }
  // A status that is neither success nor failure leaves no versions and no error.
  StoreLookupOutcome moved = readStoreLookupReply(reply(304, ""), query());
  EXPECT_FALSE(moved.error);
  EXPECT_FALSE(moved.versions);
}

TEST(StoreLookupReplyTest, TheStoreVersionWithItsNotesAndTheIdentifierToKeep) {
  const std::string found =
      record(R"("bundleId":"com.nuvexa.domivara","version":"2.10","minimumOsVersion":"7.0",)"
             R"("releaseNotes":"修复了问题","trackId":"1012345678")");
  StoreLookupOutcome byBundle = readStoreLookupReply(reply(200, found), query());
  EXPECT_FALSE(byBundle.error);
  ASSERT_TRUE(byBundle.versions);
  // The versions map the store version to its release notes.
  EXPECT_EQ(*byBundle.versions, (platform::Dictionary{{"2.10", platform::Value("修复了问题")}}));
  EXPECT_EQ(byBundle.appStoreID, 1012345678);

  // Known identifier: nothing to keep. No notes: an empty text.
  StoreLookupOutcome byId = readStoreLookupReply(
      reply(200, record(R"("bundleId":"com.nuvexa.domivara","version":"2.10","minimumOsVersion":"7.0")")),
      query(1012345678));
  EXPECT_EQ(*byId.versions, (platform::Dictionary{{"2.10", platform::Value("")}}));
  EXPECT_FALSE(byId.appStoreID);

  // A system older than the store version needs: no versions, but the identifier is still kept.
  StoreLookupOutcome tooOld = readStoreLookupReply(
      reply(200, record(R"("bundleId":"com.nuvexa.domivara","version":"3.0","minimumOsVersion":"8.10",)"
                        R"("trackId":1012345678)")),
      query());
  // The versions are compared part by part, so 8.10 needs more than 8.4 (10 > 4) and the system
  // counts as too old.
  EXPECT_EQ(*tooOld.error, (platform::Error{kVernioErrorDomain, 3, "Current OS version is not supported."}));
  EXPECT_FALSE(tooOld.versions);
  EXPECT_EQ(tooOld.appStoreID, 1012345678);
}

TEST(StoreLookupReplyTest, APlainHttpLookupHostIsRefusedUnasked) {
  StoreLookupQuery plain = query();
  plain.lookupHost = "http://127.0.0.1:1";
  // lookUpStoreVersion turns down the plain http host itself and reports BadUrl under the
  // connection domain.
  StoreLookupOutcome outcome = lookUpStoreVersion(plain);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->domain, kStoreLookupConnectionErrorDomain);
  EXPECT_EQ(outcome.error->code, static_cast<int>(net::HttpErrorKind::BadUrl));
}

TEST(StoreLookupReplyTest, AddressByIdentifierOnceKnownElseByBundle) {
  // A nonzero identifier replaces the bundle in the query, and an empty country drops its path
  // segment.
  EXPECT_EQ(storeLookupURL(query()), "https://127.0.0.1:1/CN/lookup?bundleId=com.nuvexa.domivara");
  EXPECT_EQ(storeLookupURL(query(42)), "https://127.0.0.1:1/CN/lookup?id=42");
  StoreLookupQuery noCountry = query();
  noCountry.country.clear();
  EXPECT_EQ(storeLookupURL(noCountry), "https://127.0.0.1:1/lookup?bundleId=com.nuvexa.domivara");
}

}  // namespace
