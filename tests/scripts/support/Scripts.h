#pragma once
// The checkout's scripts run as a person runs them: from a working folder of their own, with environment
// entries of the test's choosing, on the programs of this build folder.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace nxtest {

inline const std::filesystem::path kBuildFolder = NX_BUILD_FOLDER;

// How a script that ran to its end ended.
struct ScriptOutcome {
  int status = -1;
  // Its standard output and standard error, as they came.
  std::string output;
};

// Runs scripts/<name> to its end from `workingFolder`; `output` is the file its output goes to.
ScriptOutcome runScript(const std::string& name, const std::filesystem::path& workingFolder,
                        const std::vector<std::string>& environment, const std::filesystem::path& output);
// The same for any program, with its arguments.
ScriptOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment, const std::filesystem::path& output);

// The demo's loopback cloud of the phone's data folder `phone` (scripts/demo-cloud), running in the
// background until stopped (or this object goes).
class DemoCloud {
 public:
  // `errors` is the file its standard error goes to.
  DemoCloud(const std::filesystem::path& phone, const std::filesystem::path& errors);
  ~DemoCloud();
  DemoCloud(const DemoCloud&) = delete;
  DemoCloud& operator=(const DemoCloud&) = delete;

  // Where it listens, once it says so; empty when it ended (or said nothing within 20 s) instead.
  std::string url();
  // Stops it; its exit status (-1 when a signal ended it).
  int stop();
  // Waits for it to end by itself; its exit status.
  int wait();
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::filesystem::path errors_;
};

}  // namespace nxtest
