/*
 * Chooses one of two fixed layout variants for the measuring panel and completes it with the
 * screen size and a vertical offset. testViewLayout reads the device model, the main screen's
 * bounds and the system version, then hands plain flags to testViewLayoutFor. testViewLayoutFor
 * depends only on its arguments, so any combination can be built directly. The frame helpers place
 * the pressure fill and the value bubble against the chosen variant's baseline, shifted by the
 * layout's y.
 */
#include "measure/triple/TestViewLayout.h"

#include "common/shell/NXCommSystemInfo.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/geometry/Screen.h"

namespace {

// The height is compared for exact equality, so only a screen exactly 568 points tall selects the
// tall variant. A 480- or 667-point screen gets the other one.
constexpr double kTallPhoneHeight = 568;
constexpr double kBeforeIOS7Offset = -20;
constexpr double kFillX = 15;
constexpr double kFillWidth = 17;
constexpr ui::Size kBubbleSize{39, 47};
constexpr double kBubbleX = 4;
constexpr double kBubbleBelowFill = 10;

// The values follow TestViewVariant's field order, from startContainerCentreY through waveLine to
// baseline, which is 439 here.
constexpr TestViewVariant kTallPhone{250,
                                     0,
                                     160,
                                     {36, 0, 305, 25},
                                     {10, 20, 305, 35},
                                     {10, 2},
                                     518,
                                     550,
                                     "newBPConnectImage",
                                     "KA134startimage.png",
                                     "lastBPResult_thirdMeasureBPStart",
                                     "waveBPnewBackGround.png",
                                     "waveBPnewShuiYinZhuback.png",
                                     {0, 80, 246, 250},
                                     439};
constexpr TestViewVariant kOtherScreens{190,
                                        55,
                                        125,
                                        {35, 5, 305, 25},
                                        {10, 25, 305, 35},
                                        {10, 7},
                                        428,
                                        460,
                                        "newBPConnectImage_3.5",
                                        "KA134startimage2.png",
                                        "lastBPResult_thirdMeasureBPStart2",
                                        "waveBPbackgroundimage3.5.png",
                                        "waveBPshuiyinzhuimage3.5.png",
                                        {0, 45, 246, 220},
                                        351};

}  // namespace

TestViewLayout testViewLayout() {
  // A tablet always gets the other variant, whatever its screen height.
  const bool tablet = platform::DeviceFacts::current().model.starts_with("iPad");
  const ui::Rect screen = ui::Screen::bounds();
  return testViewLayoutFor(!tablet && screen.height() == kTallPhoneHeight, !NXCommSystemInfo::isiOS7Version(),
                           screen.size);
}

TestViewLayout testViewLayoutFor(bool tallPhone, bool beforeIOS7, ui::Size screen) {
  TestViewLayout layout;
  // Assigning through the base-class reference copies only the variant's fields. width, height and
  // y keep their defaults until the next lines set them.
  static_cast<TestViewVariant&>(layout) = tallPhone ? kTallPhone : kOtherScreens;
  layout.width = screen.width;
  layout.height = screen.height;
  layout.y = beforeIOS7 ? kBeforeIOS7Offset : 0;
  return layout;
}

ui::Rect pressureFillFrame(const TestViewLayout& layout, int pressure) {
  // The fill's bottom edge stays on the baseline while its top rises one point per mmHg. With
  // baseline 439, y 0 and pressure 100, the frame is 15, 339, 17, 100. With y −20 it becomes 15,
  // 319, 17, 100.
  return {kFillX, layout.baseline - pressure + layout.y, kFillWidth, static_cast<double>(pressure)};
}

ui::Rect restingFillFrame(const TestViewLayout& layout) {
  // This frame has zero height at baseline − 10, which is 429 for the tall variant when y is 0.
  return {kFillX, layout.baseline - kBubbleBelowFill + layout.y, kFillWidth, 0};
}

ui::Rect pressureBubbleFrame(const TestViewLayout& layout, int pressure) {
  // The bubble's top sits 10 points above the fill's top and moves up with it. With baseline 439,
  // y 0 and pressure 100, the bubble's top is at 329, while the fill's top is at 339.
  return {kBubbleX, layout.baseline - kBubbleBelowFill - pressure + layout.y, kBubbleSize.width,
          kBubbleSize.height};
}
