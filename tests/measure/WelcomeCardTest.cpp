// The festival welcome card: the presenter's card and its timing, and what the measuring screen shows,
// records and opens with it.

#include <gtest/gtest.h>

#include "common/notifications/MeasureNotifications.h"
#include "common/shell/ScreenRegistry.h"
#include "measure/modal/ModalixCard.h"
#include "measure/welcome/WelcomeCardRecords.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/views/Label.h"
#include "store/StoreStack.h"
#include "store/model/BPKnowledge.h"
#include "store/model/FestivalActivities.h"
#include "tests/measure/support/MeasureFixture.h"
#include "tests/store/RecordingServiceOperations.h"
#include "tests/support/ScopedRegistration.h"

namespace measuretest {
namespace {

// Fixture that counts each dismissal posted with the welcome-page removal notification.
class ModalixCardTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kRemoveWelecomePageNotification, [this](const platform::Notification&) { ++dismissals; });
    content = std::make_shared<ui::View>(ui::Rect{0, 0, 286, 380});
  }
  // The card is one shared instance, so state left over from one call affects the next.
  ModalixCard& card() { return ModalixCard::sharedInstanceCard(); }
  std::shared_ptr<ui::View> content;
  ui::testing::UiDriver driver;
  int dismissals = 0;
};

TEST_F(ModalixCardTest, TheCardAppearsAtOnceAndItsContentAfterTheLineHasGrown) {
  card().showWithContentViewCard(content, true);
  EXPECT_EQ(card().windowCard(), nullptr);  // queued on the main queue
  runUntilIdle();
  ASSERT_NE(card().windowCard(), nullptr);
  auto container = card().containerViewCard();
  EXPECT_EQ(container->frame(), ui::Rect(0, 77, 320, 414));
  EXPECT_EQ(content->frame(), ui::Rect(17, 17, 286, 380));
  EXPECT_EQ(card().closeButtonCard()->frame(), ui::Rect(256, -70, 30, 30));
  EXPECT_TRUE(content->isHidden());
  advance(0.25);
  EXPECT_TRUE(content->isHidden());
  advance(0.3);
  EXPECT_FALSE(content->isHidden());
  // The grown line is 1 wide at x 271, the centre of the close button (256 + 15).
  EXPECT_EQ(card().tempLabel()->frame(), ui::Rect(271, -40, 1, 60));
}

// The screen point 271, 22 is the close button's centre (container y 77 minus 70 plus 15); each
// dismissal posts exactly once, so the two rounds give 2.
TEST_F(ModalixCardTest, ATapOnTheDimmedAreaOrTheCloseButtonDismissesOnce) {
  for (bool onCloseButton : {false, true}) {
    card().showWithContentViewCard(content, true);
    runUntilIdle();
    driver.settle();
    // The close button hangs above the card: a tap on it lands on the dimming.
    driver.tapAt(onCloseButton ? ui::Point{256 + 15, 77 - 70 + 15} : ui::Point{10, 10});
    EXPECT_EQ(card().windowCard(), nullptr);
  }
  EXPECT_EQ(dismissals, 2);
}

// A hide issued before the queued show has run cancels that show and still posts a dismissal.
TEST_F(ModalixCardTest, OneCardAtATime) {
  card().showWithContentViewCard(content, true);
  card().hideCard();
  runUntilIdle();
  EXPECT_EQ(card().windowCard(), nullptr);  // the hide took the queued show with it
  EXPECT_EQ(dismissals, 1);

  // While a show is still queued a second show is ignored: the first content is placed and the
  // second is never added; hideCard posts its dismissal immediately.
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
  card().showWithContentViewCard(content, true);
  card().showWithContentViewCard(second, true);
  runUntilIdle();
  EXPECT_EQ(content->superview(), card().containerViewCard());
  EXPECT_EQ(second->superview(), nullptr);
  card().hideCard();
  EXPECT_EQ(dismissals, 2);
}

class WelcomeCardTest : public MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    StoreServiceOperations::install(operations);
  }
  // Stores an activity ending endsAfter seconds from now, together with a type "2" article
  // carrying the link and title that the card shows.
  void addActivity(double endsAfter, const std::string& link) {
    auto context = StoreStack::shared().managedObjectContext();
    auto activity = context->insertNewObject<FestivalActivities>();
    activity->setEndTime(platform::Date::now().addingSeconds(endsAfter));
    auto article = context->insertNewObject<BPKnowledge>();
    article->setDataType(std::string("2"));
    article->setDataUrl(link);
    article->setDataTitle(std::string("春季健康周"));
    ASSERT_TRUE(context->save());
  }
  // The "stype" of each recorded page-visit call, in call order.
  std::vector<std::string> visitTypes() const {
    std::vector<std::string> types;
    for (const auto& call : operations->callsOf("pageVisit"))
      types.push_back(call.data["stype"].stringValue());
    return types;
  }
  std::shared_ptr<storetest::RecordingServiceOperations> operations =
      std::make_shared<storetest::RecordingServiceOperations>();
  std::vector<std::string> opened;
  nxtest::ScopedRegistration<ScreenRegistry> webPage{
      "LearnWebViewController", [this](const ScreenArguments& arguments) {
        opened.push_back(screenArgument<std::string>(arguments, "webStr"));
        return std::make_shared<ui::ViewController>();
      }};
};

// An activity that has already ended shows no card and removes the stored link.
TEST_F(WelcomeCardTest, AnEndedActivityShowsNoCardAndForgetsItsLink) {
  signIn();
  platform::UserDefaults::standard().setString(kPageClickImgLinkUrlKey, "https://old.example.com");
  addActivity(-60, "https://act.example.com/spring");
  showHome();
  EXPECT_EQ(ModalixCard::sharedInstanceCard().windowCard(), nullptr);
  EXPECT_FALSE(platform::UserDefaults::standard().has(kPageClickImgLinkUrlKey));
}

// The link is opened with "?u=" and the current member's id, not the account holder's; the button
// closes the card and records visit type "1".
TEST_F(WelcomeCardTest, TheCardsButtonRecordsOnceAndOpensTheLinkForTheMember) {
  signIn();
  addMember(holderNumber() + 7, "妈妈");
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(holderNumber() + 7));
  addActivity(3600, "https://127.0.0.1/spring");
  showHome();
  advance(1);
  ASSERT_NE(ModalixCard::sharedInstanceCard().windowCard(), nullptr);
  EXPECT_EQ(platform::UserDefaults::standard().string(kPageClickTitleKey), "春季健康周");
  driver.tapText("查看详情");
  EXPECT_EQ(ModalixCard::sharedInstanceCard().windowCard(), nullptr);
  runUntilIdle();
  EXPECT_EQ(visitTypes(), std::vector<std::string>{"1"});
  EXPECT_EQ(opened,
            std::vector<std::string>{"https://127.0.0.1/spring?u=" + std::to_string(holderNumber() + 7)});
}

// A tap on the dimmed area records visit type "2" and opens nothing.
TEST_F(WelcomeCardTest, ClosingTheCardRecordsTheClosing) {
  signIn();
  addActivity(3600, "https://act.example.com/spring");
  showHome();
  advance(1);
  ASSERT_NE(ModalixCard::sharedInstanceCard().windowCard(), nullptr);
  driver.tapAt({10, 10});
  runUntilIdle();
  EXPECT_EQ(visitTypes(), std::vector<std::string>{"2"});
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace measuretest
