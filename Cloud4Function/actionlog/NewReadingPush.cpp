#include "Cloud4Function/actionlog/NewReadingPush.h"

#include "Cloud4Function/services/CloudFacadeServices.h"

namespace {

constexpr int kPushQueueNumber = 4444;

// {"dataid", "nickname", "hp", "lp", "hr"} of a new reading; null for other entries and for records that lack
// one of the reading's fields (only blood-pressure records carry them all).
platform::Value messageFor(const platform::Value& entry) {
  if (entry["ChangeType"].stringValue() != "1") return {};
  const platform::Value &dataID = entry["PhoneDataID"], &hp = entry["HP"], &lp = entry["LP"],
                        &hr = entry["HR"];
  if (dataID.isNull() || hp.isNull() || lp.isNull() || hr.isNull()) return {};
  return platform::Value::makeDictionary(
      {{"dataid", dataID}, {"nickname", ""}, {"hp", hp}, {"lp", lp}, {"hr", hr}});
}

}  // namespace

void sendNewReadingPushRecords(const std::string& un, const std::string& owner,
                               const platform::Array& deliveredEntries) {
  std::shared_ptr<CloudFacadeServices> facade = CloudFacadeServices::installed();
  if (!facade) return;
  for (const platform::Value& entry : deliveredEntries)
    if (platform::Value message = messageFor(entry); !message.isNull())
      facade->cloudCommandXiaomiPushWithUn(
          un, owner, message, [](bool) {}, [](const std::string&) {}, platform::Value(kPushQueueNumber));
}
