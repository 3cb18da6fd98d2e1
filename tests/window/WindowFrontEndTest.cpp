// The window front end under a virtual X display of its own: the preview tool opens the sample screen in
// the phone-sized window, reads the window back from the X server, and that picture must match the screen
// drawn offscreen. Skipped when Xvfb is not installed. A display that nobody serves is no display.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/SourceTree.h"
#include "platform/ui/frontend/WindowFrontEnd.h"
#include "platform/ui/graphics/Image.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using nxtest::findProgram;
using nxtest::spawnProgram;
using nxtest::VirtualDisplay;

class WindowFrontEndTest : public nxtest::TestEnvironment {};

TEST_F(WindowFrontEndTest, TheWindowShowsTheSampleScreenUnderAVirtualDisplay) {
  auto xvfb = findProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display(*xvfb);
  ASSERT_TRUE(display.display()) << "Xvfb did not start";

  auto captured = dataDirectory() / "window.png", offscreen = dataDirectory() / "offscreen.png";
  std::string sample = platform::sourceTree().string() + "/tests/ui/data/SampleScreen.json";
  pid_t preview = spawnProgram(NX_UI_PREVIEW,
                               {"--interface", sample, "--title", "测量结果", "--scale", "1", "--png",
                                offscreen.string(), "--capture", captured.string()},
                               {"DISPLAY=" + *display.display()});
  ASSERT_GT(preview, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(preview, &status, 0), preview);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "preview status " << status;

  ui::ImagePtr shot = ui::Image::fromFile(captured), expected = ui::Image::fromFile(offscreen);
  ASSERT_TRUE(shot && expected);
  ASSERT_EQ(shot->pixelWidth(), 320);
  ASSERT_EQ(shot->pixelHeight(), 568);
  // Below the status bar (whose clock may have moved on) the display shows what was drawn.
  int differing = 0, compared = 0;
  for (int y = 20; y < 568; ++y) {
    for (int x = 0; x < 320; ++x, ++compared) {
      ui::Color a = shot->pixelColor(x, y), b = expected->pixelColor(x, y);
      double distance = std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
      differing += distance > 0.05;
    }
  }
  EXPECT_LT(differing, compared / 200) << differing << " of " << compared << " pixels differ";
  EXPECT_EQ(shot->pixelColor(150, 80), ui::Color::rgb(76, 136, 98));
}

// A display name with no server behind it: no socket and no lock file of an X server.
std::string unservedDisplay() {
  for (int number = 90;; ++number) {
    std::string n = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
      return ":" + n;
  }
}

// SDL falls back to its invisible offscreen driver when the X server refuses; the application would then
// announce its window and run with none. The check runs in a process of its own: the window system keeps
// the first display it reached for the whole process.
TEST(WindowSystemTest, ADisplayThatNobodyServesIsNoDisplay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string display = unservedDisplay();
  EXPECT_EXIT(
      {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        std::exit(ui::WindowFrontEnd::isDisplayAvailable() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
