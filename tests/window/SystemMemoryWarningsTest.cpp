// How the running application hears that memory is short: its pressure-stall trigger arms where the kernel
// has pressure-stall information (anything else is a refusal such a kernel may give, never a trigger it
// cannot read), and SIGUSR1 sent to the running application becomes a memory warning on its run loop.

#include "platform/ui/frontend/SystemMemoryWarnings.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/frontend/ApplicationMain.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using ::testing::AnyOf;

class SystemMemoryWarningsTest : public nxtest::TestEnvironment {};

TEST_F(SystemMemoryWarningsTest, TheApplicationsPressureTriggerArmsWhereTheKernelTakesOne) {
  platform::Error error;
  auto trigger = platform::PressureStallTrigger::arm(
      ui::kMemoryPressureFile, ui::kMemoryPressureTrigger, [] {}, &error);
  RecordProperty("memoryPressure", trigger ? "armed" : error.message);
  if (trigger) return;
  // No pressure-stall information in this kernel (or none in this container), or triggers kept from this
  // process.
  EXPECT_THAT(error.code, AnyOf(ENOENT, EACCES, EPERM, EROFS, EOPNOTSUPP)) << error.message;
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
