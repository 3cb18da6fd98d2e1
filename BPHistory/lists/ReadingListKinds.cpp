/*
 * Defines the two list kinds and registers the two list screens under their interface names, so
 * the interface system can create either one. Each constructor hands its kind to
 * ReadingListViewController, which takes the title, table outlet, rebuild notification, page name,
 * statistics keys, result-screen origin and pulse flag from it. The controller keeps only a
 * reference to its kind, which these namespace-scope constants outlive.
 */
#include "BPHistory/lists/BPTrendViewController.h"
#include "BPHistory/lists/HeartRateTrendViewController.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

namespace vocabulary = statistics_vocabulary;

const lists::ReadingListKind kBloodPressureList{
    "BPTrendViewController",
    "所有血压记录",
    "bpTrendListTable",
    kRefreshBPTrendTableViewDataNotification,
    vocabulary::kPageBloodPressureList,
    vocabulary::kEventPressureListRefresh,
    vocabulary::kEventPressureListSwipeDelete,
    vocabulary::kEventPressureListDelete,
    vocabulary::kEventPressureListEdit,
    "Trend",
    false,
};

// The pulse list's edit button reports the blood-pressure list's key.
const lists::ReadingListKind kPulseList{
    "HeartRateTrendViewController",
    "所有心率记录",
    "heartRateListTable",
    kRefreshHeartRateTableViewDataNotification,
    vocabulary::kPageHeartRateList,
    vocabulary::kEventHeartRateListRefresh,
    vocabulary::kEventHeartRateListSwipeDelete,
    vocabulary::kEventHeartRateListDelete,
    vocabulary::kEventPressureListEdit,
    "Rate",
    true,
};

// The registrations are defined after the kinds in this file, so each kind's interfaceName is
// already initialised when its registration reads it.
const ui::InterfaceOwnerRegistration kBloodPressureInterface(kBloodPressureList.interfaceName, [] {
  return std::make_shared<BPTrendViewController>();
});
const ui::InterfaceOwnerRegistration kPulseInterface(kPulseList.interfaceName, [] {
  return std::make_shared<HeartRateTrendViewController>();
});

}  // namespace

BPTrendViewController::BPTrendViewController() : ReadingListViewController(kBloodPressureList) {}

HeartRateTrendViewController::HeartRateTrendViewController() : ReadingListViewController(kPulseList) {}
