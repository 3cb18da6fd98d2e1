/*
 * Asks the installed cloud service for the current user's readings: a page of ten from position 1,
 * stamped with the current time in seconds. The reply goes to saveBPMDataToDatabaseWithDataArray,
 * and failures are ignored.
 */
#include <cstdint>

#include "store/NXUserDatabaseControllerYQ.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/services/StoreCloudServices.h"

namespace {

constexpr int kPageSize = 10;
constexpr int kFirstPosition = 1;
constexpr int kQueueNumber = 777;

}  // namespace

void DownloadedBPMeasureDataSaver::BPMDataDownload() {
  auto cloud = StoreCloudServices::installed();
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  // Without a cloud service or a current user, no request is sent.
  if (!cloud || !user) return;
  std::optional<std::int64_t> number = user->cloudSerialNumber();
  // Seconds since 1970, narrowed to a 32-bit integer.
  auto now = static_cast<std::int32_t>(platform::Date::now().secondsSince1970);
  cloud->DVXBPMDataDownloadWithUserEmail(
      user->NuvexaCloud().value_or(""), number ? std::to_string(*number) : "", kPageSize, now, kFirstPosition,
      [](const platform::Value& reply) { saveBPMDataToDatabaseWithDataArray(reply); },
      [](const std::string&) {}, kQueueNumber);
}

void DownloadedBPMeasureDataSaver::saveBPMDataToDatabaseWithDataArray(const platform::Value&) {
  // Nothing in the application shows the Wi-Fi monitor's readings, so the page is not kept.
}
