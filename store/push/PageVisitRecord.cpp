/*
 * Builds one page-visit dictionary. It holds the phone identifier from getPhoneGuid, the fixed
 * version, empty time fields, and the caller's url, title, visit type and page identifier.
 * getPhoneGuid creates and stores that identifier on its first call.
 */
#include "store/push/PageVisitRecord.h"

#include "store/NXCommDataController.h"

namespace {

constexpr char kRecordedVersion[] = "1.1.2";

}  // namespace

platform::Value pageVisitRecord(const std::string& url, const std::string& title,
                                const std::string& visitType, platform::Value pageId) {
  return platform::Value::makeDictionary({{"devId", NXCommDataController::getPhoneGuid()},
                                          {"ver", kRecordedVersion},
                                          {"btm", ""},
                                          {"etm", ""},
                                          {"stms", ""},
                                          {"surl", url},
                                          {"stl", title},
                                          {"stype", visitType},
                                          {"pId", std::move(pageId)}});
}
