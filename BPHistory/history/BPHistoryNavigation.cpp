// Where the history page's taps lead: the newest reading's result screen, or one of the reading lists.

#include "BPHistory/history/BPHistoryViewController.h"
#include "BPHistory/lists/BPTrendViewController.h"
#include "BPHistory/lists/HeartRateTrendViewController.h"
#include "BPHistory/support/HistoryAlert.h"
#include "BPHistory/support/HomeNavigation.h"
#include "common/shell/HomeModules.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

namespace vocabulary = statistics_vocabulary;

// Each call builds a new page for the home screen. The title view callback holds that page, so the
// page lives at least as long as the callback does.
const HomeModuleRegistration kHistoryModule(HomePageModuleHistory, [](const std::string&) {
  auto history = std::make_shared<BPHistoryViewController>();
  return HomeModule{history, [history] { return history->titleView(); }};
});

// Lets the interface loader create the page by its interface name.
const ui::InterfaceOwnerRegistration kInterface("BPHistoryViewController",
                                                [] { return std::make_shared<BPHistoryViewController>(); });

// A reading list, told the member the page shows when it shows one.
template <class List>
void openList(const char* eventKey, const std::optional<std::int64_t>& memberUserID,
              void (List::*setMemberUserID)(std::optional<std::int64_t>)) {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, eventKey);
  auto list = std::make_shared<List>();
  // With no member chosen the setter is skipped, so the list keeps whatever person it starts with.
  if (memberUserID) (*list.*setMemberUserID)(memberUserID);
  home_navigation::push(list);
}

}  // namespace

void BPHistoryViewController::enterNewCorrespondModule(int tag) {
  switch (tag) {
    case kLastDataTag: {
      // The event is recorded before the check, so taps when there is no reading are counted too.
      StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, vocabulary::kEventNewestResult);
      // With no newest reading the alert shows and nothing opens.
      if (!readings_.newest) {
        history_alert::show(*this, platform::localized("无最近测量数据"), std::nullopt,
                            platform::localized("OK"));
        return;
      }
      home_navigation::openResultScreen(readings_.newest, kPageFrom);
      return;
    }
    case kBloodPressureChartTag:
      openList(vocabulary::kEventPressureTrend, memberUserID_,
               &BPTrendViewController::setBpTrendMemberUserID);
      return;
    case kPulseChartTag:
      openList(vocabulary::kEventHeartRateTrend, memberUserID_,
               &HeartRateTrendViewController::setHeartTrendMemberUserID);
      return;
    // Tags other than the three TapTag values do nothing.
    default:
      return;
  }
}
