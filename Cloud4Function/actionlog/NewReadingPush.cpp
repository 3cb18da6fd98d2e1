#include "Cloud4Function/actionlog/NewReadingPush.h"

#include "Cloud4Function/services/CloudFacadeServices.h"
#include "platform/foundation/RunLoop.h"
#include "store/NXCommDataController.h"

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

void sendNewReadingPushRecords(const std::string& owner, const platform::Array& deliveredEntries) {
  platform::Array messages;
  for (const platform::Value& entry : deliveredEntries)
    if (platform::Value message = messageFor(entry); !message.isNull())
      messages.push_back(std::move(message));
  if (messages.empty()) return;
  platform::RunLoop::main().post([owner, messages = std::move(messages)] {
    std::string un = NXCommDataController::getMemberUserUN().value_or("");
    std::shared_ptr<CloudFacadeServices> facade = CloudFacadeServices::installed();
    for (const platform::Value& message : messages)
      facade->cloudCommandXiaomiPushWithUn(
          un, owner, message, [](bool) {}, [](const std::string&) {}, platform::Value(kPushQueueNumber));
  });
}
