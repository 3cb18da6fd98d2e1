#pragma once
// The blood-pressure reading list: systolic/diastolic in the chosen unit with the level icon.

#include "BPHistory/lists/ReadingListViewController.h"

class BPTrendViewController : public ReadingListViewController {
 public:
  BPTrendViewController();

  void setBpTrendMemberUserID(std::optional<std::int64_t> number) { setMemberUserID(number); }
  void configureBPReasultList() { configureReasultList(); }
  const std::shared_ptr<ui::TableView>& bpTrendListTable() const { return table(); }
};
