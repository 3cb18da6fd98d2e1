// The splash: the festival activity's picture over the launch picture (its link opening the web page
// screen), and the end of the splash, once, at the earliest of its scheduled ends or at a tap on the link.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/delegate/AppDelegate.h"
#include "app/placeholders/PlaceholderScreen.h"
#include "app/services/ShellServiceOperations.h"
#include "app/splash/FestivalActivity.h"
#include "app/views/LaunchScreenView.h"
#include "common/images/ImageViewWebImage.h"
#include "common/links/CloudLinks.h"
#include "common/shell/NXNavigationViewController.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "store/CurrentPerson.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/services/ObjectText.h"

namespace {

using platform::Value;

// The queue number given to the activity request.
constexpr int kActivitiesQueueNub = 423;
constexpr int kPictureDataID = 10;
constexpr char kFestivalNotice[] = "节日活动";
constexpr char kLinkKey[] = "ImgLinkUrl";
constexpr char kLinkTitleKey[] = "ImgLinkUrlTitle";
// A fixed 320 by 568 frame, not taken from the screen size.
const ui::Rect kLinkButtonFrame{0, 0, 320, 568};

// The person the activity is asked for: the chosen member, else the account holder (empty texts for nobody).
std::pair<std::string, std::string> activityPerson() {
  // For whichever person is used, a missing cloud number becomes the text "0".
  CurrentPerson person = CurrentPerson::resolve();
  if (person.member) {
    return {person.member->memberGUID().value_or(""),
            std::to_string(person.member->memberCloudSerialNumber().value_or(0))};
  }
  if (person.user) {
    return {person.user->NuvexaCloud().value_or(""),
            std::to_string(person.user->cloudSerialNumber().value_or(0))};
  }
  return {"", ""};
}

platform::Date endOf(const Value& seconds) {
  // Any fraction of the seconds is dropped by integerValue.
  return platform::Date::fromSeconds(static_cast<double>(seconds.integerValue()));
}

}  // namespace

// With the service installed and a network present, the answer arrives through activitiesReceived
// and the stored activities are not read. Otherwise each stored activity marked visible that has a
// picture is shown.
void AppDelegate::loadFestivalActivity() {
  auto operations = ShellServiceOperations::installed();
  if (operations && NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandNetWorkIsExistence()) {
    auto [name, number] = activityPerson();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    operations->cloudCommandSystemOfLoadingActivitiesWithUn(
        name, number,
        [weak](const Value& activities) {
          if (auto self = weak.lock()) self->activitiesReceived(activities);
        },
        [](const Value&) {}, Value(kActivitiesQueueNub));
    return;
  }
  for (const auto& activity : NXCommDataController::getFestivalActivities()) {
    // The value 1 marks an activity to be shown on the splash.
    if (activity->actIsView().integerValue() != 1) continue;
    FestivalShow show{activity->actCode().value_or(""), activity->actLimit().value_or(""),
                      activity->endTime().value_or(platform::Date{}), nullptr};
    show.picture = festivalPicture(show.code);
    // Each shown activity schedules its own end of the splash. TheAnimation's root check decides
    // which of those ends acts.
    if (show.picture) showActivity(show, kOfflineActivitySplashSeconds);
  }
}

void AppDelegate::activitiesReceived(const Value& activities) {
  // This answer replaces the stored activities wholesale, and each row is saved as soon as it is
  // inserted.
  NXCommDataController::deleFestivalActivities();
  auto context = StoreStack::shared().managedObjectContext();
  std::optional<FestivalShow> shown;
  for (const Value& activity : activities.array()) {
    std::string code = activity["ActCode"].stringValue();
    // Without a store context nothing is stored, but the notices and the splash still go ahead.
    if (context) {
      auto row = context->insertNewObject<FestivalActivities>();
      row->setActCode(activity["ActCode"].isNull() ? std::nullopt : std::optional<std::string>(code));
      row->setActIsView(activity["ActIsView"]);
      row->setActLimit(activity["ActLimit"].isNull()
                           ? std::nullopt
                           : std::optional<std::string>(activity["ActLimit"].stringValue()));
      row->setActState(activity["ActState"].isNull()
                           ? std::nullopt
                           : std::optional<std::string>(activity["ActState"].description()));
      row->setEndTime(endOf(activity["EndTime"]));
      NXCommDataController::saveDataToCoredataLock(context);
    }
    for (const Value& notice : activity["Data"].array()) {
      // Each notice is saved under the festival label with its activity's code.
      NXCommDataController::saveAlertData(notice, kFestivalNotice, Value(code));
    }
    // The last visible activity wins. Example: with visible flags 1, 0, 1 the third activity is
    // shown.
    if (activity["ActIsView"].integerValue() == 1) {
      shown = FestivalShow{code, activity["ActLimit"].stringValue(), endOf(activity["EndTime"]), nullptr};
    }
  }
  // With no visible activity, or none with a picture, this answer schedules no end of the splash.
  if (!shown) return;
  shown->picture = festivalPicture(shown->code);
  if (shown->picture) showActivity(*shown, kSplashSeconds);
}

void AppDelegate::showActivity(const FestivalShow& show, double splashSeconds) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  auto endSplashAfter = [weak](double seconds) {
    platform::RunLoop::main().postAfter(seconds, [weak] {
      if (auto self = weak.lock()) self->TheAnimation();
    });
  };
  // Expiry is strict: an end time equal to now still counts as running.
  if (platform::Date::now() > show.endTime) {
    // An expired activity forgets any stored link and ends the splash after the expired delay,
    // without showing its picture.
    defaults.remove(kLinkKey);
    defaults.remove(kLinkTitleKey);
    defaults.synchronize();
    endSplashAfter(kExpiredActivitySplashSeconds);
    return;
  }
  // The end is scheduled before the link and picture are set up, so a slow picture does not delay
  // it.
  endSplashAfter(splashSeconds);

  std::optional<SplashLink> link = splashLink(show, NXUserDatabaseControllerYQ::getCurrentUser() != nullptr);
  if (link) {
    defaults.setString(kLinkKey, link->url);
    defaults.setString(kLinkTitleKey, link->title);
  } else {
    defaults.remove(kLinkKey);
    defaults.remove(kLinkTitleKey);
  }
  defaults.synchronize();
  // Reads the link back from the defaults. The button is added only when a link was stored just
  // above.
  if (defaults.has(kLinkKey)) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setFrame(kLinkButtonFrame);
    button->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->html5ButtonPressed();
    });
    rView->addSubview(button);
  }
  // The image with the empty name is the placeholder while the picture loads. The completion is
  // ignored.
  sd_setImageWithURL(zView, show.picture->dataImageUrl(), Value(kPictureDataID), ui::Image::named(""),
                     [](const auto&...) {});
}

void AppDelegate::fadeSplash() {
  ui::Transition fade;
  fade.type = ui::TransitionType::Fade;
  fade.duration = kSplashFadeSeconds;
  rView->layer().addTransition("animation", fade);
}

void AppDelegate::TheAnimation() {
  // A scheduled end that finds no window, or another root in it, does nothing.
  if (!window || window->rootViewController() != viewController) return;
  fadeSplash();
  configRootCtrl();
}

void AppDelegate::html5ButtonPressed() {
  // The tap and the visit are recorded before the root changes.
  StatisticsData::getRecordCalculateEvent(statistics_vocabulary::kCategoryWelcome,
                                          statistics_vocabulary::kEventWelcomeTap);
  huanyingyedianjiPage();
  fadeSplash();
  auto root = getRootNaviCtrlDVX();
  // The navigation root goes in before the page is pushed, so the page lands on it.
  window->setRootViewController(root);
  window->bringSubviewToFront(root->view().get());

  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The address is built from the stored link and the current person's cloud number. With no
  // address, the tap leaves the person on the navigation root.
  std::optional<std::string> address =
      cloudLinkAddress(defaults.string(kLinkKey).value_or(""), CurrentPerson::resolve().cloudUserNumber());
  if (!address) return;
  auto page = openScreen("LearnWebViewController", defaults.string(kLinkTitleKey).value_or(""),
                         {{"webStr", *address}, {"webTitle", defaults.string(kLinkTitleKey).value_or("")}});
  root->pushViewController(page, false);
}

void AppDelegate::huanyingyedianjiPage() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // The visit record is built from the link and title as they are stored in the defaults.
  NXCommDataController::uploadPageRemainTime(
      splashVisitRecord(defaults.string(kLinkKey).value_or(""), defaults.string(kLinkTitleKey).value_or("")));
}
