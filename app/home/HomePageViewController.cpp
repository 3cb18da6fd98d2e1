/*
 * Shows one module page at a time above a four-item tab bar and switches between them when an item
 * is tapped. A tap goes from tabBarDidSelectItem through an add*Module method to switchTo, which
 * records a statistics event, clears the previous module's views, builds or reuses the target
 * module through module(), adds its page tagged with the module code, hands over appearance
 * callbacks, sets the navigation title and posts a change notification. Each built module is kept
 * in modules_ and made a child controller. unloadItself releases every module but Discover and
 * drops the held HomeScreen instance.
 */
#include "app/home/HomePageViewController.h"

#include "app/placeholders/PlaceholderScreen.h"
#include "common/notifications/ArticleNotifications.h"
#include "common/notifications/ShellNotifications.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "common/styling/NXCommUIClass.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace vocabulary = statistics_vocabulary;

namespace {

// removeAllModule takes out only subviews whose tag lies within these inclusive bounds, and
// switchTo tags each page with its module code, so module codes must fall in this range.
constexpr int kFirstModuleTag = 100;
constexpr int kLastModuleTag = 104;

struct ModuleFacts {
  const char* title;
  const char* screenName;
};

// Any code not listed, including HomePageModuleSetting, gets the last pair. The title feeds the
// navigation bar; the screen name is used only for a PlaceholderScreen.
ModuleFacts factsOf(HomePageModule code) {
  switch (code) {
    case HomePageModuleMeasure:
      return {"测量", "BPMeasureViewController"};
    case HomePageModuleHistory:
      return {"记录", "BPHistoryViewController"};
    case HomePageModuleLearn:
      return {"发现", "BPLearnViewController"};
    default:
      return {"我的", "BPSettingViewController"};
  }
}

// Registers a factory under the interface name so the interface loader can create this controller.
const ui::InterfaceOwnerRegistration kInterface("HomePageViewController",
                                                [] { return std::make_shared<HomePageViewController>(); });

}  // namespace

// Outlets are bound by name and may stay null, which is why viewDidLoad and selectItem check them.
HomePageViewController::HomePageViewController() : ViewController("HomePageViewController") {
  outlet("tabBar", tabBar_);
  outlet("measureItem", measureItem_);
  outlet("historyItem", historyItem_);
  outlet("learnItem", learnItem_);
  outlet("settingItem", settingItem_);
}

// Stops the reading-wait timer so it cannot tick after the controller is gone.
HomePageViewController::~HomePageViewController() {
  if (homepageDownTimer_) homepageDownTimer_->invalidate();
}

// Returns the held instance when it is of this type; otherwise it makes one and holds it, so later
// calls return the same object.
std::shared_ptr<HomePageViewController> HomePageViewController::sharedHomePage() {
  if (auto held = std::dynamic_pointer_cast<HomePageViewController>(HomeScreen::existingHomePage()))
    return held;
  auto made = std::make_shared<HomePageViewController>();
  HomeScreen::hold(made);
  return made;
}

void HomePageViewController::viewDidLoad() {
  std::weak_ptr<HomePageViewController> weak =
      std::static_pointer_cast<HomePageViewController>(shared_from_this());
  // The closure keeps only a weak pointer, so the observation never keeps the controller alive,
  // and a notification after destruction does nothing.
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kReshBadgeOnItemNotification,
      [weak](const platform::Notification&) {
        if (auto home = weak.lock()) home->reshBadgeOnItem();
      },
      nullptr, weak_from_this());

  // Holds a reference to the member pointer, so the loop sees the outlets as they were bound.
  struct ItemLook {
    const std::shared_ptr<ui::TabBarItem>& item;
    const char* title;
    const char* selectedImage;
  };
  for (const ItemLook& look :
       {ItemLook{measureItem_, "测量", "measure-selected"},
        ItemLook{historyItem_, "记录", "summary-selected"}, ItemLook{learnItem_, "发现", "learn-selected"},
        ItemLook{settingItem_, "我的", "settings-selected"}}) {
    // An item whose outlet was not bound is skipped rather than dereferenced.
    if (!look.item) continue;
    look.item->setTitle(platform::localized(look.title));
    look.item->setSelectedImage(ui::Image::named(look.selectedImage));
    NXCommUIClass::customTabBarItem(look.item);
  }
  if (auto navigation = ui::ViewController::navigationController())
    navigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  navigationItem()->setHidesBackButton(true);
  if (tabBar_) {
    tabBar_->setDelegate(weakAs<ui::TabBarDelegate>());
    NXCommUIClass::customTabBar(tabBar_);
  }
  // Run once at load so Discover's dot is right before any badge notification arrives.
  isLearnInformationRead();
  reshBadgeOnItem();
}

// Matches by address against the four outlet items; any other item changes nothing.
void HomePageViewController::tabBarDidSelectItem(ui::TabBar&, ui::TabBarItem& item) {
  if (&item == measureItem_.get()) {
    addMeasureModule();
  } else if (&item == historyItem_.get()) {
    addHistoryModule();
  } else if (&item == learnItem_.get()) {
    addLearnModule();
  } else if (&item == settingItem_.get()) {
    addSettingModule();
  }
}

// The four add methods differ only in module code and statistics event key.
void HomePageViewController::addMeasureModule() {
  switchTo(HomePageModuleMeasure, vocabulary::kEventTabMeasure);
}
void HomePageViewController::addHistoryModule() {
  switchTo(HomePageModuleHistory, vocabulary::kEventTabHistory);
}
void HomePageViewController::addLearnModule() {
  switchTo(HomePageModuleLearn, vocabulary::kEventTabDiscover);
}
void HomePageViewController::addSettingModule() {
  switchTo(HomePageModuleSetting, vocabulary::kEventTabMe);
}

// Codes other than the four tab modules give null.
std::shared_ptr<ui::TabBarItem> HomePageViewController::itemFor(HomePageModule code) const {
  switch (code) {
    case HomePageModuleMeasure:
      return measureItem_;
    case HomePageModuleHistory:
      return historyItem_;
    case HomePageModuleLearn:
      return learnItem_;
    case HomePageModuleSetting:
      return settingItem_;
    default:
      return nullptr;
  }
}

void HomePageViewController::selectItem(HomePageModule code) {
  if (tabBar_) tabBar_->setSelectedItem(itemFor(code));
}

// Looks only at modules already built; it never builds one.
std::shared_ptr<ui::ViewController> HomePageViewController::moduleController(HomePageModule code) const {
  auto found = modules_.find(code);
  return found == modules_.end() ? nullptr : found->second.made.controller;
}

// Builds each module at most once. The origin is fixed at the first build, so a later change of
// pageFrom_ or user does not reach an already cached module.
HomePageViewController::Module& HomePageViewController::module(HomePageModule code) {
  auto found = modules_.find(code);
  if (found != modules_.end()) return found->second;
  ModuleFacts facts = factsOf(code);
  // The guest gets the measure module's empty page origin unless a sign-in set "NormalUserLogin" first.
  std::string origin = pageFrom_ == kNormalUserLoginPageFrom ||
                               platform::UserDefaults::standard().string("CurrentUserKey") != "Guest"
                           ? kNormalUserLoginPageFrom
                           : "";
  HomeModule made;
  // If no maker is registered, or the maker yields no controller, the next line puts in a
  // placeholder page.
  if (const HomeModules::Maker* maker = HomeModules::find(code)) made = (*maker)(origin);
  if (!made.controller) made.controller = std::make_shared<PlaceholderScreen>(facts.screenName, facts.title);
  // unloadItself undoes this parent link with removeFromParentViewController before erasing the
  // entry.
  addChildViewController(made.controller);
  // std::map keeps references valid across later insertions, so the returned Module& holds until
  // this entry is erased.
  return modules_.emplace(code, Module{std::move(made), facts.title}).first->second;
}

void HomePageViewController::switchTo(HomePageModule code, const char* eventKey) {
  // Loading routes what is pending and opens a module of its own: it comes first, not in the middle.
  view();
  // Recorded on every tap, including a tap on the module already shown.
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryTabBar, eventKey);
  if (curModule_ != code) {
    // Taken before curModule_ changes, while it still names the module being left.
    auto leaving = moduleController(curModule_);
    // removeAllModule sets currentPage_ to 1, so Setting keeps 1. The next lines give Measure 0
    // and History and Discover 1.
    removeAllModule();
    HomePageModule old = curModule_;
    curModule_ = code;
    if (code == HomePageModuleMeasure) currentPage_ = 0;
    if (code == HomePageModuleHistory || code == HomePageModuleLearn) currentPage_ = 1;
    Module& shown = module(code);
    auto page = shown.made.controller->view();
    // The tag is what lets removeAllModule find this page on the next switch.
    page->setTag(static_cast<int>(code));
    view()->addSubview(page);
    // Called after the page is in the view hierarchy, so the entering controller's appearance
    // calls find its view in place.
    moveAppearance(leaving, shown.made.controller);
    showTitle(shown);
    // The first switch reports curModule_'s initial value as formModule.
    platform::NotificationCenter::defaultCenter().post(
        kChangeModuleNotification, this,
        platform::Value::makeDictionary(
            {{"formModule", static_cast<int>(old)}, {"toModule", static_cast<int>(code)}}));
  }
  // Runs even without a switch, so a freshly added page never covers the tab bar.
  if (tabBar_) view()->bringSubviewToFront(tabBar_.get());
}

void HomePageViewController::moveAppearance(const std::shared_ptr<ui::ViewController>& leaving,
                                            const std::shared_ptr<ui::ViewController>& entering) {
  ui::AppearanceState state = appearanceState();
  // When the home screen is not appearing or appeared, no call is forwarded here;
  // childrenForAppearance names the current module to the base controller for its own transitions.
  if (state != ui::AppearanceState::Appeared && state != ui::AppearanceState::Appearing) return;
  // Null on the first switch, when no module was shown.
  if (leaving) {
    leaving->beginAppearanceTransition(false, false);
    leaving->endAppearanceTransition();
  }
  entering->beginAppearanceTransition(true, false);
  // While the home screen itself is appearing, its own end brings the module's.
  if (state == ui::AppearanceState::Appeared) entering->endAppearanceTransition();
}

void HomePageViewController::showTitle(const Module& shown) {
  // A module with no title-view provider, or with one that returns null, falls back to its text
  // title.
  std::shared_ptr<ui::View> titleView = shown.made.titleView ? shown.made.titleView() : nullptr;
  if (titleView) {
    NXCommUIClass::customNavigationTitleView(titleView, navigationItem());
  } else {
    NXCommUIClass::customNavigationTitle(shown.title, navigationItem(), kTitleMargin);
  }
}

// Holds only the current module, or nothing when none is built.
std::vector<std::shared_ptr<ui::ViewController>> HomePageViewController::childrenForAppearance() const {
  if (auto shown = moduleController(curModule_)) return {shown};
  return {};
}

// Runs on every switch and in unloadItself. It also clears bar buttons a module may have set.
void HomePageViewController::removeAllModule() {
  currentPage_ = 1;
  // Gathered first and removed afterwards, so the subview list is not changed while it is being
  // walked.
  std::vector<std::shared_ptr<ui::View>> modulePages;
  for (const auto& subview : view()->subviews()) {
    if (subview->tag() >= kFirstModuleTag && subview->tag() <= kLastModuleTag) modulePages.push_back(subview);
  }
  for (const auto& page : modulePages) page->removeFromSuperview();
  navigationItem()->setLeftBarButtonItem(nullptr);
  navigationItem()->setRightBarButtonItem(nullptr);
}

// Puts a fixed title while measuring; setNavigationTitle2 brings back the Measure module's own
// title.
void HomePageViewController::setNavigationTitle1() {
  NXCommUIClass::customNavigationTitle("测量中", navigationItem(), kTitleMargin);
}

void HomePageViewController::setNavigationTitle2() {
  auto found = modules_.find(HomePageModuleMeasure);
  // Nothing to restore when Measure has never been built.
  if (found == modules_.end()) return;
  showTitle(found->second);
}

void HomePageViewController::unloadItself() {
  auto leaving = moduleController(curModule_);
  removeAllModule();
  // A disappearance is sent only to a controller not already disappeared, so it never gets two.
  if (leaving && leaving->appearanceState() != ui::AppearanceState::Disappeared) {
    leaving->beginAppearanceTransition(false, false);
    leaving->endAppearanceTransition();
  }
  // The Discover controller stays with the instance.
  for (HomePageModule released : {HomePageModuleMeasure, HomePageModuleHistory, HomePageModuleSetting}) {
    auto found = modules_.find(released);
    if (found == modules_.end()) continue;
    found->second.made.controller->removeFromParentViewController();
    modules_.erase(found);
  }
  curModule_ = HomePageModuleNone;
  // Released, it hears nothing more, though the navigation stack may hold it until a new root is installed.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  // Ends the reading wait only while its timer exists.
  if (homepageDownTimer_) endReadingWait();
  HomeModules::unloadAll();
  // Clears the held instance only when it is this one, so a newer home page stays held.
  if (HomeScreen::existingHomePage().get() == this) HomeScreen::clearInstance();
}
