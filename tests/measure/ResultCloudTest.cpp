// What the result screen asks of the cloud and shows of its answers: the interpretation of a reading, kept
// with it for later openings, and the family-doctor warning after an upload.

#include <gtest/gtest.h>

#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/CallPrompt.h"
#include "platform/ui/media/AnimatedGifView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ImageView.h"
#include "tests/measure/support/MeasureFixture.h"
#include "tools/cloud-sim/SimStore.h"

namespace measuretest {
namespace {

constexpr double kQingming2015 = 1428192000;  // 2015-04-05 08:00 in Shanghai, the day of 清明

class ResultCloudTest : public MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    signIn();
    showHome();
  }
  // The keys of each interpretation request the cloud received.
  std::vector<platform::Value> interpretationRequests() const {
    std::vector<platform::Value> sent;
    for (const auto& request : sim->requestsFor("Interprebp_download"))
      sent.push_back(platform::parseJson(request.form.at("Interpretationkeys")).value_or(platform::Value()));
    return sent;
  }
  std::string noteText() const {
    auto note = driver.find<ui::TextView>("bpMeasureNote");
    return note ? note->text() : "<none>";
  }
};

TEST_F(ResultCloudTest, OnASolarTermDayTheTermGoesInPlaceOfThePulse) {
  auto reading = storeReading(145, 92, 76, 3, nullptr, kQingming2015);
  openResult(reading, "History");
  runUntilIdle();
  std::vector<platform::Value> sent = interpretationRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["Solarterms"], platform::Value("清明"));
  EXPECT_EQ(sent[0]["hr"], platform::Value(""));
  EXPECT_EQ(sent[0]["who"], platform::Value("轻度"));
  EXPECT_EQ(sent[0]["measureFrequency"], platform::Value(""));
  EXPECT_EQ(sent[0]["targetUserId"], platform::Value(holderNumber()));
  EXPECT_EQ(sent[0]["phoneDataId"], platform::Value(reading->bpDataID().value_or("")));
}

TEST_F(ResultCloudTest, TheInterpretationIsKeptAndShownOfflineLater) {
  auto reading = storeReading(118, 76, 72, 6);
  auto screen = openResult(reading, "History");
  runUntilIdle();
  driver.settle();
  std::vector<platform::Value> sent = interpretationRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["hr"], platform::Value("72"));
  EXPECT_EQ(sent[0]["Solarterms"], platform::Value(""));
  const std::string answer = "本次血压属于理想水平。脉搏72次/分。";
  EXPECT_EQ(reading->bpResultKnowledge(), answer);
  EXPECT_EQ(noteText(), "【解读】：" + answer);
  auto note = driver.find<ui::TextView>("bpMeasureNote");
  EXPECT_EQ(note->textColor(), ui::Color::darkGrayColor());
  const double h = screen->titleTextSizeArray().front().height;
  EXPECT_GT(h, 0);
  EXPECT_EQ(frame("userMoodView"), ui::Rect(0, h + 470, 320, 150));
  screen->back();
  driver.settle();

  // Later, without a network: the stored text, and no request.
  platform::Reachability::setOverride(platform::ReachabilityFlags{});
  openResult(reading, "History");
  runUntilIdle();
  EXPECT_EQ(noteText(), "【解读】：" + answer);
  EXPECT_EQ(interpretationRequests().size(), 1u);
}

TEST_F(ResultCloudTest, AnUploadBringsTheDoctorWarningWhichSlidesInAndOpensItsCardThatCallsTheDoctor) {
  platform::UserDefaults::standard().setString(std::string("MyDoctor") + kHolderName, "YES");
  // Readings the doctor service heard of before, oldest first.
  for (auto [high, low, at] :
       {std::tuple{150, 92, 1434200000}, {140, 90, 1434250000}, {160, 100, 1434300000}})
    sim->store().addItem(holderNumber(), "warning", {{"HP", high}, {"LP", low}, {"MeasureTS", at}});
  auto reading = storeReading(168, 104, 88, 2);
  auto screen = openResult(reading, "Measure");
  auto button = driver.find("doctorButtonView");
  ASSERT_NE(button, nullptr);

  platform::NotificationCenter::defaultCenter().post(kUploadDataSuccessNotification);
  runUntilIdle();
  auto sent = sim->requestsFor("bp_waring");
  ASSERT_EQ(sent.size(), 1u);
  platform::Value request = platform::parseJson(sent[0].form.at("Data")).value_or(platform::Value());
  EXPECT_EQ(request["HP"], platform::Value(168));
  EXPECT_EQ(request["Level"], platform::Value(2));
  EXPECT_EQ(request["UserID"], platform::Value(std::to_string(holderNumber())));
  EXPECT_EQ(request["AppVer"], platform::Value("1.1.2"));
  EXPECT_EQ(request["BPDataID"], platform::Value(reading->bpDataID().value_or("")));
  EXPECT_EQ(button->frame(), ui::Rect(320, 98, 0, 36));

  // Three points a tick: 33 growing frames, then the last one with the telephone.
  advance(0.001);
  EXPECT_EQ(button->frame(), ui::Rect(317, 98, 3, 30));
  advance(0.001 * 32);
  EXPECT_EQ(button->frame(), ui::Rect(221, 98, 99, 30));
  advance(0.001);
  EXPECT_EQ(button->frame(), ui::Rect(218, 98, 102, 36));
  EXPECT_EQ(driver.findAll<ui::AnimatedGifView>().size(), 1u);

  // Stopping the read-out leaves the doctor's slide alone, and a second warning adds no second telephone.
  platform::NotificationCenter::defaultCenter().post(kUploadDataSuccessNotification);
  runUntilIdle();
  screen->appWillBackground();
  advance(0.1);
  EXPECT_EQ(button->frame(), ui::Rect(218, 98, 102, 36));
  EXPECT_EQ(driver.findAll<ui::AnimatedGifView>().size(), 1u);

  driver.tap(*button);
  driver.settle();
  EXPECT_FALSE(driver.isVisible(*button));
  EXPECT_EQ(text("doctorWarningLevel"), "本次测量血压为中度高血压");
  EXPECT_EQ(text("doctorWarningBPLabel"), "168/104");
  EXPECT_EQ(text("doctorWarningUnitLabel"), "mmHg");
  // The rows: the readings before this one, newest first; each arrow compares with the one before it.
  EXPECT_EQ(text("doctorWarningData1"), "168/104");
  EXPECT_EQ(text("doctorWarningData2"), "160/100");
  EXPECT_EQ(text("doctorWarningData3"), "140/90");
  EXPECT_EQ(driver.imageName(*driver.find("doctorWarningStateImage1")), "up@2x.png");
  EXPECT_EQ(driver.imageName(*driver.find("doctorWarningStateImage2")), "up@2x.png");
  EXPECT_EQ(driver.imageName(*driver.find("doctorWarningStateImage3")), "down@2x.png");
  EXPECT_EQ(text("doctorWarningNote"), "您近期的血压偏高，家庭医生将尽快与您电话联系。");

  // The card goes and the call prompt for the family doctor's line takes its place on top.
  std::vector<std::string> placed;
  ui::CallPrompt::setCallObserver([&](const std::string& number) { placed.push_back(number); });
  ASSERT_TRUE(driver.tapText("拨打家庭医生电话"));
  driver.settle();
  EXPECT_EQ(driver.alertTitle(), "4000000000");
  EXPECT_TRUE(driver.pressAlertButton("呼叫"));
  EXPECT_EQ(placed, std::vector<std::string>{"4000000000"});
}

TEST_F(ResultCloudTest, WithoutTheServiceOrAboveLevelThreeTheButtonStaysHidden) {
  auto reading = storeReading(128, 84, 70, 4);
  platform::UserDefaults::standard().setString(std::string("MyDoctor") + kHolderName, "YES");
  openResult(reading, "Measure");
  EXPECT_FALSE(visible("doctorButtonView"));
  // The request still goes out on each upload.
  platform::NotificationCenter::defaultCenter().post(kUploadDataSuccessNotification);
  runUntilIdle();
  EXPECT_EQ(sim->requestsFor("bp_waring").size(), 1u);
}

}  // namespace
}  // namespace measuretest
