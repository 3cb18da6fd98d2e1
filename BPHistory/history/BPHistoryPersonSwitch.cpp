// The member strip under the title and the switch of the shown person. The push topic follows the shown
// person: unsubscribed before "CurrentMemberUserID" changes and subscribed again after.

#include "BPHistory/history/BPHistoryViewController.h"
#include "BPHistory/support/PersonDownloads.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

namespace vocabulary = statistics_vocabulary;

constexpr char kCurrentMemberUserIDKey[] = "CurrentMemberUserID";
constexpr int kPersonTopic = 8;
constexpr double kStripSeconds = 0.5;
constexpr double kStripHeight = 504;
// Open, the strip hangs from under the navigation bar.
constexpr double kStripOpenCenterY = 316;
constexpr double kStripClosedCenterY = -320;
constexpr char kArrowOpen[] = "灰箭头-1@2x.png";
constexpr char kArrowClosed[] = "灰箭头-2@2x.png";

std::optional<std::int64_t> pickedNumber(const platform::Value& userInfo) {
  // Only a dictionary userInfo with a "CloudSerialNumber" entry can name someone; anything else
  // means the account holder.
  const platform::Value* number = userInfo.isDictionary() ? userInfo.find("CloudSerialNumber") : nullptr;
  if (!number) return std::nullopt;
  // A number, or a non-empty string, is read through integerValue. An empty string, or any other
  // kind of value, counts as no one named.
  if (number->isNumber() || (number->isString() && !number->stringValue().empty()))
    return number->integerValue();
  return std::nullopt;
}

}  // namespace

void BPHistoryViewController::memberDatabSelectButtonPressed() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // Nothing happens without a signed-in holder, without family members, or without the strip.
  // viewWillAppear hides the arrow under the same first two conditions.
  if (!holder || holder->memberUser().empty() || !selectView_) return;
  if (memberDataPopFlag_) {
    closeStrip();
  } else {
    openStrip();
  }
}

// The page shows the strip's view by hand, so it tells the strip when it appears and disappears: the strip
// lists the family anew at each appearance.
void BPHistoryViewController::openStrip() {
  memberDataPopFlag_ = true;
  std::shared_ptr<ui::ViewController> controller = selectView_;
  std::shared_ptr<ui::View> strip = controller->view();
  strip->setHidden(false);
  if (arrowImageView_) arrowImageView_->setImage(ui::Image::named(kArrowOpen));
  // Starts the strip one full height above the top, with its bottom at 0, before sliding it down.
  strip->setFrame({0, -kStripHeight, 320, kStripHeight});
  controller->beginAppearanceTransition(true, true);
  // Held weakly so the running animation does not own the page; if the page is gone the strip is
  // not added.
  std::weak_ptr<ui::View> page = view();
  ui::View::animate(
      kStripSeconds,
      [page, strip] {
        if (auto shown = page.lock()) shown->addSubview(strip);
        // A centre of 316 with a height of 504 puts the strip's top at 316 - 252 = 64, under the
        // navigation bar.
        strip->setCenter({strip->center().x, kStripOpenCenterY});
      },
      [controller](bool) { controller->endAppearanceTransition(); });
}

void BPHistoryViewController::closeStrip() {
  memberDataPopFlag_ = false;
  std::shared_ptr<ui::ViewController> controller = selectView_;
  std::shared_ptr<ui::View> strip = controller->view();
  if (arrowImageView_) arrowImageView_->setImage(ui::Image::named(kArrowClosed));
  // Snaps the strip to its open place (top at 64), then slides it up to centre -320, whose top is
  // -320 - 252 = -572, out of sight.
  strip->setFrame({0, 64, 320, kStripHeight});
  controller->beginAppearanceTransition(false, true);
  ui::View::animate(
      kStripSeconds,
      [strip] {
        strip->setCenter({strip->center().x, kStripClosedCenterY});
      },
      [strip, controller](bool) {
        // Removed only once the slide ends, and only then does the appearance transition close.
        strip->removeFromSuperview();
        controller->endAppearanceTransition();
      });
}

std::vector<std::shared_ptr<ui::ViewController>> BPHistoryViewController::childrenForAppearance() const {
  // isViewLoaded is checked before view(), so asking for children never loads the strip's view.
  if (!selectView_ || !selectView_->isViewLoaded() || !selectView_->view()->superview()) return {};
  return {selectView_};
}

void BPHistoryViewController::selectMemberBPData(const platform::Value& userInfo) {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryHistory, vocabulary::kEventSwitchPerson);
  memberDataPopFlag_ = false;
  if (arrowImageView_) arrowImageView_->setImage(ui::Image::named(kArrowClosed));
  // Picking someone closes the strip at once, without animation, if its view is on the page.
  if (selectView_ && selectView_->isViewLoaded() && selectView_->view()->superview()) {
    selectView_->beginAppearanceTransition(false, false);
    selectView_->view()->removeFromSuperview();
    selectView_->endAppearanceTransition();
  }

  NXCommDataController::logoutPushTopic(kPersonTopic);
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::optional<std::int64_t> holderNumber = holder ? holder->cloudSerialNumber() : std::nullopt;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  memberUserID_ = pickedNumber(userInfo);
  if (!memberUserID_) {
    // Nobody named: the account holder.
    if (holderNumber) defaults.setString(kCurrentMemberUserIDKey, std::to_string(*holderNumber));
    NXCommDataController::registerPushTopic(kPersonTopic);
  } else {
    defaults.setString(kCurrentMemberUserIDKey, std::to_string(*memberUserID_));
    NXCommDataController::registerPushTopic(kPersonTopic);
    // When the holder is picked by number, the holder's own readings are downloaded; for anyone
    // else, that member's readings are downloaded.
    if (memberUserID_ == holderNumber) {
      person_downloads::downloadHolderReadings();
    } else {
      person_downloads::downloadMemberBPData(*memberUserID_);
    }
  }
  // Written out before the page refreshes.
  defaults.synchronize();
  refreshThisPage();
}
