// The whole tour with the window's picture kept beside it as the window keeps it: brought up to date 60 times
// a second of the tour's clock, drawing only what changed. After every frame, whatever it drew or when it
// drew nothing, it must hold, pixel for pixel, what the whole screen drawn at once shows: a change the
// picture misses anywhere on the program's screens shows here as stale pixels, also when it is left on the
// screen.

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tour/TourRunner.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/ShellFixture.h"
#include "tests/ui/ScreenPictureDifferences.h"
#include "tools/cloud-sim/SimDemoAccount.h"

namespace {

// A scale whose pixels do not fall on whole points, as NX_WINDOW_SCALE=1.5 has it.
constexpr double kScale = 1.5;
constexpr double kFrameInterval = 1.0 / 60;

class WindowPictureTourTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    platform::Configuration::shared().set("wechat.oauthHost", sim->url("localhost"));
    cloudsim::seedDemoAccount(sim->store(), *cloudsim::demoAccountOf(platform::Configuration::defaultFile()));
  }
};

TEST_F(WindowPictureTourTest, AtEveryFrameOfTheTourThePictureIsTheWholeScreen) {
  // A stale pixel left on the screen shows at every frame after; the first few tell where it came.
  constexpr std::size_t kFramesDescribed = 10;
  ui::ScreenPicture picture(kScale);
  int partialFrames = 0;
  int staleFrames = 0;
  std::vector<std::string> stale;
  platform::TimerRef frames =
      platform::RunLoop::main().scheduleTimer(kFrameInterval, true, [&](platform::Timer&) {
        const std::vector<ui::PixelRect> drawn = picture.update();
        if (!drawn.empty() && !uitest::isWholePicture(drawn, picture)) ++partialFrames;
        const uitest::PictureDifferences differences = uitest::differencesFromWholeDrawing(picture, kScale);
        if (differences.pixels == 0) return;
        ++staleFrames;
        if (stale.size() < kFramesDescribed)
          stale.push_back("at " + std::to_string(platform::RunLoop::main().now()) +
                          " s: " + std::to_string(differences.pixels) + " pixels, the first at (" +
                          std::to_string(differences.firstX) + ", " + std::to_string(differences.firstY) +
                          ")");
      });
  ASSERT_EQ(runTour(dataDirectory() / "tour"), 0);
  frames->invalidate();
  EXPECT_EQ(staleFrames, 0) << ::testing::PrintToString(stale);
  // The tour's screens changed in parts often enough for the check to mean something.
  EXPECT_GT(partialFrames, 50);
}

}  // namespace
