// The pull-down refresh of a reading list: the cloud is asked for new readings, and 2.0 s later, whatever
// has arrived by then, the list is rebuilt and the history page told.

#include "BPHistory/lists/ReadingListViewController.h"
#include "BPHistory/support/PersonDownloads.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/scroll/PullToRefreshHeader.h"

namespace {
constexpr char kPullingText[] = "下拉可以刷新了";
constexpr char kReadyText[] = "松开马上刷新了";
constexpr char kRefreshingText[] = "加载数据中...";
}  // namespace

// Any earlier header is detached first, so the table carries at most one. The header reaches the
// controller only through a weak pointer.
void ReadingListViewController::setupRefresh() {
  if (refreshHeader_) refreshHeader_->detach();
  std::weak_ptr<ReadingListViewController> weakSelf = weakAs<ReadingListViewController>();
  refreshHeader_ =
      std::make_shared<ui::PullToRefreshHeader>(kPullingText, kReadyText, kRefreshingText, [weakSelf] {
        if (auto self = weakSelf.lock()) self->headerRereshing();
      });
  if (table_) refreshHeader_->attachTo(table_);
}

void ReadingListViewController::headerRereshing() {
  // This flag blocks entering edit mode until the timer below ends the refresh.
  refreshingFlag_ = true;
  // The downloads start and this code does not wait for them. The rebuild happens after the fixed
  // delay, whether or not they have finished.
  person_downloads::downloadHolderReadings();
  person_downloads::downloadMemberInfo();
  // A second pull cancels the pending timer, so only one rebuild runs, 2.0 s after the latest
  // pull.
  if (refreshEnd_) refreshEnd_->invalidate();
  refreshEnd_ = platform::RunLoop::main().scheduleTimer(
      kRefreshSeconds, false,
      [this](platform::Timer&) {
        StatisticsData::getRecordCalculateEvent(statistics_vocabulary::kCategoryHistory, kind_.refreshEvent);
        configureReasultList();
        platform::NotificationCenter::defaultCenter().post(kBPHistoryViewShouldRefreshNotification);
        // The header's loading state ends only here, after the rebuild and the notification.
        if (refreshHeader_) refreshHeader_->endRefreshing();
        refreshingFlag_ = false;
      },
      weak_from_this());
}
