// The window front end under a virtual X display of its own: the preview tool opens the sample screen in
// the phone-sized window, reads the window back from the X server, and that picture must match the screen
// drawn offscreen. Skipped when Xvfb is not installed.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/foundation/SourceTree.h"
#include "platform/ui/graphics/Image.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace {

std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

pid_t spawn(const std::string& program, std::vector<std::string> arguments,
            std::vector<std::string> extraEnvironment, posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Starts Xvfb on a display number it picks itself and answers that number.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& xvfb) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_ =
        spawn(xvfb, {"-displayfd", std::to_string(fds[1]), "-screen", "0", "640x1200x24", "-nolisten", "tcp"},
              {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The number comes as a line; the pipe stays open while the server runs, as it may write again.
    readFd_ = fds[0];
    std::string number;
    pollfd ready{readFd_, POLLIN, 0};
    char ch = 0;
    while (pid_ > 0 && ::poll(&ready, 1, 20000) == 1 && ::read(readFd_, &ch, 1) == 1 && ch != '\n')
      number += ch;
    if (ch == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (readFd_ >= 0) ::close(readFd_);
  }
  const std::optional<std::string>& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  std::optional<std::string> display_;
};

class WindowFrontEndTest : public nxtest::TestEnvironment {};

TEST_F(WindowFrontEndTest, TheWindowShowsTheSampleScreenUnderAVirtualDisplay) {
  auto xvfb = findProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display(*xvfb);
  ASSERT_TRUE(display.display()) << "Xvfb did not start";

  auto captured = dataDirectory() / "window.png", offscreen = dataDirectory() / "offscreen.png";
  std::string sample = platform::sourceTree().string() + "/tests/ui/data/SampleScreen.json";
  pid_t preview = spawn(NX_UI_PREVIEW,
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

}  // namespace
