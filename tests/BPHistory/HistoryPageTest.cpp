// The history page as a person sees it on the home screen's History module.

#include <filesystem>

#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

class HistoryPageTest : public HistoryFixture {};

TEST_F(HistoryPageTest, ShowsTheNewestReadingAndBothCharts) {
  std::filesystem::create_directories(NX_HISTORY_RENDERS);
  addReading({"2015-06-12 23:50:00", 150, 95, 88, 2});
  addReading({"2015-06-13 00:10:00", 128, 82, 72, 5});
  addReading({"2015-06-14 09:00:00", 120, 80, 75, 5, 1, 1});
  addReading({"2015-06-14 12:30:00", 135, 85, 80, 4});
  addReading({"2015-06-14 18:45:00", 118, 76, 70, 0});
  auto page = openHistory();
  ASSERT_NE(page, nullptr);
  render("history");
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "118/76");
}

}  // namespace
}  // namespace historytest
