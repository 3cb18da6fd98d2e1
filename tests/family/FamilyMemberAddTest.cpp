// Adding a family member as a person does it: the family page from the Me page, the editor filled through
// its wheels, the member record the cloud receives byte for byte, the family downloaded again and the new
// member listed; and the ways an add is refused or fails.

#include <gmock/gmock.h>

#include "family/members/FamilyMemberForm.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/PhoneClocks.h"

namespace familytest {
namespace {

using ::testing::ElementsAre;

class FamilyMemberAddTest : public FamilyFixture {
 protected:
  std::shared_ptr<FamilyMemberViewController> openAdd() {
    openFamily();
    tap("+ 添加家人");
    return editor();
  }
};

TEST_F(FamilyMemberAddTest, AFilledFormAddsTheMemberWithTheDefaultPortraitAndTheListShowsIt) {
  auto page = openFamily();
  ASSERT_TRUE(page);
  render("family-list-empty");
  EXPECT_TRUE(driver.find("familyMemberTable")->isHidden());
  EXPECT_FALSE(driver.find("noFamilyMemberLabel")->isHidden());
  EXPECT_FALSE(driver.find("noFamilyMemberImage")->isHidden());
  EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), nullptr);
  EXPECT_EQ(driver.find("addMemberView")->frame(), ui::Rect(0, 524, 320, 44));

  tap("+ 添加家人");
  auto screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->pageFrome(), family_form::kAddMode);
  EXPECT_FALSE(screen->completeButton->isHidden());
  EXPECT_EQ(statisticsRecords().back(), shelltest::event("我的", "添加家人点击"));
  render("family-add");

  const std::string name = "Ma&ma=1";
  fillForm(*screen, name);
  render("family-add-filled");
  EXPECT_EQ(screen->weightTextField->text(), "160.0 公斤");
  EXPECT_EQ(screen->sexTextField->text(), "女");
  EXPECT_EQ(screen->heightTextField->text(), "165 厘米");
  driver.tapText("完成");
  EXPECT_TRUE(overlayShown());
  answer();
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(alert(), "|添加家人成功！");

  // The body as the cloud read it: the name escaped like every other value, the birthday on the day picked
  // (1900-01-01, in China's time), the weight 160 and the portrait last.
  ASSERT_EQ(memberBodies().size(), 1u);
  const std::string ts = memberField("ts");
  const std::string birthday = memberField("birthday");
  EXPECT_EQ(nxtest::dayTheCloudHolds(std::stoll(birthday)), "1900年1月1日");
  const std::string portrait = memberField("logoData");
  EXPECT_EQ(memberBodies()[0], "&QueueNum=423&Un=13800000000&VerifyToken=" + token(holderNumber()) +
                                   "&changeType=1&fId=" + std::to_string(*holder->fId()) +
                                   "&memberRule=Ma%26ma%3D1&memberUId=0&logoTS=" + ts +
                                   "&birthday=" + birthday + "&gender=1&weight=160&height=165&ts=" + ts +
                                   "&logoData=" + escaped(portrait));
  EXPECT_NE(portrait.find_first_of("+/="), std::string::npos);
  // The cloud keeps the portrait it was sent and names it in the member's entry.
  std::string address = sim->store().items(holderNumber(), "member").at(0)["headImgUrl"];
  std::optional<std::string> kept = sim->store().portrait(address.substr(address.rfind('/') + 1));
  ASSERT_TRUE(kept);
  ui::ImagePtr sent = ui::Image::fromData(platform::Data(kept->begin(), kept->end()));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->pixelWidth(), 120);
  EXPECT_EQ(sent->pixelHeight(), 120);

  pressAlert("确定");
  ASSERT_EQ(topScreen(), page);
  render("family-list");
  ASSERT_EQ(page->memberArr().size(), 1u);
  auto member = page->memberArr()[0];
  EXPECT_EQ(member->memberRule(), name);
  EXPECT_GT(member->memberCloudSerialNumber().value_or(0), holderNumber());
  EXPECT_FALSE(token(*member->memberCloudSerialNumber()).empty());
  EXPECT_FALSE(driver.find("familyMemberTable")->isHidden());
  EXPECT_TRUE(driver.find("noFamilyMemberLabel")->isHidden());
  EXPECT_NE(page->navigationItem()->rightBarButtonItem(), nullptr);
  EXPECT_TRUE(driver.findByText(name));
}

TEST_F(FamilyMemberAddTest, FieldsLeftEmptyTakeTheirDefaultsButTheNameIsAskedFor) {
  auto screen = openAdd();
  for (const auto& field :
       {screen->birthdayTextField, screen->sexTextField, screen->heightTextField, screen->weightTextField}) {
    driver.tap(*field);
    driver.settle();
  }
  tapToolbar("完成");
  EXPECT_EQ(screen->heightTextField->text(), "170 厘米");
  EXPECT_EQ(screen->weightTextField->text(), "70.0 公斤");
  EXPECT_EQ(screen->sexTextField->text(), "男");
  EXPECT_FALSE(screen->birthdayTextField->text().empty());
  EXPECT_EQ(screen->userInfoDic["height"], platform::Value(170));
  EXPECT_EQ(screen->userInfoDic["weight"], platform::Value(70.0));

  // A name of spaces is refused before anything is checked or sent.
  typeInto(screen->nameTextField, "   ");
  tapToolbar("完成");
  tap("完成");
  EXPECT_EQ(alert(), "错误|用户名称必须为1-32个字符");
  pressAlert("确定");
  EXPECT_TRUE(memberBodies().empty());
}

TEST_F(FamilyMemberAddTest, AMissingValueMarksItsFieldAndSendsNothing) {
  auto screen = openAdd();
  typeInto(screen->nameTextField, "爸爸");
  tapToolbar("完成");
  tap("完成");
  EXPECT_EQ(alert(), "错误|请补全家人信息！");
  pressAlert("确定");
  EXPECT_TRUE(memberBodies().empty());
  for (const auto& [field, placeholder] : {std::pair{screen->birthdayTextField, "请填写您的生日"},
                                           {screen->sexTextField, "请填写您的性别"},
                                           {screen->heightTextField, "请填写您的身高"},
                                           {screen->weightTextField, "请填写您的体重"}}) {
    ASSERT_TRUE(field->attributedPlaceholder());
    EXPECT_EQ(field->attributedPlaceholder()->text(), placeholder);
  }
  EXPECT_FALSE(screen->nameTextField->attributedPlaceholder());
}

TEST_F(FamilyMemberAddTest, ATooLongNameIsCutToThirtyTwoCharacters) {
  auto screen = openAdd();
  typeInto(screen->nameTextField, std::string(33, 'a'));
  EXPECT_EQ(alert(), "错误|用户昵称不能超过32个字符");
  EXPECT_EQ(screen->nameTextField->text(), std::string(32, 'a'));
}

TEST_F(FamilyMemberAddTest, ARefusedAddKeepsTheFormAndASecondTrySendsTheSamePortrait) {
  auto screen = openAdd();
  fillForm(*screen, "妈妈");
  sim->script(kMemberWord, cloudsim::SimFault::code(205));
  tap("完成");
  answer();
  EXPECT_EQ(alert(), "|添加家人失败！");
  EXPECT_FALSE(overlayShown());
  pressAlert("确定");
  EXPECT_EQ(topScreen(), screen);
  EXPECT_TRUE(sim->store().items(holderNumber(), "member").empty());

  tap("完成");
  answer();
  EXPECT_EQ(alert(), "|添加家人成功！");
  EXPECT_EQ(memberField("logoData", 0), memberField("logoData", 1));
}

TEST_F(FamilyMemberAddTest, AnAccountThatDidNotMakeItsFamilyIsToldAndNoOverlayStays) {
  // The account holder belongs to another account's family.
  auto creator = sim->store().createAccount("13900000000", "x");
  sim->store().replaceItems(holderNumber(), "familyOf", {{{"createrId", creator->id}}});
  auto page = openFamily();
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(page->memberArr().empty());

  tap("+ 添加家人");
  fillForm(*editor(), "外婆");
  tap("完成");
  answer();
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(alert(), "|添加家人成功！");
  // The member joined the creator's family, which this phone does not keep.
  EXPECT_EQ(sim->store().items(creator->id, "member").size(), 1u);
  pressAlert("确定");
  EXPECT_TRUE(page->memberArr().empty());
}

}  // namespace
}  // namespace familytest

namespace familytest {
namespace {

// The screen lifts the form by its offsets; where one would leave the field under the bar or the keys (the
// weight field by 6 points on the tall phone, the name field wholly on the short one), the form moves on
// just enough to show it.
TEST_F(FamilyMemberAddTest, EditingLiftsTheFormByTheScreensOffsetAndTheShortPhoneHasItsOwnFrames) {
  struct Case {
    double screenHeight;
    double listHeight;
    double formHeight;
    double nameOffset, heightOffset, weightOffset;
  };
  for (const Case& c : {Case{568, 524, 568, 20, 20, 26}, Case{480, 436, 484, 56, 172, 216}}) {
    SCOPED_TRACE(c.screenHeight);
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.screenHeight = c.screenHeight;
    platform::DeviceFacts::set(facts);
    openFamily();
    EXPECT_EQ(driver.find("familyMemberTable")->frame(), ui::Rect(0, 0, 320, c.listHeight));
    EXPECT_EQ(driver.find("addMemberView")->frame(), ui::Rect(0, c.listHeight, 320, 44));
    tap("+ 添加家人");
    auto screen = editor();
    EXPECT_EQ(screen->myScrollView->frame(), ui::Rect(0, 0, 320, c.formHeight));
    EXPECT_EQ(screen->myScrollView->contentOffset().y, -64);
    for (auto [field, offset] : {std::pair{screen->nameTextField, c.nameOffset},
                                 {screen->heightTextField, c.heightOffset},
                                 {screen->weightTextField, c.weightOffset}}) {
      driver.tap(*field);
      driver.settle();
      EXPECT_EQ(screen->myScrollView->contentOffset().y, offset);
      EXPECT_GE(driver.frameOnScreen(*field).minY(), 64);
      EXPECT_LE(driver.frameOnScreen(*field).maxY(), ui::KeyboardHost::shared().frame().minY());
    }
    tapToolbar("完成");
    EXPECT_EQ(screen->myScrollView->contentOffset().y, -64);
    home()->viewController()->navigationController()->popToRootViewController(false);
    driver.settle();
  }
}

}  // namespace
}  // namespace familytest
