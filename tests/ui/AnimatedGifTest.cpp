// Animated GIF views: frames drawn over each other with their disposal, their own delays on the run loop's
// clock, looping as the file says, starting and stopping.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/media/AnimatedGifView.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

struct GifFrame {
  int left, top, width, height;
  int colorIndex;
  int delayHundredths;
  int disposal;
};

// A 4 x 4 GIF of red, green, blue and white, written with giflib's encoder.
void writeGif(const std::filesystem::path& path, const std::vector<GifFrame>& frames, bool loops) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  GifColorType colors[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 4, 4, 2, 0, map);
  if (loops) {
    unsigned char loop[3] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
  }
  for (const GifFrame& frame : frames) {
    GraphicsControlBlock control{frame.disposal, false, frame.delayHundredths, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    std::size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr);
    std::vector<GifPixelType> line(frame.width, static_cast<GifPixelType>(frame.colorIndex));
    for (int y = 0; y < frame.height; ++y) EGifPutLine(gif, line.data(), frame.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
}

class AnimatedGifTest : public uitest::UiTest {
 protected:
  // Red, then green in the lower right (cleared after), then blue in the upper left.
  const std::vector<GifFrame> frames = {{0, 0, 4, 4, 0, 10, DISPOSE_DO_NOT},
                                        {2, 2, 2, 2, 1, 20, DISPOSE_BACKGROUND},
                                        {0, 0, 1, 1, 2, 0, DISPOSE_DO_NOT}};
};

TEST_F(AnimatedGifTest, FramesAreDrawnOverWhatTheEarlierOnesLeft) {
  auto file = dataDirectory() / "phone.gif";
  writeGif(file, frames, true);
  auto animation = decodeGif(file);
  ASSERT_TRUE(animation);
  ASSERT_EQ(animation->frames.size(), 3u);
  EXPECT_EQ(animation->delays, (std::vector<double>{0.1, 0.2, 0.1})) << "a delay of 0 reads as a tenth";
  EXPECT_EQ(animation->loopCount, 0);
  EXPECT_EQ(animation->frames[1]->pixelColor(0, 0), Color::redColor());
  EXPECT_EQ(animation->frames[1]->pixelColor(3, 3), Color::greenColor());
  // The green square was cleared to transparent before the blue pixel was drawn.
  EXPECT_EQ(animation->frames[2]->pixelColor(0, 0), Color::blueColor());
  EXPECT_EQ(animation->frames[2]->pixelColor(3, 3).alpha, 0);
  EXPECT_EQ(animation->frames[2]->pixelColor(3, 0), Color::redColor());

  EXPECT_FALSE(decodeGif(dataDirectory() / "missing.gif"));
}

TEST_F(AnimatedGifTest, TheViewPlaysOnTheClockAndStopsWhereItIs) {
  auto file = dataDirectory() / "phone.gif";
  writeGif(file, frames, true);
  auto view = std::make_shared<AnimatedGifView>(Point{160, 130}, file);
  showContent(view);
  EXPECT_EQ(view->frame(), (Rect{158, 128, 4, 4}));
  EXPECT_EQ(view->image(), view->animation().frames[0]);

  auto& loop = platform::RunLoop::main();
  loop.advance(0.5);
  EXPECT_EQ(view->currentFrame(), 0u) << "nothing moves before the start";
  view->startGif();
  struct Step {
    double after;
    std::size_t frame;
  };
  for (const Step& step : std::vector<Step>{{0.09, 0}, {0.02, 1}, {0.18, 1}, {0.02, 2}, {0.1, 0}}) {
    loop.advance(step.after);
    EXPECT_EQ(view->currentFrame(), step.frame);
  }
  EXPECT_EQ(view->image(), view->animation().frames[0]);
  view->stopGif();
  loop.advance(1);
  EXPECT_EQ(view->currentFrame(), 0u);
  EXPECT_FALSE(view->isAnimating());

  // Without the looping extension a file plays once and rests on its last frame.
  auto once = dataDirectory() / "once.gif";
  writeGif(once, frames, false);
  auto single = std::make_shared<AnimatedGifView>(Point{0, 0}, once);
  showContent(single);
  single->startGif();
  loop.advance(2);
  EXPECT_EQ(single->currentFrame(), 2u);
  EXPECT_FALSE(single->isAnimating());
}

}  // namespace
