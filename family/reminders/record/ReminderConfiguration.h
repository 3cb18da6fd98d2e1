#pragma once
// The measurement reminders of a person as one configuration item of the cloud's Wi-Fi monitor channel,
// addressed by the person's cloud identity and a monitor: a fixed sample configuration is written (as a
// "DeleteRemind") and the person's configuration read back ("getMeasureRemind") and kept as MeasureRemind
// rows under the account holder or the family member the reply names.
//
// The monitor is the setting "reminders.deviceId" (12 upper-case hexadecimal digits); while it is empty
// nothing is sent.

#include <string>

#include "platform/foundation/Value.h"

class MemberUser;

namespace reminders {

inline constexpr char kDeviceIdSetting[] = "reminders.deviceId";
inline constexpr char kDeviceType[] = "KA50";
// Operate flags of the channel's set and get calls, and the queue numbers the two calls carry.
inline constexpr int kDeleteRemindFlag = 6;
inline constexpr int kGetMeasureRemindFlag = 3;
inline constexpr int kSetQueueNumber = 33;
inline constexpr int kGetQueueNumber = 44;

// {"MeasureRemind": [one item: "Days" "12345", "Model" "repeat", "Remark" "I Love You!", "RemindTS"
// 1456321431, "RemindTime" 2000]}.
platform::Value sampleReminderConfiguration();

// Sends the sample for the member, then at once asks for the member's configuration; the reply is stored
// by storeRemindersReadBack. Failures of either call do nothing.
void exchangeMemberReminders(const MemberUser& member);

// Stores the reminder items of a get reply under the person its "UserNameKey" names (the account holder
// first, then the holder's family members by cloud account name): each item updates the owner's row with
// its "RemindID" or becomes a new row; rows the reply does not mention stay. A reply that names nobody
// stores nothing.
void storeRemindersReadBack(const platform::Value& reply);

}  // namespace reminders
