/*
 * Plays a decoded GIF in an image view by swapping frames on one-shot main run-loop timers. Each
 * timer fires advance, which steps the frame, counts a loop when it wraps and schedules the next.
 * It stops when loopCount loops are done; a loopCount of 0 never stops. stopGif invalidates the
 * pending timer and leaves the frame shown.
 */
#include "platform/ui/media/AnimatedGifView.h"

namespace ui {

AnimatedGifView::AnimatedGifView(Point center, const std::filesystem::path& file) {
  if (auto decoded = decodeGif(file)) animation_ = std::move(*decoded);
  if (!animation_.frames.empty()) setImage(animation_.frames.front());
  Size size = animation_.frames.empty() ? Size{} : animation_.frames.front()->size();
  // Centred on `center`; the size is zero when decoding failed or gave no frames.
  setFrame({center.x - size.width / 2, center.y - size.height / 2, size.width, size.height});
}

AnimatedGifView::~AnimatedGifView() {
  stopGif();
}

void AnimatedGifView::startGif() {
  // A single frame never animates, and a running view is not scheduled twice.
  if (isAnimating() || animation_.frames.size() < 2) return;
  // A run that had ended starts again from the first frame.
  if (animation_.loopCount > 0 && loopsPlayed_ >= animation_.loopCount) {
    loopsPlayed_ = 0;
    current_ = 0;
    setImage(animation_.frames.front());
  }
  scheduleNext();
}

void AnimatedGifView::stopGif() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
}

void AnimatedGifView::scheduleNext() {
  timer_ = platform::RunLoop::main().scheduleTimer(
      animation_.delays[current_], false, [this](platform::Timer&) { advance(); }, weak_from_this());
}

void AnimatedGifView::advance() {
  // Cleared first so isAnimating turns false when the last loop ends below.
  timer_ = nullptr;
  if (current_ + 1 < animation_.frames.size()) {
    ++current_;
  } else {
    ++loopsPlayed_;
    // The final frame stays shown. With 3 frames and loopCount 2, the run stops as the second pass
    // passes frame 2.
    if (animation_.loopCount > 0 && loopsPlayed_ >= animation_.loopCount) return;
    current_ = 0;
  }
  setImage(animation_.frames[current_]);
  scheduleNext();
}

}  // namespace ui
