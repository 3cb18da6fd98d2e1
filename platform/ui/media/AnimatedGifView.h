#pragma once
// Plays an animated GIF file: made with its centre point and the file, sized to the picture, showing the
// first frame until started. Frames change after their own delays on the run loop's clock, for as many
// loops as the file says; stopping keeps the frame shown. A file that cannot be read leaves the view empty.

#include <cstddef>
#include <filesystem>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/GifDecoder.h"
#include "platform/ui/views/ImageView.h"

namespace ui {

class AnimatedGifView : public ImageView {
 public:
  AnimatedGifView(Point center, const std::filesystem::path& file);
  ~AnimatedGifView() override;

  void startGif();
  void stopGif();
  bool isAnimating() const { return timer_ != nullptr; }

  std::size_t frameCount() const { return animation_.frames.size(); }
  std::size_t currentFrame() const { return current_; }
  const GifAnimation& animation() const { return animation_; }

 private:
  void scheduleNext();
  void advance();

  GifAnimation animation_;
  std::size_t current_ = 0;
  int loopsPlayed_ = 0;
  platform::TimerRef timer_;
};

}  // namespace ui
