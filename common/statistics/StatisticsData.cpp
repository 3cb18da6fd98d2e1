/*
 * Both record calls go through registeredService, which fetches the shared service, registers the
 * channel and sets the upload policy again before every record, so callers need no set-up call of
 * their own.
 */
#include "common/statistics/StatisticsData.h"

#include "platform/statistics/StatisticsService.h"

namespace {

constexpr int kUploadPolicy = 0;
constexpr int kUploadInterval = 1;

statistics::StatisticsService& registeredService() {
  statistics::StatisticsService& service = statistics::StatisticsService::shared();
  service.registerApp(StatisticsData::kChannel);
  service.setUploadPolicy(kUploadPolicy, kUploadInterval);
  return service;
}

}  // namespace

void StatisticsData::getRecordCalculateEvent(const std::string& category, const std::string& key) {
  registeredService().recordCountEvent(category, key);
}

void StatisticsData::getRecordPage(const std::string& page) {
  registeredService().recordPage(page);
}
