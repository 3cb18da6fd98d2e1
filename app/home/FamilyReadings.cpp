/*
 * Starts the holder's reading download by asking the shared cloud core object for user data of
 * type kHolderBloodPressure.
 */
#include "app/home/FamilyReadings.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"

namespace family_readings {

namespace {
constexpr int kHolderBloodPressure = 0;
}

void downloadHolderReadings() {
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandDownloadUserDataWithType(kHolderBloodPressure);
}

}  // namespace family_readings
