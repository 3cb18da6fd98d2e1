// End to end: a member added on the family page is the one picked on the measuring screen, measured on
// the simulated KA10L; the reading goes up to the loopback cloud as the member's own (data type 75, under
// the member's number) and the History module shows it for the member.

#include <gmock/gmock.h>

#include "BPHistory/history/BPHistoryViewController.h"
#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "platform/ble/simulated/SimulatedAir.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/views/Label.h"
#include "tests/family/FamilyFixture.h"
#include "tools/monitor-sim/ka10l/SimulatedKA10L.h"

namespace familytest {
namespace {

constexpr int kMemberBloodPressure = 75;
constexpr double kLimit = 120;

class FamilyMeasurementTest : public FamilyFixture {
 protected:
  void SetUp() override {
    platform::Configuration::shared().set("wifi.localPort", 0);
    FamilyFixture::SetUp();
    monitor = monitorsim::SimulatedKA10L::make();
    auto script = monitor->measurementScript();
    script.result = {142, 92, 80, false};
    monitor->setMeasurementScript(script);
    monitor->placeIn(ble::SimulatedAir::shared());
  }
  // A member another phone added.
  void beforeLaunch() override { cloudMember("爷爷"); }
  std::shared_ptr<BPMeasureViewController> measuring() const {
    return std::dynamic_pointer_cast<BPMeasureViewController>(
        home()->moduleController(HomePageModuleMeasure));
  }
  bool until(const std::function<bool()>& done) {
    return platform::RunLoop::main().advanceUntil(done, kLimit);
  }
  std::string text(const std::string& outlet) const {
    auto label = driver.find<ui::Label>(outlet);
    return label ? label->text() : "<no " + outlet + ">";
  }

  std::shared_ptr<monitorsim::SimulatedKA10L> monitor;
};

TEST_F(FamilyMeasurementTest, AMemberAddedHereIsMeasuredOnTheMonitorAndTheReadingReachesTheCloudAndHistory) {
  // The measuring screen asked for the family when it loaded.
  ASSERT_EQ(holder->memberUser().size(), 1u);
  EXPECT_EQ(holder->memberUser()[0]->memberRule(), "爷爷");

  addMember("外婆");
  ASSERT_EQ(list()->memberArr().size(), 2u);
  const std::int64_t member = *list()->memberArr()[1]->memberCloudSerialNumber();
  home()->viewController()->navigationController()->popToRootViewController(false);
  home()->addMeasureModule();
  home()->selectItem(HomePageModuleMeasure);
  driver.settle();

  // The monitor found by a search from the measuring screen, the person picked on its picker.
  if (!measuring()->isConnectted()) tap("连接设备");
  ASSERT_TRUE(until([&] { return measuring()->isConnectted(); }));
  driver.settle();
  driver.tap(*driver.find("bpStartMeasureButton"));
  driver.settle();
  ASSERT_TRUE(measuring()->measureMemberView());
  std::vector<std::string> people;
  for (const MemberPickerRow& row : measuring()->measureMemberView()->dataMArr())
    people.push_back(row.memberRule().value_or(""));
  EXPECT_THAT(people, ::testing::ElementsAre("王小明", "爷爷", "外婆"));
  tap("外婆");
  EXPECT_EQ(platform::UserDefaults::standard().string("CurrentMemberUserID"), std::to_string(member));
  ASSERT_TRUE(until([&] { return !measuring()->isMeasuring() && !monitor->isMeasuring(); }));
  advance(BPMeasureViewController::kResultScreenDelay);
  answer();

  // Up as the member's own reading: the member's queue of type 75 empties into the cloud's records of the
  // member, none of the account holder's.
  ASSERT_TRUE(until([&] {
    return Cloud4GenerateLogClass().countActionLogWithDataType(kMemberBloodPressure,
                                                               std::to_string(member)) == 0 &&
           !sim->store().readings(std::to_string(member)).empty();
  }));
  std::vector<cloudsim::SimReading> kept = sim->store().readings(std::to_string(member));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].record["HP"], 142);
  EXPECT_TRUE(sim->store().readings(std::to_string(holderNumber())).empty());

  // The History module shows it for the member.
  home()->viewController()->navigationController()->popToRootViewController(false);
  home()->addHistoryModule();
  home()->selectItem(HomePageModuleHistory);
  driver.settle();
  render("family-member-history");
  EXPECT_EQ(text("recentOneHighBpValueLabel"), "142/92");
  EXPECT_EQ(text("recentOneHeartRateValueLabel"), "80");
  // Its member strip lists the family as it is now.
  auto page =
      std::dynamic_pointer_cast<BPHistoryViewController>(home()->moduleController(HomePageModuleHistory));
  ASSERT_TRUE(page);
  page->memberDatabSelectButtonPressed();
  driver.settle();
  EXPECT_TRUE(driver.findByText("爷爷"));
  EXPECT_TRUE(driver.findByText("外婆"));
}

}  // namespace
}  // namespace familytest
