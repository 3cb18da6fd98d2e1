/*
 * Runs the preferences page. Each switch tap records a count event, flips its user-default text
 * through toggleSwitch and redraws the whole page from preferencesCard. The page observes the
 * unit-label notification, so a unit chosen on the pushed unit page shows up here; the destructor
 * removes that observer. Opening sets the home screen's current page to 2, and going back sets it
 * to 1 before popping.
 */
#include "app/preferences/NXVoiceSettingViewController.h"

#include "app/preferences/BPUnitSettingViewController.h"
#include "app/preferences/PreferenceSettings.h"
#include "common/notifications/ReadingNotifications.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace vocabulary = statistics_vocabulary;

namespace {

// The page is registered twice: as the owner of its interface file, and as a named screen so that
// openScreen can make it. The screen maker ignores its arguments.
const ui::InterfaceOwnerRegistration kNXVoiceSettingViewControllerInterface(
    "NXVoiceSettingViewController", [] { return std::make_shared<NXVoiceSettingViewController>(); });

const ScreenRegistration kPreferencesScreen("NXVoiceSettingViewController", [](const ScreenArguments&) {
  return std::make_shared<NXVoiceSettingViewController>();
});

}  // namespace

// The card is built fresh from the user defaults on each call, so show reflects the stored values,
// not the buttons' earlier look.
PreferencesCard preferencesCard() {
  return {switchImageFor(kVoiceButtonKey), switchImageFor(kResultVoiceButtonKey),
          switchImageFor(kRememberPasswordButtonKey), bpUnitText()};
}

NXVoiceSettingViewController::NXVoiceSettingViewController()
    : ViewController("NXVoiceSettingViewController") {
  outlet("voiceButton", voiceButton_);
  outlet("resultVoiceButton", resultVoiceButton_);
  outlet("remeberPasswordButton", remeberPasswordButton_);
  outlet("bpUnitLabel", bpUnitLabel_);
  action("voiceButtonPressed:", [this](ui::Object& sender) { voiceButtonPressed(sender); });
  action("resultVoiceButtonPressed:", [this](ui::Object& sender) { resultVoiceButtonPressed(sender); });
  action("rememberPasswordButtonPressed:",
         [this](ui::Object& sender) { rememberPasswordButtonPressed(sender); });
  action("bpUnitButtonPressed:", [this](ui::Object& sender) { bpUnitButtonPressed(sender); });
}

NXVoiceSettingViewController::~NXVoiceSettingViewController() {
  // Ends the unit-label observation added in viewDidLoad before the page goes away.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void NXVoiceSettingViewController::viewDidLoad() {
  setHomeCurrentPage(2);
  showPageTitle(*this, "偏好设置", [this] { back(); });
  show(preferencesCard());
  platform::NotificationCenter::defaultCenter().addObserver(
      this, kRefreshUnitLabelNotification, [this](const platform::Notification&) { refreshUnitLabel(); },
      nullptr, weak_from_this());
  refreshUnitLabel();
}

void NXVoiceSettingViewController::back() {
  // Resets the home page before popping, undoing the 2 set in viewDidLoad.
  setHomeCurrentPage(1);
  popPage(*this);
}

void NXVoiceSettingViewController::refreshUnitLabel() {
  show(preferencesCard());
}

void NXVoiceSettingViewController::voiceButtonPressed(ui::Object&) {
  toggle(kVoiceButtonKey, vocabulary::kEventMeasuringVoice);
}

void NXVoiceSettingViewController::resultVoiceButtonPressed(ui::Object&) {
  toggle(kResultVoiceButtonKey, vocabulary::kEventResultVoice);
}

void NXVoiceSettingViewController::rememberPasswordButtonPressed(ui::Object&) {
  toggle(kRememberPasswordButtonKey, vocabulary::kEventRememberPassword);
}

// The event is recorded before the switch flips, so it counts taps whatever state results.
void NXVoiceSettingViewController::toggle(const char* key, const char* countEvent) {
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryMe, countEvent);
  toggleSwitch(key);
  show(preferencesCard());
}

void NXVoiceSettingViewController::bpUnitButtonPressed(ui::Object&) {
  // The tap is counted even when there is no navigation controller and nothing is pushed.
  StatisticsData::getRecordCalculateEvent(vocabulary::kCategoryMe, vocabulary::kEventPressureUnit);
  if (auto navigation = navigationController())
    navigation->pushViewController(std::make_shared<BPUnitSettingViewController>(), true);
}

// All four outlets must be connected, because none is checked for null here.
void NXVoiceSettingViewController::show(const PreferencesCard& card) {
  voiceButton_->setBackgroundImage(ui::Image::named(card.voiceImage));
  resultVoiceButton_->setBackgroundImage(ui::Image::named(card.resultVoiceImage));
  remeberPasswordButton_->setBackgroundImage(ui::Image::named(card.rememberPasswordImage));
  bpUnitLabel_->setText(card.unitText);
}
