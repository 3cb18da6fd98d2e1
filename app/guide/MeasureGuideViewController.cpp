/*
 * Runs the measuring guide. The guide's scroll view holds the four pictures side by side, one
 * frame width apart, with paging turned on. pageNum_ counts pages from 1, and both the button and
 * the end of a swipe keep it in step with the scroll offset. The button title is refreshed from
 * measureGuideButtonTitle, and on the last page the button leads to the Measure module. The
 * controller is registered both as an interface owner and as a screen.
 */
#include "app/guide/MeasureGuideViewController.h"

#include "app/guide/MeasureGuide.h"
#include "app/me/PhoneScreen.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"

namespace {

const ui::InterfaceOwnerRegistration kMeasureGuideViewControllerInterface("MeasureGuideViewController", [] {
  return std::make_shared<MeasureGuideViewController>();
});

const ScreenRegistration kGuideScreen("MeasureGuideViewController", [](const ScreenArguments&) {
  return std::make_shared<MeasureGuideViewController>();
});

}  // namespace

// The 3.5-inch file serves every screen but the 568-point phone's.
MeasureGuideViewController::MeasureGuideViewController()
    : ViewController(isPhoneScreenHigh(568) ? "MeasureGuideViewController"
                                            : "MeasureGuideViewController_3.5") {
  outlet("containerScrollView", containerScrollView_);
  outlet("nextButton", nextButton_);
  action("nextButtonPressed:", [this](ui::Object& sender) { nextButtonPressed(sender); });
}

void MeasureGuideViewController::viewDidLoad() {
  setHomeCurrentPage(2);
  showPageTitle(*this, "测量指导", [this] { back(); });

  std::shared_ptr<ui::ScrollView> pages = containerScrollView();
  const ui::Size size = pages->frame().size;
  // For example, a frame 320 points wide gives content 1280 points wide.
  pages->setContentSize({kMeasureGuidePages * size.width, size.height});
  pages->setPagingEnabled(true);
  pages->setDelegate(weakAs<ui::ScrollViewDelegate>());
  // Each load starts again at page 1.
  pageNum_ = 1;
  for (int page = 1; page <= kMeasureGuidePages; ++page) {
    auto picture =
        std::make_shared<ui::ImageView>(ui::Rect{(page - 1) * size.width, 0, size.width, size.height});
    picture->setImage(ui::Image::named(measureGuidePicture(page)));
    pages->addSubview(picture);
  }
}

void MeasureGuideViewController::back() {
  setHomeCurrentPage(1);
  popPage(*this);
}

void MeasureGuideViewController::nextButtonPressed(ui::Object&) {
  if (pageNum_ >= kMeasureGuidePages) {
    goToMeasureModule();
    return;
  }
  std::shared_ptr<ui::ScrollView> pages = containerScrollView();
  // Jumps to the next page without animation. On page 1 the offset becomes one width, which shows
  // page 2.
  pages->setContentOffset({pageNum_ * pages->frame().width(), 0}, false);
  ++pageNum_;
  // A button press updates the title only on reaching page 4. Pages before that keep the title
  // they already show.
  if (pageNum_ == kMeasureGuidePages) showButtonTitle();
}

void MeasureGuideViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // The page is worked out from the offset, with the fraction cut off. For example, an offset of
  // 640 with a width of 320 gives 640 / 320 + 1 = 3.
  pageNum_ = static_cast<unsigned>(scrollView.contentOffset().x / scrollView.frame().width() + 1);
  // Refreshing the title after every swipe means swiping back from page 4 shows "下一步" again.
  showButtonTitle();
}

void MeasureGuideViewController::showButtonTitle() {
  // If the button is gone, the weak outlet yields null and the title is skipped.
  if (auto button = nextButton()) button->setTitle(measureGuideButtonTitle(static_cast<int>(pageNum_)));
}
