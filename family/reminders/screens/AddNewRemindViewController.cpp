/*
 * Drives the add-or-edit reminder page. The constructor binds the picker outlet and three button
 * actions by their interface names. viewDidLoad records the page visit, sets the title and the
 * save button, and primes the picker. The actions push the repeat or message page, or pop this
 * one. The opener must call setRemindPageFrom before the view loads, because only viewDidLoad
 * reads it.
 */
#include "family/reminders/screens/AddNewRemindViewController.h"

#include "common/shell/PushedPage.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "family/reminders/screens/RemindMessageViewController.h"
#include "family/reminders/screens/ReminderRepeatViewController.h"
#include "family/support/FamilyPages.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/pickers/DatePicker.h"

namespace {

constexpr char kInterfaceName[] = "AddNewRemindViewController";
// Each repeat page starts from these ticks, Monday first: Tuesday, Wednesday and Saturday.
const std::vector<bool> kStartingRepeat{false, true, true, false, false, true, false};

// Registers a factory under the interface name, so the page can be built from that name.
const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<AddNewRemindViewController>();
});

}  // namespace

AddNewRemindViewController::AddNewRemindViewController() : ViewController(kInterfaceName) {
  outlet("datePicker", datePicker_);
  action("datePick:", [this](ui::Object&) { datePick(); });
  action("selectRepeatTimes:", [this](ui::Object&) { selectRepeatTimes(); });
  action("addRemindMessageButtonPressed:", [this](ui::Object&) { addRemindMessageButtonPressed(); });
}

void AddNewRemindViewController::viewDidLoad() {
  StatisticsData::getRecordPage(statistics_vocabulary::kPageReminderNew);
  showPageTitle(*this, platform::localized("新添测量提醒"), [this] { back(); });
  family_pages::setRightButton(*this, "保存", [this] { save(); });
  // Only a new reminder starts at the current wall-clock time; for kOldRemind or an unset origin,
  // the picker keeps its interface default.
  if (remindPageFrom_ == kNewRemind) datePicker_->setDate(platform::RunLoop::main().wallNow());
}

void AddNewRemindViewController::save() {
  back();
}

void AddNewRemindViewController::back() {
  popPage(*this);
}

// The time picked is not kept.
void AddNewRemindViewController::datePick() {}

void AddNewRemindViewController::selectRepeatTimes() {
  auto repeat = std::make_shared<ReminderRepeatViewController>();
  repeat->setRepeatArray(kStartingRepeat);
  pushPage(repeat);
}

void AddNewRemindViewController::addRemindMessageButtonPressed() {
  pushPage(std::make_shared<RemindMessageViewController>());
}
