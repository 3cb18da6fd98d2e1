#include "measure/triple/TestViewLayout.h"

#include "common/shell/NXCommSystemInfo.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/geometry/Screen.h"

namespace {

constexpr double kTallPhoneHeight = 568;
constexpr double kBeforeIOS7Offset = -20;
constexpr double kFillX = 15;
constexpr double kFillWidth = 17;
constexpr ui::Size kBubbleSize{39, 47};
constexpr double kBubbleX = 4;
constexpr double kBubbleBelowFill = 10;

}  // namespace

TestViewLayout testViewLayout() {
  const bool tablet = platform::DeviceFacts::current().model.starts_with("iPad");
  const ui::Rect screen = ui::Screen::bounds();
  return testViewLayoutFor(!tablet && screen.height() == kTallPhoneHeight, !NXCommSystemInfo::isiOS7Version(),
                           screen.size);
}

TestViewLayout testViewLayoutFor(bool tallPhone, bool beforeIOS7, ui::Size screen) {
  TestViewLayout layout;
  layout.width = screen.width;
  layout.height = screen.height;
  layout.y = beforeIOS7 ? kBeforeIOS7Offset : 0;
  if (tallPhone) {
    layout.startContainerCentreY = 250;
    layout.startButton = {0, 0, screen.width, 160};
    layout.title = {36, 0, 305, 25};
    layout.hint = {10, 20, 305, 35};
    layout.iconOrigin = {10, 2};
    layout.stopCentreY = 518;
    layout.stopCaptionCentreY = 550;
    layout.connectImage = "newBPConnectImage";
    layout.singleStartImage = "KA134startimage.png";
    layout.tripleStartImage = "lastBPResult_thirdMeasureBPStart";
    layout.waveBackgroundImage = "waveBPnewBackGround.png";
    layout.columnImage = "waveBPnewShuiYinZhuback.png";
    layout.waveLine = {0, 80, 246, 250};
    layout.baseline = 439;
  } else {
    layout.startContainerCentreY = 190;
    layout.startButton = {0, 55, screen.width, 125};
    layout.title = {35, 5, 305, 25};
    layout.hint = {10, 25, 305, 35};
    layout.iconOrigin = {10, 7};
    layout.stopCentreY = 428;
    layout.stopCaptionCentreY = 460;
    layout.connectImage = "newBPConnectImage_3.5";
    layout.singleStartImage = "KA134startimage2.png";
    layout.tripleStartImage = "lastBPResult_thirdMeasureBPStart2";
    layout.waveBackgroundImage = "waveBPbackgroundimage3.5.png";
    layout.columnImage = "waveBPshuiyinzhuimage3.5.png";
    layout.waveLine = {0, 45, 246, 220};
    layout.baseline = 351;
  }
  return layout;
}

ui::Rect pressureFillFrame(const TestViewLayout& layout, int pressure) {
  return {kFillX, layout.baseline - pressure + layout.y, kFillWidth, static_cast<double>(pressure)};
}

ui::Rect restingFillFrame(const TestViewLayout& layout) {
  return {kFillX, layout.baseline - kBubbleBelowFill + layout.y, kFillWidth, 0};
}

ui::Rect pressureBubbleFrame(const TestViewLayout& layout, int pressure) {
  return {kBubbleX, layout.baseline - kBubbleBelowFill - pressure + layout.y, kBubbleSize.width,
          kBubbleSize.height};
}
