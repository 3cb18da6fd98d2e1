// The festival welcome card of the measuring screen and its page-visit records.

#include "common/images/ImageViewWebImage.h"
#include "common/links/CloudLinks.h"
#include "common/notifications/MeasureNotifications.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "measure/modal/ModalixCard.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/welcome/WelcomeCardRecords.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/ImageView.h"
#include "store/CurrentPerson.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

// Only knowledge articles of this data type are candidates, and only the first of them is ever
// shown.
constexpr char kWelcomeArticleType[] = "2";
constexpr int kWelcomeImageDataID = 10;

// Both stored link parts are cleared together, so a title is never left behind without its link.
void removeWelcomeLink(platform::UserDefaults& defaults) {
  platform::UserDefaults::Batch batch(defaults);
  defaults.remove(kPageClickImgLinkUrlKey);
  defaults.remove(kPageClickTitleKey);
}

}  // namespace

void BPMeasureViewController::welecomePageClick() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::vector<std::shared_ptr<BPKnowledge>> articles;
  for (const auto& article : NXCommDataController::getBPKnowledge())
    if (article->dataType() == kWelcomeArticleType) articles.push_back(article);
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  for (const auto& activity : NXCommDataController::getFestivalActivities()) {
    // With no candidate article the activity loop stops at once.
    if (articles.empty()) break;
    const std::shared_ptr<BPKnowledge>& article = articles.front();
    const platform::Date ends = activity->endTime().value_or(platform::Date{});
    // An activity already past its end removes the stored link and shows no card; each activity
    // still running shows the card again with the same first article.
    if (platform::Date::now().secondsSince1970 > ends.secondsSince1970) {
      removeWelcomeLink(defaults);
      continue;
    }
    const std::string link = article->dataUrl().value_or("");
    // The link is stored only when the address is non-empty and there is a current user; otherwise
    // any earlier link is removed, and modalCardButtonPressed then opens nothing.
    if (!link.empty() && holder) {
      platform::UserDefaults::Batch batch(defaults);
      defaults.setString(kPageClickImgLinkUrlKey, link);
      defaults.setString(kPageClickTitleKey, article->dataTitle().value_or(""));
    } else {
      removeWelcomeLink(defaults);
    }
    if (modalImageView_)
      sd_setImageWithURL(modalImageView_, article->dataImageUrl(), kWelcomeImageDataID, nullptr, {});
    if (modalCardView_) ModalixCard::sharedInstanceCard().showWithContentViewCard(modalCardView_, true);
  }
}

void BPMeasureViewController::removeWelecomePage() {
  // Closing the card and pressing its button each upload one visit record, told apart by the
  // outcome passed.
  NXCommDataController::uploadPageRemainTime(welcomeCardVisitRecord(WelcomeCardOutcome::Closed));
}

void BPMeasureViewController::tankadianjiPage() {
  NXCommDataController::uploadPageRemainTime(welcomeCardVisitRecord(WelcomeCardOutcome::ButtonPressed));
}

void BPMeasureViewController::modalCardButtonPressed() {
  tankadianjiPage();
  // The card's own closing (and every later one) sends no second record.
  if (observesWelcomeCard_) {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kRemoveWelecomePageNotification);
    observesWelcomeCard_ = false;
  }
  ModalixCard::sharedInstanceCard().hideCard();

  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const std::string link = defaults.string(kPageClickImgLinkUrlKey).value_or("");
  // With no stored link, or when cloudLinkAddress gives no address, pressing only closes the card.
  if (link.empty()) return;
  std::optional<std::string> address = cloudLinkAddress(link, CurrentPerson::resolve().cloudUserNumber());
  if (!address) return;
  auto home = HomeScreen::sharedHomePage();
  auto navigation = home ? home->viewController()->navigationController() : nullptr;
  // The web page is made by name with its address and the stored title, and is pushed only when
  // both the page and the home screen's navigation controller exist.
  auto page = ScreenRegistry::make(
      "LearnWebViewController",
      {{"webStr", *address}, {"webTitle", defaults.string(kPageClickTitleKey).value_or("")}});
  if (navigation && page) navigation->pushViewController(page, true);
}
