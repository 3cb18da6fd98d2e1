#pragma once
// The checkout's scripts run as a person runs them: from a working folder of their own, with environment
// entries of the test's choosing, on the programs of this build folder.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nxtest {

inline const std::filesystem::path kBuildFolder = NX_BUILD_FOLDER;

// How a script that ran to its end ended.
struct ScriptOutcome {
  int status = -1;
  // Its standard output and standard error, as they came.
  std::string output;
  // The output came to its end: nothing the script started still holds it.
  bool outputEnded = false;
};

// A program running from `workingFolder`, its standard output and error going to one pipe read here. Killed
// when this object goes while it still runs.
class RunningProgram {
 public:
  enum class Input {
    inherited,
    // A pipe whose writing end this object holds until closeInput().
    pipe,
  };

  RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& workingFolder, const std::vector<std::string>& environment,
                 Input input = Input::inherited);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Reads on until a line holding `text` has come; false when the output ended, or said nothing for 120 s,
  // before.
  bool waitForLine(std::string_view text);
  void closeInput();
  // Sends the program SIGTERM.
  void terminate();
  // Kills the program itself with SIGKILL (not what it started) and waits for it.
  void kill();
  // Reads the output to its end (or until it says nothing for 120 s) and waits for the program.
  ScriptOutcome finish();
  const std::string& output() const { return output_; }

 private:
  // Reads what came within 120 s; false at the end of the output or on time-out.
  bool readMore();

  pid_t pid_ = -1;
  int status_ = -1;
  int outputPipe_ = -1;
  int inputPipe_ = -1;
  bool ended_ = false;
  std::string output_;
};

// Runs scripts/<name> to its end from `workingFolder`.
ScriptOutcome runScript(const std::string& name, const std::filesystem::path& workingFolder,
                        const std::vector<std::string>& environment);
// The same for any program, with its arguments.
ScriptOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment);
// The path of scripts/<name>.
std::string script(const std::string& name);

// The demo's loopback cloud of the phone's data folder `phone` (scripts/demo-cloud), running in the
// background until stopped (or this object goes), tied to this object by its lifeline where asked.
class DemoCloud {
 public:
  enum class Lifeline { none, heldHere };

  explicit DemoCloud(const std::filesystem::path& phone, Lifeline lifeline = Lifeline::none);
  ~DemoCloud() { stop(); }
  DemoCloud(const DemoCloud&) = delete;
  DemoCloud& operator=(const DemoCloud&) = delete;

  // Where it listens, once it says so; empty when it ended (or said nothing for 120 s) instead.
  std::string url();
  // Whether it says `text`, waiting as url() does.
  bool says(std::string_view text) { return program_.waitForLine(text); }
  // Stops it: ends the lifeline this object holds, else sends SIGTERM.
  ScriptOutcome stop();
  // Waits for it to end by itself.
  ScriptOutcome wait() { return program_.finish(); }
  // Its standard output and error so far.
  const std::string& output() const { return program_.output(); }

 private:
  Lifeline lifeline_;
  RunningProgram program_;
};

}  // namespace nxtest
