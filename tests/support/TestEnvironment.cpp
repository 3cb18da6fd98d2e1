/*
 * Sets up and tears down one test's process state. The start resets the virtual clock,
 * notifications, device zone and locale first, and only then starts the application's environment
 * in a new temporary folder, so the start date and zone are in place when it starts. The stop
 * drains the main loop, waits for background work, resets every singleton and deletes the folder.
 * The fixture's SetUp and TearDown only call these two.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SourceTree.h"
#include "platform/foundation/TimeZone.h"

namespace nxtest {
namespace {

// Only work that never ends reaches it: a short task left on a busy machine ends well within it.
constexpr double kBackgroundEndLimitSeconds = 60;

}  // namespace

// If the start fails, the answer is false and the process resets are skipped.
bool startEnvironmentIn(const std::filesystem::path& directory) {
  platform::EnvironmentOptions options = platform::defaultEnvironmentOptions();
  options.dataDirectory = directory;
  options.configurationFile = platform::sourceTree() / "config" / "app.json";
  if (!platform::startEnvironment(options)) return false;
  // Forgets singletons built from an earlier state, so they are rebuilt from this directory.
  platform::runProcessResets();
  return true;
}

std::filesystem::path startFreshEnvironment() {
  std::string pattern = (std::filesystem::temp_directory_path() / "nxtest-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX with unique characters and creates the folder.
  std::filesystem::path directory = ::mkdtemp(pattern.data());
  platform::RunLoop::main().resetVirtual(platform::Date{kTestStartSeconds});
  platform::NotificationCenter::defaultCenter().removeAll();
  platform::TimeZone::setDevice(*platform::TimeZone::named("Asia/Shanghai"));
  platform::Locale::resetCurrent();
  startEnvironmentIn(directory);
  return directory;
}

void stopFreshEnvironment(const std::filesystem::path& dataDirectory) {
  // Pending main-loop work runs first, so whatever it starts is already running when the
  // background wait below begins.
  platform::RunLoop::main().runUntilIdle();
  // No thread of this test may run on into the next one's state (or past the program's end).
  EXPECT_TRUE(platform::endBackgroundWork(kBackgroundEndLimitSeconds)) << "background work outlived the test";
  // Resets happen only after background work has ended, so no thread still uses a singleton while
  // it is forgotten.
  platform::runProcessResets();
  platform::NotificationCenter::defaultCenter().removeAll();
  platform::RunLoop::main().resetVirtual(platform::Date{kTestStartSeconds});
  std::error_code error;
  // The error_code overload keeps a removal failure from throwing out of the teardown; the failure
  // is ignored.
  std::filesystem::remove_all(dataDirectory, error);
}

void TestEnvironment::SetUp() {
  dataDirectory_ = startFreshEnvironment();
}
void TestEnvironment::TearDown() {
  stopFreshEnvironment(dataDirectory_);
}
void TestEnvironment::advance(double seconds) {
  platform::RunLoop::main().advance(seconds);
}
void TestEnvironment::runUntilIdle() {
  platform::RunLoop::main().runUntilIdle();
}

}  // namespace nxtest
