// The application in its window under a virtual X display: it opens on the splash and reaches the home
// screen, and at both the window shows what the screen draws offscreen. Skipped when Xvfb is not installed.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/graphics/Image.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// Pixels that differ below the status bar, whose clock may have moved on.
int differingPixels(const ui::Image& shown, const ui::Image& drawn) {
  int differing = 0;
  for (int y = 20; y < drawn.pixelHeight(); ++y) {
    for (int x = 0; x < drawn.pixelWidth(); ++x) {
      ui::Color a = shown.pixelColor(x, y), b = drawn.pixelColor(x, y);
      differing += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 0.05;
    }
  }
  return differing;
}

class ShellWindowTest : public nxtest::TestEnvironment {};

TEST_F(ShellWindowTest, TheWindowOpensOnTheSplashAndReachesTheHomeScreen) {
  auto xvfb = nxtest::findProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  nxtest::VirtualDisplay display(*xvfb);
  ASSERT_TRUE(display.display()) << "Xvfb did not start";
  pid_t probe = nxtest::spawnProgram(NX_SHELL_WINDOW_PROBE, {dataDirectory().string()},
                                     {"DISPLAY=" + *display.display()});
  ASSERT_GT(probe, 0);
  ASSERT_EQ(nxtest::waitForExit(probe), 0);

  for (const char* stage : {"splash", "home"}) {
    SCOPED_TRACE(stage);
    ui::ImagePtr shown = ui::Image::fromFile(dataDirectory() / (std::string(stage) + "-window.png"));
    ui::ImagePtr drawn = ui::Image::fromFile(dataDirectory() / (std::string(stage) + "-render.png"));
    ASSERT_TRUE(shown && drawn);
    ASSERT_EQ(shown->pixelWidth(), 320);
    ASSERT_EQ(shown->pixelHeight(), 568);
    EXPECT_LT(differingPixels(*shown, *drawn), 320 * 548 / 200);
  }
  // The splash is the launch picture (its accent heart); the home screen has the tab bar with Measure
  // selected in the accent colour.
  ui::ImagePtr splash = ui::Image::fromFile(dataDirectory() / "splash-window.png");
  ui::ImagePtr home = ui::Image::fromFile(dataDirectory() / "home-window.png");
  EXPECT_EQ(splash->pixelColor(150, 245), ui::Color::rgb(255, 102, 51));
  EXPECT_EQ(home->pixelColor(40, 537), ui::Color::rgb(255, 102, 51));
}

}  // namespace
