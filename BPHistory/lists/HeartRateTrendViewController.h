#pragma once
// The pulse reading list: the pulse of the same readings with the heart icon.

#include "BPHistory/lists/ReadingListViewController.h"

class HeartRateTrendViewController : public ReadingListViewController {
 public:
  HeartRateTrendViewController();

  void setHeartTrendMemberUserID(std::optional<std::int64_t> number) { setMemberUserID(number); }
  void configureHeartRateReasultList() { configureReasultList(); }
  const std::shared_ptr<ui::TableView>& heartRateListTable() const { return table(); }
};
