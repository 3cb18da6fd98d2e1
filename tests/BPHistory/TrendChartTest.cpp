// The trend charts drawn into a picture: dots and lines at the scale's points in the series' colours, and
// the value-axis texts written to the page's labels in the chosen unit.

#include <gtest/gtest.h>

#include "BPHistory/trends/TrendChartView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/Label.h"
#include "store/StoreStack.h"
#include "tests/BPHistory/HistoryFixture.h"

namespace historytest {
namespace {

// Drawn pixels are compared exactly with these colours, one per series.
const ui::Color kSystolic = ui::Color::rgb(255, 102, 51);
const ui::Color kDiastolic = ui::Color::rgb(0, 158, 150);
const ui::Color kPulse = ui::Color::rgb(143, 195, 31);

// Seven labels start out as "before", so a text still "before" after drawing marks a label the
// chart never wrote. The indexes are the unit, then four pressure levels from high to low, then
// pulse high and pulse low.
class AxisLabels : public TrendAxisLabels {
 public:
  AxisLabels() {
    for (auto& label : labels) {
      label = std::make_shared<ui::Label>();
      label->setText("before");
    }
  }
  std::shared_ptr<ui::Label> bpUnitLabel() const override { return labels[0]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisHighLimitLabel() const override { return labels[1]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisHighLimitLowLabel() const override { return labels[2]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisLowLimitHighLabel() const override { return labels[3]; }
  std::shared_ptr<ui::Label> bpTrendsYAxisLowLimitLabel() const override { return labels[4]; }
  std::shared_ptr<ui::Label> hrTrendsYAxisHighLimitLabel() const override { return labels[5]; }
  std::shared_ptr<ui::Label> hrTrendsYAxisLowLimitLabel() const override { return labels[6]; }
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const auto& label : labels) all.push_back(label->text());
    return all;
  }
  std::shared_ptr<ui::Label> labels[7];
};

class TrendChartTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    platform::UserDefaults::standard().setString("BPUnit", "mmHg");
  }
  // Only the three values are set; the charts read no date.
  std::shared_ptr<BPMeasureResult> reading(std::int64_t sys, std::int64_t dia, std::int64_t pulse) {
    auto made = StoreStack::shared().managedObjectContext()->insertNewObject<BPMeasureResult>();
    made->setSys(sys);
    made->setDia(dia);
    made->setPulse(pulse);
    return made;
  }
  template <class Chart>
  std::shared_ptr<Chart> chart(TrendChartView::Readings readings) {
    auto made = std::make_shared<Chart>();
    // The 320-wide frame holds the last slot at x 300, and its height of 169 holds y 156, where a
    // pressure of 0 lands.
    made->setFrame({0, 0, 320, 169});
    made->setBackgroundColor(ui::Color::whiteColor());
    made->setDataArray(std::move(readings));
    // All charts in a test share one labels object, so each chart that draws overwrites what an
    // earlier one wrote.
    made->setBpHistoryVc(labels);
    return made;
  }
  // The colour at a point, drawn at scale 2.
  static ui::Color at(const ui::ImagePtr& picture, double x, double y) {
    // Point (45, 89) reads pixel (90, 178); the int cast drops any fraction.
    return picture->pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
  }
  std::shared_ptr<AxisLabels> labels = std::make_shared<AxisLabels>();
};

TEST_F(TrendChartTest, OneReadingIsOneDotPerSeriesAtTheLeftEdge) {
  auto view = chart<BPTrendsCustomView>({reading(120, 80, 75)});
  ui::ImagePtr picture = ui::snapshot(*view, 2);
  // One reading takes the slot at x 45. There 120 lands at y 89 and 80 at y 111 on the pressure
  // scale.
  EXPECT_EQ(at(picture, 45, 89), kSystolic);
  EXPECT_EQ(at(picture, 45, 111), kDiastolic);
  EXPECT_EQ(at(picture, 60, 89), ui::Color::whiteColor());  // no line
  // The pressure chart writes only the unit and the four pressure levels; the two pulse labels
  // stay "before".
  EXPECT_EQ(labels->texts(),
            (std::vector<std::string>{"mmHg", "200", "140", "80", "20", "before", "before"}));

  auto pulse = chart<HRTrendsCustomView>({reading(120, 80, 75)});
  // Pulse 75 lands at y 95 on the pulse scale.
  EXPECT_EQ(at(ui::snapshot(*pulse, 2), 45, 95), kPulse);
  // Drawing the pulse chart fills the last two labels with the top and bottom of its scale.
  EXPECT_EQ(labels->texts()[5], "120");
  EXPECT_EQ(labels->texts()[6], "30");
}

TEST_F(TrendChartTest, SeveralReadingsAreLinesThroughDotsTheDiastolicOverTheSystolic) {
  // Three readings take the slots 45, 108 and 172; the systolic 140 and the diastolic 140 meet at 108.
  auto view = chart<BPTrendsCustomView>({reading(140, 80, 60), reading(140, 140, 90), reading(200, 20, 120)});
  ui::ImagePtr picture = ui::snapshot(*view, 2);
  // The third reading's systolic 200 sits at the top of the band (y 45) and its diastolic 20 at
  // the bottom (y 145), both at slot 172.
  EXPECT_EQ(at(picture, 172, 45), kSystolic);
  EXPECT_EQ(at(picture, 172, 145), kDiastolic);
  // Both series put a dot at (108, 78); it reads diastolic, so the diastolic series is drawn after
  // the systolic one.
  EXPECT_EQ(at(picture, 108, 78), kDiastolic);
  // Along the first systolic segment, level at y 78.
  EXPECT_EQ(at(picture, 76, 78), kSystolic);
  // Nothing is drawn right of the last slot at 172.
  EXPECT_EQ(at(picture, 250, 100), ui::Color::whiteColor());

  // Pulses 90 and 120 land at y 78 and y 45, the same points that 140 and 200 take on the pressure
  // scale.
  auto pulse = chart<HRTrendsCustomView>({reading(0, 0, 60), reading(0, 0, 90), reading(0, 0, 120)});
  ui::ImagePtr pulses = ui::snapshot(*pulse, 2);
  EXPECT_EQ(at(pulses, 108, 78), kPulse);
  EXPECT_EQ(at(pulses, 172, 45), kPulse);
}

// An empty chart draws nothing, but its axis speaks the unit it names, as the chart with readings does.
TEST_F(TrendChartTest, WithoutReadingsNothingIsDrawnAndTheAxisIsInTheChosenUnit) {
  auto view = chart<BPTrendsCustomView>({});
  ui::ImagePtr picture = ui::snapshot(*view, 2);
  // These points are the first slot, the middle slot and the right edge.
  for (double x : {45.0, 108.0, 300.0}) EXPECT_EQ(at(picture, x, 89), ui::Color::whiteColor());
  EXPECT_EQ(labels->texts(),
            (std::vector<std::string>{"mmHg", "200", "140", "80", "20", "before", "before"}));

  // The unit is read from the defaults each time the chart draws. Snapshotting the same view again
  // rewrites the labels in kPa without rebuilding it.
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  ui::snapshot(*view, 2);
  // The levels 200, 140, 80 and 20 mmHg are converted with one decimal: 20 × 0.1333 = 2.67 becomes
  // 2.7.
  EXPECT_EQ(labels->texts(),
            (std::vector<std::string>{"kPa", "26.7", "18.7", "10.7", "2.7", "before", "before"}));
  // A pulse chart with no readings still writes 120 and 30.
  ui::snapshot(*chart<HRTrendsCustomView>({}), 2);
  EXPECT_EQ(labels->texts()[5], "120");
  EXPECT_EQ(labels->texts()[6], "30");
}

}  // namespace
}  // namespace historytest
