/*
 * Makes the store's from-the-start download forget every owner's kept timestamp for data type 0.
 */
#include "Cloud4Function/datadelegate/DownloadsForStore.h"

#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"

namespace {

constexpr int kHolderBloodPressure = 0;

}  // namespace

void DownloadsForStore::downloadFromTheStart() {
  Cloud4RunLogClass().deleteTimestampOfEveryOwner(kHolderBloodPressure);
}
