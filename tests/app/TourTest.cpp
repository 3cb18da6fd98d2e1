// The tour on the loopback cloud: the shell's stops write a picture of each screen they pass, in order.

#include <gmock/gmock.h>

#include "app/tour/TourRunner.h"
#include "platform/ui/graphics/Image.h"
#include "tests/app/ShellFixture.h"

namespace {

class TourTest : public shelltest::ShellFixture {};

TEST_F(TourTest, TheShellsStopsPictureTheSplashAndEachModule) {
  std::filesystem::path pictures = dataDirectory() / "tour";
  ASSERT_EQ(runTour(pictures), 0);
  for (const char* name : {"01-splash.png", "02-home-measure.png", "03-home-history.png",
                           "04-home-discover.png", "05-home-me.png"}) {
    ui::ImagePtr picture = ui::Image::fromFile(pictures / name);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->pixelWidth(), 640) << name;
  }
}

}  // namespace
