// The cloud's answer to the update query: the offered and the required prompt, the choices their buttons
// record, the store page, and the labels' languages.

#include <gmock/gmock.h>

#include <fstream>

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "tests/settings/UpdateCheckFixture.h"

namespace settingstest {
namespace {

using platform::Value;
using ::testing::ElementsAre;

constexpr double kDay = 86400;

class UpdatePromptTest : public UpdateCheckFixture {
 protected:
  // Launched with the cloud answering `kind` to the update query.
  std::shared_ptr<Vernio> promptFor(int kind) {
    sim->appStore().setUpdateKind(kind);
    std::shared_ptr<Vernio> check = launch();
    driver.settle();
    return check;
  }
  void press(const std::string& button) {
    ASSERT_TRUE(driver.pressAlertButton(button));
    driver.settle();
  }
  const std::vector<std::string>& opened() const { return ui::Application::shared().openedURLs(); }
};

TEST_F(UpdatePromptTest, NoHoldsOffTheLookupForADay) {
  std::shared_ptr<Vernio> check = promptFor(1);
  EXPECT_EQ(driver.alertTitle(), "新版本");
  EXPECT_EQ(driver.alertMessage(), "是否下载本应用的最新版本？");
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("是", "否"));
  press("否");
  EXPECT_EQ(platform::UserDefaults::standard().object(kVernioLastRemindedKey),
            Value(platform::RunLoop::main().wallNow()));
  EXPECT_FALSE(check->visibleRemoteAlert());
  EXPECT_TRUE(opened().empty());

  advance(kDay - 1);
  returnToForeground();
  EXPECT_EQ(lookups(), 1u);
  advance(1);
  returnToForeground();
  EXPECT_EQ(lookups(), 2u);
  EXPECT_EQ(updateQueries(), 2u);
  driver.settle();
  EXPECT_EQ(driver.alertTitle(), "新版本");
}

TEST_F(UpdatePromptTest, YesOpensTheStorePageAndTheReturnAsksAgain) {
  platform::UserDefaults::standard().set(kVernioLastRemindedKey, Value(platform::Date{1}));
  std::shared_ptr<Vernio> check = promptFor(1);
  press("是");
  EXPECT_THAT(opened(), ElementsAre("itms-apps://127.0.0.1/app/id" + std::to_string(kTrackId)));
  EXPECT_FALSE(platform::UserDefaults::standard().has(kVernioLastRemindedKey));
  EXPECT_FALSE(check->visibleRemoteAlert());
  returnToForeground();
  EXPECT_EQ(updateQueries(), 2u);
}

TEST_F(UpdatePromptTest, ARequiredUpdateComesBackUntilItIsInstalled) {
  promptFor(2);
  EXPECT_EQ(driver.alertMessage(), "请下载本应用的最新版本后继续使用。");
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("确定"));
  press("确定");
  EXPECT_EQ(opened().size(), 1u);
  returnToForeground();
  driver.settle();
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("确定"));
}

TEST_F(UpdatePromptTest, NoOfferAFailureOrAnUnreadableAnswerShowsAndKeepsNothing) {
  promptFor(0);
  EXPECT_FALSE(driver.topAlert());
  for (int kind : {3, 4}) {
    sim->appStore().setUpdateKind(kind);
    returnToForeground();
    driver.settle();
    EXPECT_FALSE(driver.topAlert()) << kind;
  }
  sim->script("ForceUpdate", cloudsim::SimFault::code(300));
  returnToForeground();
  std::shared_ptr<Vernio> check = Vernio::sharedInstance();
  for (const Value& answer : {Value("soon"), Value::makeDictionary({{"ForceUpdate", 1}})})
    check->cloudSyncQueryUpdateSuccess(answer, Value(kVernioUpdateQueryQueueNumber));
  EXPECT_FALSE(driver.topAlert());
  EXPECT_FALSE(check->visibleRemoteAlert());
  EXPECT_FALSE(platform::UserDefaults::standard().has(kVernioLastRemindedKey));
  // Each lookup that found the newer version asked the cloud again.
  EXPECT_EQ(updateQueries(), 4u);
}

TEST_F(UpdatePromptTest, TheLaterOfTwoPromptsIsTheVisibleOneUntilAChoiceIsMade) {
  std::shared_ptr<Vernio> check = promptFor(1);
  auto first = check->visibleRemoteAlert();
  check->cloudSyncQueryUpdateSuccess(Value(2), Value(kVernioUpdateQueryQueueNumber));
  auto second = check->visibleRemoteAlert();
  EXPECT_NE(first, second);
  // "否" on the first prompt: still its remind choice, and the prompt mark is cleared.
  first->pressButton(1);
  driver.settle();
  EXPECT_FALSE(check->visibleRemoteAlert());
  EXPECT_TRUE(platform::UserDefaults::standard().has(kVernioLastRemindedKey));
}

TEST_F(UpdatePromptTest, TheApplicationsStringTableTranslatesThePrompt) {
  std::filesystem::path table = dataDirectory() / "strings.json";
  std::ofstream(table) << R"({"New Version": "新版本", "No": "以后再说"})";
  platform::LocalizedStrings::load(table);
  promptFor(1);
  EXPECT_EQ(driver.alertTitle(), "新版本");
  EXPECT_THAT(driver.alertButtonTitles(), ElementsAre("Yes", "以后再说"));
}

// The label bundle's text in the preferred language, else in its base language, else the bundle's own.
struct LabelCase {
  const char* language;
  const char* title;
};
void PrintTo(const LabelCase& c, std::ostream* out) {
  *out << c.language;
}

class UpdateLabelTest : public nxtest::TestEnvironment, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(UpdateLabelTest, InThePreferredLanguage) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.preferredLanguages = {GetParam().language};
  platform::DeviceFacts::set(facts);
  EXPECT_EQ(Vernio::sharedInstance()->inThisVersionTitle(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateLabelTest,
                         ::testing::Values(LabelCase{"zh-Hans", "本版本新内容"},
                                           LabelCase{"en-GB", "What's new in this version"},
                                           LabelCase{"fr-CA", "New in this version"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           std::string name = info.param.language;
                           return name.replace(name.find('-'), 1, "_");
                         });

}  // namespace
}  // namespace settingstest
