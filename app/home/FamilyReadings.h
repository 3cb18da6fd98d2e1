#pragma once
// The downloads the push routing asks for: the account holder's readings, one family member's readings
// (the store posts "DownloadMemberBPDataSuccess" once they are merged) and the family list (after which
// the store posts "UploadMemberSuccess").

#include "platform/foundation/Value.h"

namespace family_readings {

inline constexpr char kFamilyMembersMergedNotification[] = "UploadMemberSuccess";

void downloadHolderReadings();
void downloadMemberInfo();
void downloadMemberBPDataWithUserID(const platform::Value& userID);

}  // namespace family_readings
