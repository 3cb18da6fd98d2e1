/*
 * Forwards each download request, without waiting, to the cloud facade or the data store. The
 * member's serial number is wrapped in a platform::Value for the store's call.
 */
#include "BPHistory/support/PersonDownloads.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Value.h"
#include "store/NXCommDataController.h"

namespace person_downloads {

namespace {
constexpr int kHolderBloodPressure = 0;
}

void downloadHolderReadings() {
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadUserDataWithType(kHolderBloodPressure);
}

void downloadMemberInfo() {
  NXCommDataController::downloadMemberInfo();
}

void downloadMemberBPData(std::int64_t memberCloudSerialNumber) {
  NXCommDataController::downloadMemberBPDataWithUserID(platform::Value(memberCloudSerialNumber));
}

}  // namespace person_downloads
