#include "app/home/FamilyReadings.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Log.h"

namespace family_readings {

namespace {
constexpr int kHolderBloodPressure = 0;
}

void downloadHolderReadings() {
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadUserDataWithType(kHolderBloodPressure);
}

void downloadMemberInfo() {
  platform::logDebug("shell: the family list download is not available in this build");
}

void downloadMemberBPDataWithUserID(const platform::Value& userID) {
  platform::logDebug("shell: the family readings download is not available in this build (member " +
                     userID.description() + ")");
}

}  // namespace family_readings
