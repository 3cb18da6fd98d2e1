// The two calls of the reminder exchange, for one family member.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "family/reminders/record/ReminderConfiguration.h"
#include "platform/foundation/Configuration.h"
#include "store/model/MemberUser.h"

namespace reminders {

namespace {

using platform::Value;

constexpr std::int64_t kSampleRemindTS = 1456321431;
constexpr int kSampleRemindTime = 2000;

}  // namespace

Value sampleReminderConfiguration() {
  return Value::makeDictionary({{"MeasureRemind", Value::makeArray({Value::makeDictionary({
                                                      {"Days", "12345"},
                                                      {"Model", "repeat"},
                                                      {"Remark", "I Love You!"},
                                                      {"RemindTS", kSampleRemindTS},
                                                      {"RemindTime", kSampleRemindTime},
                                                  })})}});
}

void exchangeMemberReminders(const MemberUser& member) {
  const std::string deviceId = platform::Configuration::shared().string(kDeviceIdSetting);
  // Without a configured monitor, neither call is made.
  if (deviceId.empty()) return;
  // The member's GUID goes as the email. A missing GUID or cloud number goes as empty text rather
  // than stopping the exchange.
  const std::string email = member.memberGUID().value_or("");
  std::optional<std::int64_t> number = member.memberCloudSerialNumber();
  const std::string userID = number ? std::to_string(*number) : "";
  std::shared_ptr<NXCloud4CoreClass> cloud = NXCloud4CoreClass::getCloudCoreClassInstance();
  // Both outcomes of the set call are dropped, so nothing follows from its success or failure.
  cloud->DVXBPMSetConfigurationInformationWithUserEmail(
      email, userID, deviceId, kDeviceType, kDeleteRemindFlag, sampleReminderConfiguration(), [](bool) {},
      [](const std::string&) {}, Value(kSetQueueNumber));
  // The get is issued straight after the set, without waiting for its answer. Only the success
  // reply is stored, and a failure is dropped.
  cloud->DVXBPMGetConfigurationInformationWithUserEmail(
      email, userID, deviceId, kDeviceType, kGetMeasureRemindFlag,
      [](const Value& reply) { storeRemindersReadBack(reply); }, [](const std::string&) {},
      Value(kGetQueueNumber));
}

}  // namespace reminders
