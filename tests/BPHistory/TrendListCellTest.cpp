// The reading list's row cell: its separator lines by draw type.

#include <gtest/gtest.h>

#include "BPHistory/cells/TrendListTableViewCell.h"
#include "platform/ui/views/ImageView.h"
#include "tests/support/TestEnvironment.h"

namespace {

class TrendListCellTest : public nxtest::TestEnvironment {
 protected:
  // Top, bottom and short bottom line: shown or not.
  static std::vector<bool> lines(const TrendListTableViewCell& cell) {
    return {!cell.topLineImageView()->isHidden(), !cell.bottomLineImageView()->isHidden(),
            !cell.bottomShortLineImageView()->isHidden()};
  }
};

TEST_F(TrendListCellTest, EachDrawTypeShowsItsLines) {
  const std::pair<unsigned, std::vector<bool>> cases[] = {{0, {true, false, false}},
                                                          {1, {false, true, false}},
                                                          {2, {true, false, true}},
                                                          {3, {true, true, false}},
                                                          {4, {false, false, true}}};
  for (const auto& [drawType, shown] : cases) {
    auto cell = TrendListTableViewCell::initWithTitle("", 0, true, drawType);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(lines(*cell), shown) << drawType;
    EXPECT_EQ(cell->cellType(), drawType);
  }
}

TEST_F(TrendListCellTest, AReusedCellTakesTheLinesOfItsNewPlace) {
  auto cell = TrendListTableViewCell::initWithTitle("", 0, true, 3);
  ASSERT_NE(cell, nullptr);
  cell->setCellWithTitle("", 0, true, 4);
  EXPECT_EQ(lines(*cell), (std::vector<bool>{false, false, true}));
  // Any other draw type hides the full lines and leaves the short one as it was.
  cell->setCellWithTitle("", 0, true, 5);
  EXPECT_EQ(lines(*cell), (std::vector<bool>{false, false, true}));
  cell->setCellWithTitle("", 0, true, 3);
  cell->setCellWithTitle("", 0, true, 5);
  EXPECT_EQ(lines(*cell), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(cell->cellType(), 5u);
}

}  // namespace
