/*
 * Gives each fuzz target a private scratch data folder for the platform environment it starts, and
 * removes that folder at exit. Before every input it puts the process back into one fixed state:
 * process resets run, all observers are dropped and the virtual clock is set to the same instant.
 */
#include "fuzz/support/FuzzEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"

namespace fuzzsupport {
namespace {

// A function-local static, so the captureless atexit handler can reach it.
std::filesystem::path& dataFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Memory-backed when the system has it: every input may write files.
std::filesystem::path scratchRoot() {
  std::error_code error;
  const std::filesystem::path shared = "/dev/shm";
  return std::filesystem::is_directory(shared, error) ? shared : std::filesystem::temp_directory_path();
}

}  // namespace

void startFuzzEnvironment(const char* target) {
  std::string pattern = (scratchRoot() / ("nx-fuzz-" + std::string(target) + "-XXXXXX")).string();
  // mkdtemp fills the trailing XXXXXX in place with a unique suffix, and a folder that can't be
  // made aborts the run.
  if (!::mkdtemp(pattern.data())) std::abort();
  dataFolder() = pattern;
  std::atexit([] {
    // An error_code overload, so a failed removal at exit throws nothing.
    std::error_code error;
    std::filesystem::remove_all(dataFolder(), error);
  });
  platform::EnvironmentOptions options = platform::defaultEnvironmentOptions();
  options.dataDirectory = dataFolder();
  platform::startEnvironment(options);
}

void freshStateForInput() {
  platform::runProcessResets();
  platform::NotificationCenter::defaultCenter().removeAll();
  platform::RunLoop::main().resetVirtual(platform::Date{1434326400});
}

}  // namespace fuzzsupport
