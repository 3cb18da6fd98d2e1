// The article list's carousel: the four newest articles of the kind with their titles, slide 0 (the newest)
// in view. Its pictures are the stored ones (or the placeholder), never fetched. Touch does not scroll it;
// a tap on a slide opens that article as stored, without the person's number and without a visit record.

#include <cmath>

#include "content/articles/ImageScrollViewController.h"
#include "platform/ui/events/GestureRecognizer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/PageControl.h"
#include "store/model/BPKnowledge.h"

namespace {

// Each slide is 320 by 150 points, and the content holds kSlides + 2 of them side by side, with
// the wrap copies at both ends.
constexpr double kSlideWidth = 320;
constexpr double kSlideHeight = 150;
const ui::Rect kCarouselFrame{0, 64, kSlideWidth, kSlideHeight};
const ui::Rect kPageControlFrame{110, 170, 100, 18};
// The caption bar covers the slide's lower 60 points (90 + 60 = 150), and its label fills the
// bar's lower half.
const ui::Rect kCaptionBarFrame{0, 90, kSlideWidth, 60};
const ui::Rect kCaptionFrame{10, 30, 300, 30};
constexpr double kCaptionBarAlpha = 0.5;
constexpr char kCaptionBarPicture[] = "矩形3@2x.png";
constexpr char kPlaceholderPicture[] = "girl1.png";

ui::Rect slideFrame(double x) {
  return {x, 0, kSlideWidth, kSlideHeight};
}

}  // namespace

void ImageScrollViewController::buildCarousel() {
  // Images are rebuilt on every call to match the current first four rows. configData calls this
  // only after rowsOfKind gave at least four rows, so the at() lookups stay in range.
  slideImages_.clear();
  for (int slide = 0; slide < kSlides; ++slide) {
    std::optional<platform::Data> stored = dataMArr_.at(static_cast<std::size_t>(slide))->dataImageData();
    // A slide whose picture is missing, or that fromData cannot make, gets the placeholder, so
    // every slide has an image.
    ui::ImagePtr picture = stored ? ui::Image::fromData(*stored) : nullptr;
    slideImages_.push_back(picture ? picture : ui::Image::named(kPlaceholderPicture));
  }
  // A rebuild takes the previous carousel and indicator off their parent before new ones replace
  // them, so refreshes do not stack views.
  if (scrollView_) scrollView_->removeFromSuperview();
  if (pageControl_) pageControl_->removeFromSuperview();

  scrollView_ = std::make_shared<ui::ScrollView>(kCarouselFrame);
  scrollView_->setBounces(true);
  scrollView_->setPagingEnabled(true);
  scrollView_->setDelegate(weakAs<ui::ScrollViewDelegate>());
  scrollView_->setUserInteractionEnabled(true);
  // Scrolling is off, so swipes do nothing. Interaction stays enabled, so taps still reach the
  // slides' recognizers.
  scrollView_->setScrollEnabled(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);

  pageControl_ = std::make_shared<ui::PageControl>(kPageControlFrame);
  pageControl_->setCurrentPageIndicatorTintColor(ui::Color::whiteColor());
  pageControl_->setPageIndicatorTintColor(ui::Color::lightGrayColor());
  pageControl_->setNumberOfPages(kSlides);
  pageControl_->setCurrentPage(0);

  // Real slide n sits at x = 320·(n+1): slide 0 at 320 and slide 3 at 1280. x 0 holds a copy of
  // the last slide and x 1600 a copy of the first.
  for (int slide = 0; slide < kSlides; ++slide)
    scrollView_->addSubview(slideView(slide, kSlideWidth * (slide + 1)));
  auto leadingCopy = std::make_shared<ui::ImageView>(slideFrame(0));
  leadingCopy->setImage(slideImages_[kSlides - 1]);
  scrollView_->addSubview(leadingCopy);
  auto trailingCopy = std::make_shared<ui::ImageView>(slideFrame(kSlideWidth * (kSlides + 1)));
  trailingCopy->setImage(slideImages_[0]);
  scrollView_->addSubview(trailingCopy);

  if (rootScrollView_) {
    rootScrollView_->addSubview(scrollView_);
    // The indicator lies over the carousel's lower part.
    rootScrollView_->addSubview(pageControl_);
  }
  // The content is 6 slides wide (1920 points). Bringing the frame at x 320 into view without
  // animation shows real slide 0 first.
  scrollView_->setContentSize({kSlideWidth * (kSlides + 2), kSlideHeight});
  scrollView_->setContentOffset({0, 0});
  scrollView_->scrollRectToVisible(slideFrame(kSlideWidth), false);
}

std::shared_ptr<ui::ImageView> ImageScrollViewController::slideView(int slide, double x) {
  auto view = std::make_shared<ui::ImageView>(slideFrame(x));
  view->setImage(slideImages_[static_cast<std::size_t>(slide)]);
  auto bar = std::make_shared<ui::ImageView>(kCaptionBarFrame);
  bar->setImage(ui::Image::named(kCaptionBarPicture));
  bar->setAlpha(kCaptionBarAlpha);
  auto caption = std::make_shared<ui::Label>(kCaptionFrame);
  caption->setText(dataMArr_.at(static_cast<std::size_t>(slide))->dataTitle().value_or(""));
  caption->setTextColor(ui::Color::whiteColor());
  caption->setTextAlignment(ui::TextAlignment::Center);
  caption->setAdjustsFontSizeToFitWidth(true);
  bar->addSubview(caption);
  view->addSubview(bar);
  view->setUserInteractionEnabled(true);
  // The tag carries the slide index to the tap handler: slide 2 gets 1002.
  view->setTag(kFirstSlideTag + slide);
  // The recognizer holds the controller weakly, so slide views do not keep it alive, and a tap
  // after it is gone does nothing.
  std::weak_ptr<ImageScrollViewController> weakSelf = weakAs<ImageScrollViewController>();
  view->addGestureRecognizer(
      std::make_shared<ui::TapGestureRecognizer>([weakSelf](ui::GestureRecognizer& tap) {
        auto self = weakSelf.lock();
        auto tapped = tap.view();
        if (self && tapped) self->enterNewCorrespondModule(tapped->tag());
      }));
  return view;
}

void ImageScrollViewController::enterNewCorrespondModule(int tag) {
  // Tags outside 1000 to 1000 + rows − 1 are ignored.
  const int slide = tag - kFirstSlideTag;
  if (slide < 0 || static_cast<std::size_t>(slide) >= dataMArr_.size()) return;
  const std::shared_ptr<BPKnowledge> article = dataMArr_[static_cast<std::size_t>(slide)];
  // Carousel taps pass false, so the address lacks the person's number, and no visit record is
  // sent.
  openArticle(article, article_rows::webAddress(*article, false));
}

// The carousel's page from its offset (the wrap copies are pages 0 and 5), by the width less a sixth.
int ImageScrollViewController::carouselPage() const {
  // With width 320 and four slides the shift is 53.3. x 0 gives floor(−0.17) + 1 = 0, x 320 gives
  // floor(0.83) + 1 = 1, and x 1600 gives floor(4.83) + 1 = 5.
  const double width = scrollView_->frame().width();
  const double x = scrollView_->contentOffset().x;
  return static_cast<int>(std::floor((x - width / static_cast<double>(slideImages_.size() + 2)) / width)) + 1;
}

void ImageScrollViewController::scrollViewDidScroll(ui::ScrollView&) {
  // Page 1 holds real slide 0, so the indicator's index is the page less one.
  if (scrollView_ && pageControl_) pageControl_->setCurrentPage(carouselPage() - 1);
}

// Coming to rest on a wrap copy moves on to the real slide it copies.
void ImageScrollViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // Events from any scroll view other than the carousel are ignored.
  if (&scrollView != scrollView_.get()) return;
  const int page = carouselPage();
  // Page 0, the copy of the last slide, moves to x 1280 (real slide 3). Page 5, the copy of the
  // first, moves to x 320 (real slide 0).
  if (page == 0) scrollView.scrollRectToVisible(slideFrame(kSlideWidth * kSlides), true);
  if (page == kSlides + 1) scrollView.scrollRectToVisible(slideFrame(kSlideWidth), true);
}
