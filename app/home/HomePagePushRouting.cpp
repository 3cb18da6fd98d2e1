// Routing of the pushes the person opened: a new article opens Discover with the article carousel of its
// kind; a reading is downloaded first (a wait of at most 15 ticks of 1 s under a progress overlay), then
// shown on the result screen over History.

#include <algorithm>

#include "app/home/FamilyReadings.h"
#include "app/home/HomePageViewController.h"
#include "app/home/TabBarBadge.h"
#include "app/placeholders/PlaceholderScreen.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/shell/ApplicationDelegateState.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPKnowledge.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"

namespace {

using platform::Value;

// The kind used for entries of the "learn" array. The constant below is the kind for entries of
// the "knowledge" array.
constexpr char kMorningTips[] = "养生早8点";
constexpr char kBloodPressureKnowledge[] = "血压知识";
constexpr char kTrendPageFrom[] = "Trend";
constexpr char kLoadingText[] = "正在加载数据...";

// A counter kept per process through ProcessValue, so every home page shares it. It is set to
// kWaitTicks when a wait starts and goes down by one at each timer tick.
int& waitTicks() {
  static platform::ProcessValue<int> ticks;
  return ticks.get();
}

// Any name other than "learn" or "knowledge" gives the reading array, which is how "reading"
// reaches it.
std::optional<platform::Array>& pendingArray(const char* name) {
  ApplicationDelegateState& state = ApplicationDelegateState::shared();
  if (std::string_view(name) == "learn") return state.tempLearnArray;
  if (std::string_view(name) == "knowledge") return state.tempBPKnowledgeArray;
  return state.tempBPMeasuringArray;
}

std::shared_ptr<ui::View> applicationWindow() {
  return ui::Application::shared().keyWindow();
}

// Gives null when there is no holder or no member matches. A member without a cloud serial number
// is treated as number 0.
std::shared_ptr<MemberUser> memberNumbered(const std::shared_ptr<User>& holder, std::int64_t number) {
  if (!holder) return nullptr;
  for (const auto& member : holder->memberUser()) {
    if (member->memberCloudSerialNumber().value_or(0) == number) return member;
  }
  return nullptr;
}

// Gives the first reading whose bpDataID equals dataID, or null if none does.
std::shared_ptr<BPMeasureResult> readingWithID(const std::vector<std::shared_ptr<BPMeasureResult>>& readings,
                                               const std::string& dataID) {
  auto found = std::find_if(readings.begin(), readings.end(),
                            [&](const auto& reading) { return reading->bpDataID() == dataID; });
  return found == readings.end() ? nullptr : *found;
}

}  // namespace

int HomePageViewController::waitTicksLeft() {
  return waitTicks();
}

// Pending items are checked in a fixed order: learn articles, then knowledge articles, then
// readings. With nothing pending, the Measure module is shown. The answer is always true.
bool HomePageViewController::isLearnInformationRead() {
  if (routeArticle("learn", kMorningTips)) return true;
  if (routeArticle("knowledge", kBloodPressureKnowledge)) return true;
  std::optional<platform::Array>& readings = pendingArray("reading");
  if (readings && !readings->empty()) {
    routeReading();
    return true;
  }
  isPush_ = false;
  addMeasureModule();
  selectItem(HomePageModuleMeasure);
  return true;
}

// The first pending article entry of the array: an unread one opens Discover with the carousel of its kind
// on top. Answers whether the array held an entry (routing ends there, read or not).
bool HomePageViewController::routeArticle(const char* arrayName, const std::string& kind) {
  std::optional<platform::Array>& entries = pendingArray(arrayName);
  if (!entries || entries->empty()) return false;
  Value& entry = entries->front();
  if (entry["hasRead"].integerValue() != 0) return true;
  // The entry is marked read before navigating, so a second call does not open the carousel again.
  entry.set("hasRead", 1);
  auto navigation = ui::ViewController::navigationController();
  // Pops back to this home page first, so the carousel is pushed straight on top of it.
  if (navigation) navigation->popToViewController(this, false);
  addLearnModule();
  selectItem(HomePageModuleLearn);
  auto carousel = openScreen("ImageScrollViewController", kind, {{"pageFrome", kind}});
  if (navigation) navigation->pushViewController(carousel, false);
  return true;
}

void HomePageViewController::routeReading() {
  Value& entry = pendingArray("reading")->front();
  // For an entry already read, no second wait is started. Only isPush_ is set.
  if (entry["hasRead"].integerValue() == 0) {
    entry.set("hasRead", 1);
    startReadingWait(entry["userId"]);
  }
  isPush_ = true;
}

void HomePageViewController::startReadingWait(const Value& userId) {
  std::weak_ptr<HomePageViewController> weak =
      std::static_pointer_cast<HomePageViewController>(shared_from_this());
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  // The flag stops a second observer from being added while a wait is running. The observer is
  // keyed on the flag's address, so endReadingWait can remove it on its own.
  if (!observingDownload_) {
    observingDownload_ = true;
    center.addObserver(
        &observingDownload_, kDownloadMemberBPDataSuccessNotification,
        [weak](const platform::Notification&) {
          if (auto home = weak.lock()) home->downloadMemberBPDataSuccess();
        },
        nullptr, weak_from_this());
  }
  // Restarts the countdown. Any earlier timer is invalidated, so only one timer ticks.
  waitTicks() = kWaitTicks;
  if (homepageDownTimer_) homepageDownTimer_->invalidate();
  homepageDownTimer_ = platform::RunLoop::main().scheduleTimer(
      kWaitTickSeconds, true,
      [weak](platform::Timer&) {
        if (auto home = weak.lock()) home->homePageDownTimer();
      },
      weak_from_this());
  if (auto window = applicationWindow()) {
    auto overlay = ui::ProgressOverlay::showOn(window, true);
    overlay->setLabelText(platform::LocalizedStrings::lookup(kLoadingText));
  }

  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::int64_t person = userId.integerValue();
  // The holder's own cloud number starts the holder download. A known member's number starts that
  // member's download.
  if (holder && person == holder->cloudSerialNumber().value_or(0)) {
    family_readings::downloadHolderReadings();
  } else if (memberNumbered(holder, person)) {
    NXCommDataController::downloadMemberBPDataWithUserID(userId);
  } else {
    // A number nobody here knows: the family list is refreshed first, and only a member found in it has
    // its readings downloaded.
    if (!observingMembers_) {
      observingMembers_ = true;
      center.addObserver(
          &observingMembers_, kUploadMemberSuccessNotification,
          [weak, userId](const platform::Notification&) {
            auto home = weak.lock();
            if (!home) return;
            // The observer removes itself when it first fires, so it acts only once per
            // registration.
            home->observingMembers_ = false;
            platform::NotificationCenter::defaultCenter().removeObserver(&home->observingMembers_);
            // The current user is read again here because the member list has just been refreshed.
            if (memberNumbered(NXUserDatabaseControllerYQ::getCurrentUser(), userId.integerValue()))
              NXCommDataController::downloadMemberBPDataWithUserID(userId);
          },
          nullptr, weak_from_this());
    }
    NXCommDataController::downloadMemberInfo();
  }
}

// Ends the wait the same way after a timeout or a success. It hides the overlay, stops the timer,
// refreshes member info and drops both observers and their flags, so the next wait can register
// them again.
void HomePageViewController::endReadingWait() {
  if (auto window = applicationWindow()) ui::ProgressOverlay::hideFrom(window, true);
  if (homepageDownTimer_) homepageDownTimer_->invalidate();
  homepageDownTimer_.reset();
  NXCommDataController::downloadMemberInfo();
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  center.removeObserver(&observingDownload_);
  center.removeObserver(&observingMembers_);
  observingDownload_ = false;
  observingMembers_ = false;
}

void HomePageViewController::homePageDownTimer() {
  // The count is decremented before the test. Starting from 15, ticks 1 to 14 leave 14 down to 1,
  // and the 15th tick reaches 0 and ends the wait.
  if (--waitTicks() > 0) return;
  endReadingWait();
  // After a timeout the Measure module is shown instead of a reading.
  addMeasureModule();
  selectItem(HomePageModuleMeasure);
}

void HomePageViewController::downloadMemberBPDataSuccess() {
  endReadingWait();
  std::optional<platform::Array>& pending = pendingArray("reading");
  // The loop runs over a copy, so resetting the pending array inside it does not affect the
  // iteration.
  platform::Array entries = pending.value_or(platform::Array{});
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  for (const Value& entry : entries) {
    // An entry whose userId matches a member is looked up in that member's readings. Any other
    // entry is looked up in the holder's own readings.
    std::shared_ptr<MemberUser> member = memberNumbered(holder, entry["userId"].integerValue());
    std::shared_ptr<BPMeasureResult> reading;
    if (member) {
      reading = readingWithID(member->bpMeasureReasult(), entry["dataId"].stringValue());
    } else if (holder) {
      reading = readingWithID(holder->bpMeasureResult(), entry["dataId"].stringValue());
    }
    if (reading) {
      auto result = openScreen(
          "BPReasultViewController", "结果详情",
          {{"measureResult", reading}, {"memberUser", member}, {"pageFrom", std::string(kTrendPageFrom)}});
      auto navigation = ui::ViewController::navigationController();
      if (navigation) navigation->popToViewController(this, false);
      addHistoryModule();
      selectItem(HomePageModuleHistory);
      if (navigation) navigation->pushViewController(result, false);
    }
    pending.reset();
  }
}

// The badge is worked out from scratch each time. It is hidden first, then shown if any learn or
// knowledge entry is unread, or if any of the holder's articles is marked unread.
void HomePageViewController::reshBadgeOnItem() {
  if (!tabBar_) return;
  constexpr int kDiscoverIndex = 2;
  hideBadgeOnItemIndex(*tabBar_, kDiscoverIndex);
  ApplicationDelegateState& state = ApplicationDelegateState::shared();
  for (const auto* entries : {&state.tempLearnArray, &state.tempBPKnowledgeArray}) {
    if (!*entries) continue;
    for (const Value& entry : **entries) {
      if (entry["hasRead"].integerValue() == 0) showBadgeOnItemIndex(*tabBar_, kDiscoverIndex);
    }
  }
  if (std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser()) {
    for (const auto& article : holder->bpKnowledge()) {
      // Only an explicit false counts. An article with no read flag does not show the badge.
      if (article->dataHasRead() == std::optional<bool>(false)) {
        showBadgeOnItemIndex(*tabBar_, kDiscoverIndex);
        break;
      }
    }
  }
}
