/*
 * Shows and changes the pressure unit. unitChoiceCard turns a unit text into which tick is visible
 * and which label is highlighted, and show applies that card to the four outlets. A tap first
 * redraws the page, then keeps the unit and posts the refresh notifications through chooseBPUnit.
 */
#include "app/preferences/BPUnitSettingViewController.h"

#include "app/preferences/PreferenceSettings.h"
#include "common/shell/PushedPage.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace {

const ui::InterfaceOwnerRegistration kBPUnitSettingViewControllerInterface("BPUnitSettingViewController", [] {
  return std::make_shared<BPUnitSettingViewController>();
});

const ui::Color kChosenColor{1.0, 0.4, 0.2, 1.0};

}  // namespace

// Only exactly "mmHg" picks mmHg; any other text, including an empty one, shows kPa as chosen.
UnitChoiceCard unitChoiceCard(const std::string& unit) {
  const bool mmHg = unit == "mmHg";
  return {mmHg, mmHg ? kChosenColor : ui::Color::darkGrayColor(),
          mmHg ? ui::Color::darkGrayColor() : kChosenColor};
}

BPUnitSettingViewController::BPUnitSettingViewController() : ViewController("BPUnitSettingViewController") {
  outlet("mmHgLabel", mmHgLabel_);
  outlet("kPaLabel", kPaLabel_);
  outlet("mmHgImage", mmHgImage_);
  outlet("kPaImage", kPaImage_);
  action("mmHgButtonPressed:", [this](ui::Object& sender) { mmHgButtonPressed(sender); });
  action("kPaButtonPressed:", [this](ui::Object& sender) { kPaButtonPressed(sender); });
}

void BPUnitSettingViewController::viewDidLoad() {
  showPageTitle(*this, "血压单位", [this] { back(); });
  // The page starts from the unit as bpUnitText reports it, so an unset unit appears as kPa.
  show(unitChoiceCard(bpUnitText()));
}

void BPUnitSettingViewController::back() {
  popPage(*this);
}

void BPUnitSettingViewController::mmHgButtonPressed(ui::Object&) {
  choose("mmHg");
}

void BPUnitSettingViewController::kPaButtonPressed(ui::Object&) {
  choose("kPa");
}

void BPUnitSettingViewController::choose(const std::string& unit) {
  // The page is redrawn even when chooseBPUnit keeps nothing because no unit was stored yet.
  show(unitChoiceCard(unit));
  chooseBPUnit(unit, this);
}

void BPUnitSettingViewController::show(const UnitChoiceCard& card) {
  // Exactly one tick is visible, because the two hidden flags are always opposite.
  mmHgImage_->setHidden(!card.mmHgChosen);
  kPaImage_->setHidden(card.mmHgChosen);
  mmHgLabel_->setTextColor(card.mmHgColor);
  kPaLabel_->setTextColor(card.kPaColor);
}
