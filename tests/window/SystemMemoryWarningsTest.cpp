// How the running application hears that memory is short: its pressure-stall trigger arms exactly where the
// kernel takes that trigger from this process (else it says so once), and SIGUSR1 sent to the running
// application becomes a memory warning on its run loop.

#include "platform/ui/frontend/SystemMemoryWarnings.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/frontend/ApplicationMain.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/UiTestSupport.h"

namespace {

class SystemMemoryWarningsTest : public nxtest::TestEnvironment {};

// Whether the kernel takes the application's trigger from this process, asked without our own code: the
// file opened and the trigger written by hand.
bool kernelTakesTheTrigger() {
  const int fd = ::open(ui::kMemoryPressureFile.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const std::string trigger = ui::kMemoryPressureTrigger;
  const bool taken = ::write(fd, trigger.c_str(), trigger.size() + 1) >= 0;
  ::close(fd);
  return taken;
}

// The process's open descriptors of the memory pressure file: one per armed trigger.
int openPressureTriggers() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == ui::kMemoryPressureFile) ++count;
  }
  return count;
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class ArmingApplication : public ui::ApplicationDelegate {
 public:
  bool didFinishLaunching(const platform::Value&) override {
    // The trigger is armed once the application runs.
    platform::dispatchMain([this] {
      triggersWhileRunning = openPressureTriggers();
      platform::RunLoop::main().stop();
    });
    return true;
  }
  int triggersWhileRunning = -1;
};

TEST_F(SystemMemoryWarningsTest, TheApplicationArmsItsTriggerWhereTheKernelTakesItAndSaysSoOnceWhereNot) {
  const bool kernelTakes = kernelTakesTheTrigger();
  RecordProperty("memoryPressure", kernelTakes ? "taken" : "refused");
  const int before = openPressureTriggers();
  auto application = std::make_shared<ArmingApplication>();
  ui::ApplicationMainOptions options;
  options.headless = true;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ui::applicationMain(application, options), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(application->triggersWhileRunning - before, kernelTakes ? 1 : 0);
  EXPECT_EQ(occurrences(said, "No memory pressure from the kernel"), kernelTakes ? 0 : 1) << said;
  EXPECT_EQ(openPressureTriggers(), before) << "the trigger goes when the application ends";
}

class SignalledApplication : public ui::ApplicationDelegate {
 public:
  bool didFinishLaunching(const platform::Value&) override {
    window = std::make_shared<ui::Window>();
    window->setRootViewController(std::make_shared<uitest::LoggingController>("root", log));
    window->makeKeyAndVisible();
    // Once the application runs, the signal comes from outside, as a person sends it.
    platform::dispatchMain([] { ::kill(::getpid(), ui::kMemoryWarningSignal); });
    // A lost signal fails the test instead of hanging it.
    platform::dispatchMainAfter(30, [] { platform::RunLoop::main().stop(); });
    return true;
  }
  void didReceiveMemoryWarning() override {
    log->push_back("memory warning");
    platform::RunLoop::main().stop();
  }

  std::shared_ptr<uitest::Log> log = std::make_shared<uitest::Log>();
  std::shared_ptr<ui::Window> window;
};

TEST_F(SystemMemoryWarningsTest, TheSignalSentToTheRunningApplicationIsAMemoryWarningOnItsRunLoop) {
  auto application = std::make_shared<SignalledApplication>();
  ui::ApplicationMainOptions options;
  options.headless = true;
  EXPECT_EQ(ui::applicationMain(application, options), 0);
  uitest::Log warnings;
  std::copy_if(application->log->begin(), application->log->end(), std::back_inserter(warnings),
               [](const std::string& entry) { return entry.find("emory") != std::string::npos; });
  // Real memory pressure on this machine may add a warning of its own.
  ASSERT_GE(warnings.size(), 2u);
  warnings.resize(2);
  EXPECT_EQ(warnings, (uitest::Log{"memory warning", "root.memoryWarning"}));

  struct sigaction after {};
  ::sigaction(ui::kMemoryWarningSignal, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL) << "the signal's own action returns when the application ends";
}

}  // namespace
