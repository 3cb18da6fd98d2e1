#include "BPHistory/support/PersonDownloads.h"

#include <string>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Log.h"

namespace person_downloads {

namespace {
constexpr int kHolderBloodPressure = 0;
}

void downloadHolderReadings() {
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadUserDataWithType(kHolderBloodPressure);
}

void downloadMemberInfo() {
  platform::logDebug("history: the family download is not available in this build");
}

void downloadMemberBPData(std::int64_t memberCloudSerialNumber) {
  platform::logDebug("history: the member readings download is not available in this build (member " +
                     std::to_string(memberCloudSerialNumber) + ")");
}

}  // namespace person_downloads
