/*
 * The family-doctor page, registered under one name both as an interface owner and as a screen for
 * ScreenRegistry. The constructor binds the scroll-view outlet and two button actions by the names
 * used in the interface file. viewDidLoad dresses the page with its title and places the scroll
 * view with a content size of 320 by 504. The call button goes through phone_call::callOrExplain
 * with the hotline, and the other button pushes a new question page.
 */
#include "content/doctor/DVXPhoneDoctorView2.h"

#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/telephone/PhoneCall.h"
#include "content/doctor/DVXPhoneAskAndQuestion.h"
#include "content/doctor/DoctorPages.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/scroll/ScrollView.h"

namespace {

constexpr char kInterfaceName[] = "DVXPhoneDoctorView2";

const ui::InterfaceOwnerRegistration kInterface(kInterfaceName,
                                                [] { return std::make_shared<DVXPhoneDoctorView2>(); });
// Screen arguments are ignored, and each request makes a new page.
const ScreenRegistration kScreen(kInterfaceName, [](const ScreenArguments&) {
  return std::make_shared<DVXPhoneDoctorView2>();
});

constexpr char kTitle[] = "家庭医生";
constexpr ui::Size kContentSize{320, 504};

}  // namespace

DVXPhoneDoctorView2::DVXPhoneDoctorView2() : ViewController(kInterfaceName) {
  outlet("containerScrollView", containerScrollView_);
  // These action names must match the selectors written in the interface file, or the buttons do
  // nothing here.
  action("callMyPersonalDoctorButtonPressed:", [this](ui::Object&) { callMyPersonalDoctorButtonPressed(); });
  action("doctorQandA:", [this](ui::Object&) { doctorQandA(); });
}

void DVXPhoneDoctorView2::viewDidLoad() {
  dressPushedPage(*this, platform::localized(kTitle));
  // When the outlet is missing, the scroll view is simply not placed.
  if (auto scrollView = containerScrollView()) placeDoctorScrollView(*scrollView, kContentSize);
}

void DVXPhoneDoctorView2::back() {
  leavePushedPage(*this);
}

void DVXPhoneDoctorView2::callMyPersonalDoctorButtonPressed() {
  // The number comes from familyDoctorHotline.
  phone_call::callOrExplain(*this, familyDoctorHotline());
}

void DVXPhoneDoctorView2::doctorQandA() {
  // Each tap pushes a fresh page, which loads its web content again.
  pushPage(std::make_shared<DVXPhoneAskAndQuestion>());
}
