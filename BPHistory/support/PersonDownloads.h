#pragma once
// The downloads the history pages start and do not wait for: the account holder's readings (data type 0),
// the family list with the members' readings, and one member's readings. Their merges reach the pages
// through the store's notifications.

#include <cstdint>

namespace person_downloads {

void downloadHolderReadings();
void downloadMemberInfo();
void downloadMemberBPData(std::int64_t memberCloudSerialNumber);

}  // namespace person_downloads
