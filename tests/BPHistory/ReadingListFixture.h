#pragma once
// The reading lists over the fixture's readings of the account holder: three on 14 June (09:00 with mood
// "好" and medicine, 12:30 with mood "不好", 18:45 at level 0), 00:10 on 13 June and 23:50 on 12 June.

#include "BPHistory/cells/TrendListTableViewCell.h"
#include "BPHistory/lists/BPTrendViewController.h"
#include "BPHistory/lists/HeartRateTrendViewController.h"
#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/views/Button.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {

class ReadingListFixture : public HistoryFixture {
 protected:
  void SetUp() override {
    HistoryFixture::SetUp();
    lateEvening = addReading({"2015-06-12 23:50:00", 150, 95, 88, 2});
    pastMidnight = addReading({"2015-06-13 00:10:00", 128, 82, 72, 5, 3});
    morning = addReading({"2015-06-14 09:00:00", 120, 80, 75, 5, 1, 1});
    noon = addReading({"2015-06-14 12:30:00", 135, 85, 80, 4, 5});
    evening = addReading({"2015-06-14 18:45:00", 118, 76, 70, 0});
  }
  // The list opened from the history page's chart of that outlet, shown.
  std::shared_ptr<ReadingListViewController> openList(const std::string& chartOutlet = "bpDrawingView") {
    openHistory();
    driver.tap(*driver.find(chartOutlet));
    driver.settle();
    list = std::dynamic_pointer_cast<ReadingListViewController>(topScreen());
    return list;
  }
  std::shared_ptr<TrendListTableViewCell> cell(int section, int row) const {
    list->table()->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::None, false);
    list->table()->layoutIfNeeded();
    return std::dynamic_pointer_cast<TrendListTableViewCell>(
        list->table()->cellForRowAtIndexPath({section, row}));
  }
  void tapRow(int section, int row) {
    driver.tap(*cell(section, row));
    driver.settle();
  }
  // The right bar button's title, or "" when there is none.
  std::string rightButtonTitle() const {
    auto item = list->navigationItem()->rightBarButtonItem();
    return item ? item->title() : "";
  }
  void tapRightButton() {
    driver.tapText(rightButtonTitle());
    driver.settle();
  }
  // Stored readings of the account holder, by systolic value.
  std::vector<std::int64_t> holderSystolics() const {
    std::vector<std::int64_t> values;
    for (const auto& reading : holder->bpMeasureResult()) values.push_back(reading->sys().value_or(0));
    std::sort(values.begin(), values.end());
    return values;
  }
  // The upload queue once its appends are written.
  platform::Array queued(int dataType, std::int64_t owner) {
    runUntilIdle();
    return Cloud4GenerateLogClass().readActionLogWithDataType(dataType, std::to_string(owner));
  }
  std::vector<std::string> queuedDeletions(int dataType, std::int64_t owner) {
    std::vector<std::string> ids;
    for (const platform::Value& entry : queued(dataType, owner)) {
      if (entry["ChangeType"] == platform::Value(2)) ids.push_back(entry["PhoneDataID"].stringValue());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static std::vector<std::string> idsOf(std::vector<std::shared_ptr<BPMeasureResult>> readings) {
    std::vector<std::string> ids;
    for (const auto& reading : readings) ids.push_back(reading->bpDataID().value_or(""));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  bool recorded(const std::string& key) const {
    auto records = statisticsRecords();
    return std::any_of(records.begin(), records.end(), [&](const statistics::StatisticsRecord& r) {
      return r.category == "记录" && r.key == key;
    });
  }

  std::shared_ptr<BPMeasureResult> lateEvening, pastMidnight, morning, noon, evening;
  std::shared_ptr<ReadingListViewController> list;
};

}  // namespace historytest
