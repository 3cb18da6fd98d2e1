/*
 * The family-doctor service guide. Four title labels and four text views are bound by name, each
 * pair sharing index i. viewDidLoad dresses the page with its title and places the scroll view
 * with a content size of 320 by 748. configText then writes each text view from
 * doctorGuideTexts()[i], shaped by doctorGuideParagraph. The title labels are bound but never
 * written in this file.
 */
#include "content/doctor/DVXPhoneDoctorViewController.h"

#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "content/doctor/DoctorGuideTexts.h"
#include "content/doctor/DoctorPages.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Label.h"

namespace {

constexpr char kInterfaceName[] = "DVXPhoneDoctorViewController";

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName, [] {
  return std::make_shared<DVXPhoneDoctorViewController>();
});
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments&) {
  return std::make_shared<DVXPhoneDoctorViewController>();
});

constexpr char kTitle[] = "家庭医生服务使用指导";
constexpr ui::Size kContentSize{320, 748};

}  // namespace

DVXPhoneDoctorViewController::DVXPhoneDoctorViewController() : ViewController(kInterfaceName) {
  outlet("containerScrollView", containerScrollView_);
  // The name at index i binds member i. For example, "thirdTextView" becomes textViews_[2] and
  // receives doctorGuideTexts()[2].
  const char* titles[] = {"titleOneLabel", "titleTwoLabel", "titleThreeLabel", "titleFourLabel"};
  const char* texts[] = {"firstTextView", "secondTextView", "thirdTextView", "fourthTextView"};
  for (int i = 0; i < 4; ++i) {
    outlet(titles[i], titleLabels_[i]);
    outlet(texts[i], textViews_[i]);
  }
}

void DVXPhoneDoctorViewController::viewDidLoad() {
  dressPushedPage(*this, platform::localized(kTitle));
  if (auto scrollView = containerScrollView()) placeDoctorScrollView(*scrollView, kContentSize);
  // configText runs once at load. The text views are not refilled later.
  configText();
}

void DVXPhoneDoctorViewController::back() {
  leavePushedPage(*this);
}

void DVXPhoneDoctorViewController::configText() {
  // A missing text view is skipped. Indices 0 to 3 of doctorGuideTexts() are read without a size
  // check, so it must hold at least four entries.
  for (int i = 0; i < 4; ++i)
    if (auto text = textViews_[i].lock())
      text->setAttributedText(doctorGuideParagraph(doctorGuideTexts()[i]));
}
