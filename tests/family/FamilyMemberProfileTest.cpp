// A member's editor in view and edit mode: the member's own cloud profile refreshes the record and the form
// when it opens, "保存" sends the change in the member's own name and keeps it; the refusals, transfer
// failures and waits that end an overlay; and a screen that goes while its request is in flight.

#include <gmock/gmock.h>

#include <optional>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/media/ImagePickerController.h"
#include "platform/ui/views/Button.h"
#include "store/NXCommDataController.h"
#include "tests/Cloud4Function/support/HeldRepliesTransport.h"
#include "tests/family/FamilyFixture.h"

namespace familytest {
namespace {

using platform::Value;

// 1960-05-01 00:00 in Shanghai, in seconds since 1970.
constexpr std::int64_t kBirthday = -305193600;

class FamilyMemberProfileTest : public FamilyFixture {
 protected:
  void SetUp() override {
    FamilyFixture::SetUp();
    entry = cloudMember(
        "妈妈",
        {{"Name", "妈妈"}, {"Gender", 1}, {"Height", 158}, {"Weight", 55.5}, {"Birthday", kBirthday}});
    number = entry["mberId"];
    openFamily();
    member = list()->memberArr().at(0);
  }

  nlohmann::json entry;
  std::int64_t number = 0;
  std::shared_ptr<MemberUser> member;
};

TEST_F(FamilyMemberProfileTest, TheProfileFillsTheFormAndASaveGoesInTheMembersNameAndIsKept) {
  driver.tapText("妈妈");
  EXPECT_TRUE(overlayShown());
  answer();
  auto screen = editor();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(screen->completeButton->isHidden());
  ASSERT_TRUE(screen->navigationItem()->rightBarButtonItem());
  EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->title(), "保存");
  // The member's record took the profile.
  EXPECT_EQ(member->sex(), 1);
  EXPECT_EQ(member->height(), 158);
  EXPECT_EQ(member->weightCurrent(), 55.5);
  EXPECT_EQ(member->birthday(), platform::Date::fromSeconds(kBirthday));
  render("family-member");
  EXPECT_EQ(screen->nameTextField->text(), "妈妈");
  EXPECT_EQ(screen->sexTextField->text(), "女");
  EXPECT_EQ(screen->birthdayTextField->text(), "1960年5月1日");
  EXPECT_EQ(screen->heightTextField->text(), "158 厘米");
  EXPECT_EQ(screen->weightTextField->text(), "56 公斤");
  EXPECT_EQ(screen->heightPickerView->selectedRowInComponent(0), 158);
  EXPECT_EQ(screen->myTransWeightYQ, 55.5);

  // The weight's units turned from 5 to 8, the name given a "2".
  driver.tap(*screen->weightTextField);
  driver.settle();
  driver.pick(wheelOf(screen->weightTextField), 8, 2);
  render("family-member-editing");
  EXPECT_EQ(screen->weightTextField->text(), "58.5 公斤");
  typeInto(screen->nameTextField, "2");
  render("family-member-name-editing");
  tapToolbar("完成");
  tap("保存");
  EXPECT_EQ(alert(), "|修改成功！");

  ASSERT_EQ(memberBodies().size(), 1u);
  const std::string ts = memberField("ts");
  // Sent as the member, with the member's token; no new portrait, so none and the stored portrait's time.
  EXPECT_EQ(memberBodies()[0],
            "&QueueNum=423&Un=" + entry["memberGUID"].get<std::string>() + "&VerifyToken=" + token(number) +
                "&changeType=2&fId=" + std::to_string(*holder->fId()) + "&memberRule=" + escaped("妈妈2") +
                "&memberUId=" + std::to_string(number) + "&logoTS=0&birthday=" + std::to_string(kBirthday) +
                "&gender=1&weight=58.5&height=158&ts=" + ts + "&logoData=");
  EXPECT_EQ(member->memberRule(), "妈妈2");
  EXPECT_EQ(member->name(), "妈妈2");
  // The weight went up; the member's record keeps its own until her profile is downloaded again.
  EXPECT_EQ(member->weightCurrent(), 55.5);
  EXPECT_EQ(sim->store().account(entry["memberGUID"].get<std::string>())->profile["Weight"], 58.5);
  EXPECT_EQ(sim->store().items(holderNumber(), "member").at(0)["mberRule"], "妈妈2");

  pressAlert("确定");
  EXPECT_EQ(topScreen(), list());
  EXPECT_TRUE(driver.findByText("妈妈2"));
  openMember("妈妈2");
  EXPECT_EQ(member->weightCurrent(), 58.5);
  EXPECT_EQ(editor()->myTransWeightYQ, 58.5);
}

TEST_F(FamilyMemberProfileTest, ASaveThatCannotGoOrIsRefusedKeepsTheFormAndStoresNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* alert;
  };
  for (const Case& c : {
           Case{"name of spaces", [this] { editor()->nameTextField->setText("  "); },
                "错误|用户名称必须为1-32个字符"},
           Case{"no network", [] { platform::Reachability::setOverride(platform::ReachabilityFlags{}); },
                "错误|网络连接错误"},
           Case{"refused with 205", [this] { sim->script(kMemberWord, cloudsim::SimFault::code(205)); },
                "|修改失败！"},
       }) {
    SCOPED_TRACE(c.name);
    platform::Reachability::setOverride(std::nullopt);
    if (!editor()) openMember("妈妈");
    editor()->nameTextField->setText("妈妈");
    c.arrange();
    editor()->userInfoDic.set("height", 180);
    tap("保存");
    answer();
    EXPECT_EQ(alert(), c.alert);
    pressAlert("确定");
    EXPECT_TRUE(editor());
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(member->height(), 158);
  }
  EXPECT_EQ(memberBodies().size(), 1u);
}

TEST_F(FamilyMemberProfileTest, ARefreshThatFailsOrNeverComesEndsItsOverlayWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    double wait;
    const char* alert;
  };
  for (const Case& c : {
           Case{"refused", [this] { sim->script("user_download", cloudsim::SimFault::code(204)); }, 0,
                "错误|登录失败"},
           Case{"not accepted", [this] { sim->script("user_download", cloudsim::SimFault::code(100, 4)); }, 0,
                "警告|网络错误"},
           Case{"connection lost",
                [this] { sim->script("user_download", cloudsim::SimFault::closeConnection()); }, 0,
                "警告|网络超时"},
           // Without the member's token the request waits for one, up to the cloud client's limit.
           Case{"no token", [this] { CloudTokenStore::remove(std::to_string(number)); }, 125,
                "警告|网络错误"},
           Case{"no account name", [this] { member->setMemberGUID(std::nullopt); }, 0, "错误|登录失败"},
       }) {
    SCOPED_TRACE(c.name);
    c.arrange();
    driver.tapText("妈妈");
    answer();
    if (c.wait > 0) {
      EXPECT_TRUE(overlayShown());
      EXPECT_EQ(alert(), "");
      advance(c.wait);
      answer();
    }
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(alert(), c.alert);
    pressAlert("确定");
    // The form is the one the store held.
    EXPECT_EQ(editor()->heightTextField->text(), "");
    EXPECT_EQ(NXCloud4CoreClass::getCloudCoreClassInstance()->cloudUserDataDownloadDelegate, nullptr);
    editor()->back();
    driver.settle();
  }
}

// A profile reply that is not JSON ends the refresh with the network warning and leaves nothing behind: the
// next opening's profile fills the member's record and the form.
TEST_F(FamilyMemberProfileTest, AProfileReplyThatIsNotJsonWarnsAndTheNextOpeningIsFilled) {
  for (const auto& [name, fault] : {std::pair{"HTML error page", cloudsim::SimFault::htmlError()},
                                    std::pair{"not JSON", cloudsim::SimFault::notJson()}}) {
    SCOPED_TRACE(name);
    member->setHeight(std::nullopt);
    sim->script("user_download", fault);
    driver.tapText("妈妈");
    answer();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(alert(), "警告|网络错误");
    pressAlert("确定");
    EXPECT_EQ(member->height(), std::nullopt);
    editor()->back();
    driver.settle();

    auto screen = openMember("妈妈");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(member->height(), 158);
    EXPECT_EQ(screen->heightTextField->text(), "158 厘米");
    screen->back();
    driver.settle();
  }
}

// The editor opened while the cloud is slow, left and opened again: the two openings' profile requests end
// in either order, and however the first one ends (its profile, a refusal, a reply that is not JSON, its time
// limit), the second opening shows its own answer, the profile as the cloud held it when it asked, and no
// alert.
TEST_F(FamilyMemberProfileTest, AnEditorOpenedAgainShowsItsOwnAnswerWhicheverRequestEndsFirst) {
  auto transport = nxtest::HeldRepliesTransport::install("user_download");
  struct Ending {
    const char* name;
    std::optional<cloudsim::SimFault> fault;
    bool timesOut;
  };
  std::size_t held = 0;
  for (const Ending& first : {
           Ending{"its profile", std::nullopt, false},
           Ending{"refused", cloudsim::SimFault::code(204), false},
           Ending{"not JSON", cloudsim::SimFault::notJson(), false},
           Ending{"its time limit", std::nullopt, true},
       }) {
    for (bool secondEndsFirst : {true, false}) {
      SCOPED_TRACE(std::string("the first request ends in ") + first.name +
                   (secondEndsFirst ? ", after the second" : ", before the second"));
      sim->store().mergeProfile(number, {{"Height", 158}});
      if (first.fault) sim->script("user_download", *first.fault);
      driver.tapText("妈妈");
      answer();
      ASSERT_TRUE(editor());
      editor()->back();
      driver.settle();
      // The profile changes at the cloud before the editor opens again, half the first request's limit later.
      sim->store().mergeProfile(number, {{"Height", 172}});
      advance(30);
      driver.tapText("妈妈");
      answer();
      ASSERT_EQ(transport->heldCount(), held + 2);
      auto endFirst = [&] {
        if (first.timesOut) {
          advance(31);
        } else {
          transport->release(held);
        }
        answer();
      };
      if (!secondEndsFirst) endFirst();
      transport->release(held + 1);
      answer();
      if (secondEndsFirst) endFirst();
      held += 2;

      EXPECT_EQ(alert(), "");
      if (driver.topAlert()) pressAlert("确定");  // so that a failure here leaves the next case its screens
      EXPECT_FALSE(overlayShown());
      EXPECT_EQ(member->height(), 172);
      ASSERT_TRUE(editor());
      EXPECT_EQ(editor()->heightTextField->text(), "172 厘米");
      editor()->back();
      driver.settle();
    }
  }
}

// The account holder's own profile downloaded (the silent sign-in's download) while the member's waits for
// her token, started before or after her editor opened: each answer reaches the one who asked and its record.
TEST_F(FamilyMemberProfileTest, TheHoldersProfileDownloadedWhileTheMembersWaitsStaysOutOfHerRecord) {
  sim->store().mergeProfile(holderNumber(),
                            {{"Name", "王大明"}, {"Birthday", 400000000}, {"Height", 181}, {"Weight", 80}});
  const std::string memberID = std::to_string(number);
  const std::string holderID = std::to_string(holderNumber());
  const Value memberToken = CloudTokenStore::record(memberID);
  const Value holderToken = CloudTokenStore::record(holderID);
  for (bool holderFirst : {true, false}) {
    SCOPED_TRACE(holderFirst ? "the holder's download first" : "the member's editor first");
    holder->setName(std::string("王小明"));
    holder->setHeight(170);
    member->setHeight(std::nullopt);
    CloudTokenStore::remove(memberID);
    CloudTokenStore::remove(holderID);
    if (holderFirst) delegate->downloadUserInfo();
    driver.tapText("妈妈");
    driver.settle();
    if (!holderFirst) delegate->downloadUserInfo();

    CloudTokenStore::save(holderID, holderToken);
    advance(3);
    answer();
    EXPECT_EQ(holder->name(), "王大明");
    EXPECT_EQ(holder->height(), 181);
    EXPECT_EQ(member->memberRule(), "妈妈");
    EXPECT_EQ(member->height(), std::nullopt);
    EXPECT_TRUE(overlayShown());

    CloudTokenStore::save(memberID, memberToken);
    advance(3);
    answer();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(member->memberRule(), "妈妈");
    EXPECT_EQ(member->height(), 158);
    EXPECT_EQ(holder->height(), 181);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->nameTextField->text(), "妈妈");
    EXPECT_EQ(editor()->heightTextField->text(), "158 厘米");
    editor()->back();
    driver.settle();
  }
}

// What a field still being edited shows is what "保存" sends and keeps: it is tapped while the keyboard or
// the wheel is still up.
TEST_F(FamilyMemberProfileTest, AFieldStillBeingEditedIsSavedAsItShows) {
  struct Case {
    const char* name;
    std::function<void(FamilyMemberViewController&)> edit;
    const char* key;
    std::string value;
    std::function<std::string()> kept;
  };
  for (const Case& c : {
           Case{"a height turned on its wheel",
                [this](FamilyMemberViewController& screen) {
                  driver.tap(*screen.heightTextField);
                  driver.settle();
                  driver.pick(wheelOf(screen.heightTextField), 175, 0);
                },
                "height", "175",
                [this] { return std::to_string(static_cast<int>(member->height().value_or(0))); }},
           Case{"a name typed",
                [this](FamilyMemberViewController& screen) { typeInto(screen.nameTextField, "2"); },
                "memberRule", "妈妈2", [this] { return member->memberRule().value_or(""); }},
       }) {
    SCOPED_TRACE(c.name);
    auto screen = openMember("妈妈");
    ASSERT_TRUE(screen);
    c.edit(*screen);
    tap("保存");
    answer();
    EXPECT_EQ(alert(), "|修改成功！");
    auto requests = sim->requestsFor(kMemberWord);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().form[c.key], c.value);
    EXPECT_EQ(c.kept(), c.value);
    pressAlert("确定");
  }
}

TEST_F(FamilyMemberProfileTest, AProfileWithoutPortraitDropsTheStoredOneAndTheDefaultShows) {
  ui::ImagePtr large = ui::Image::named("默认头像@2x.png")->resized({200, 200}, 2);
  member->setPortraitImage(large->pngData());
  ASSERT_GT(member->portraitImage()->size(), 1024u);
  openMember("妈妈");
  EXPECT_EQ(member->portraitImage(), std::nullopt);
  EXPECT_EQ(driver.imageName(*editor()->portraitImageView), "默认头像.png");
}

TEST_F(FamilyMemberProfileTest, InViewModeAnotherScreensFamilyDownloadIsNotTakenForASave) {
  auto screen = openMember("妈妈");
  NXCommDataController::downloadMemberInfo();
  answer();
  EXPECT_EQ(alert(), "");
  EXPECT_EQ(topScreen(), screen);
}

TEST_F(FamilyMemberProfileTest, AScreenThatGoesWhileItsRequestIsInFlightIsLeftAlone) {
  auto navigation = home()->viewController()->navigationController();
  // The profile download waits for the member's token when the editor goes.
  const platform::Value kept = CloudTokenStore::record(std::to_string(number));
  CloudTokenStore::remove(std::to_string(number));
  driver.tapText("妈妈");
  driver.settle();
  navigation->popViewController(false);
  driver.settle();
  EXPECT_FALSE(overlayShown());
  CloudTokenStore::save(std::to_string(number), kept);
  advance(3);
  answer();
  EXPECT_EQ(sim->requestsFor("user_download").back().form["Un"], entry["memberGUID"]);
  EXPECT_EQ(alert(), "");

  // The save is answered after the editor went.
  openMember("妈妈");
  editor()->modifyFamilyMemberInfoButton();
  navigation->popViewController(false);
  driver.settle();
  EXPECT_FALSE(overlayShown());
  answer();
  EXPECT_EQ(memberBodies().size(), 1u);
  EXPECT_EQ(alert(), "");

  // The family download is answered after the list went.
  navigation->popViewController(false);
  driver.settle();
  std::size_t downloads = sim->requestsFor("familyandmember_download").size();
  driver.tapText("我的亲友");
  navigation->popViewController(false);
  driver.settle();
  EXPECT_FALSE(overlayShown());
  answer();
  EXPECT_EQ(sim->requestsFor("familyandmember_download").size(), downloads + 1);
  EXPECT_EQ(topScreen(), home());
}

}  // namespace
}  // namespace familytest

namespace familytest {
namespace {

TEST_F(FamilyMemberProfileTest, AChosenPhotoIsRedrawnToOneHundredTwentyPixelsSentAndKept) {
  auto screen = openMember("妈妈");
  // Without a camera the sheet's first choice says so.
  driver.tap(*driver.find("portraitImageView"));
  driver.settle();
  pressAlert("拍照");
  EXPECT_EQ(alert(), "抱歉|设备不支持相机功能");
  EXPECT_THAT(driver.alertButtonTitles(), ::testing::ElementsAre("我知道了"));
  pressAlert("我知道了");

  driver.tap(*driver.find("portraitImageView"));
  driver.settle();
  pressAlert("选择现有照片");
  auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_TRUE(picker->allowsEditing());
  picker->pickImage(ui::Image::named("默认头像@2x.png")->resized({300, 300}, 1));
  driver.settle();
  EXPECT_FALSE(screen->presentedViewController());
  ASSERT_TRUE(screen->userInfoDic["portraitImage"].isData());
  ui::ImagePtr chosen = ui::Image::fromData(screen->userInfoDic["portraitImage"].data());
  EXPECT_EQ(chosen->pixelWidth(), 120);
  EXPECT_EQ(chosen->pixelHeight(), 120);

  tap("保存");
  EXPECT_EQ(alert(), "|修改成功！");
  EXPECT_EQ(memberField("logoTS"), memberField("ts"));
  EXPECT_FALSE(memberField("logoData").empty());
  EXPECT_EQ(member->portraitImage(), screen->userInfoDic["portraitImage"].data());
  EXPECT_EQ(member->portraitImageTS(), std::nullopt);
  // The cloud keeps it as the member's portrait, named in the family's entry.
  EXPECT_NE(sim->store().items(holderNumber(), "member").at(0)["headImgUrl"], "");
}

}  // namespace
}  // namespace familytest
