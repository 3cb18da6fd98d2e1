// The reading lists opened from the history page's charts.

#include <filesystem>

#include "BPHistory/lists/BPTrendViewController.h"
#include "BPHistory/lists/HeartRateTrendViewController.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

class ReadingListTest : public HistoryFixture {
 protected:
  void SetUp() override {
    HistoryFixture::SetUp();
    addReading({"2015-06-12 23:50:00", 150, 95, 88, 2});
    addReading({"2015-06-13 00:10:00", 128, 82, 72, 5, 3});
    addReading({"2015-06-14 09:00:00", 120, 80, 75, 5, 1, 1});
    addReading({"2015-06-14 12:30:00", 135, 85, 80, 4, 5});
    addReading({"2015-06-14 18:45:00", 118, 76, 70, 0});
  }
  std::shared_ptr<ReadingListViewController> openList(const std::string& chartOutlet) {
    openHistory();
    driver.tap(*driver.find(chartOutlet));
    driver.settle();
    return std::dynamic_pointer_cast<ReadingListViewController>(topScreen());
  }
};

TEST_F(ReadingListTest, Renders) {
  std::filesystem::create_directories(NX_HISTORY_RENDERS);
  auto list = openList("bpDrawingView");
  ASSERT_NE(list, nullptr);
  render("bp-list");
  driver.tap(*driver.findByText("编辑"));
  driver.settle();
  render("bp-list-editing");
}

}  // namespace
}  // namespace historytest
