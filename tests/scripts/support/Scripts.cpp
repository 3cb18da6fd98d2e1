/*
 * Starts test programs with posix_spawn, their standard output and error merged into one
 * close-on-exec pipe that RunningProgram reads into a growing buffer, with an optional second pipe
 * as standard input whose writing end the object keeps. waitForLine and finish both pull data
 * through readMore, which waits in poll up to kQuietMilliseconds and marks the output ended on end
 * of file or a read error. finish drains the pipe before it reaps the child. The destructor kills
 * and reaps a child that still runs. DemoCloud wraps one RunningProgram for the demo-cloud script,
 * takes its listening address from the output, and stops it by closing its standard-input lifeline
 * or with SIGTERM.
 */
#include "tests/scripts/support/Scripts.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/foundation/SourceTree.h"
#include "tests/support/VirtualDisplay.h"

namespace nxtest {
namespace {

// Longer than any wait of the programs run here (the demo's road 30 s, a cloud request or an upload 20 s), so
// that a slow program says why it gives up before the test stops listening; only a program that hangs
// silently reaches it.
constexpr int kQuietMilliseconds = 120000;

}  // namespace

std::string script(const std::string& name) {
  return (platform::sourceTree() / "scripts" / name).string();
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::filesystem::path& workingFolder,
                               const std::vector<std::string>& environment, Input input) {
  int output[2];
  int lifeline[2] = {-1, -1};
  // If a pipe cannot be made, pid_ and both descriptors stay -1: readMore then returns false at
  // once and finish gives status -1, empty output and outputEnded false.
  if (::pipe2(output, O_CLOEXEC) != 0) return;
  // The lifeline pipe exists only for Input::pipe; if it fails, the output pipe made just before
  // is closed again.
  if (input == Input::pipe && ::pipe2(lifeline, O_CLOEXEC) != 0) {
    ::close(output[0]);
    ::close(output[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child starts in workingFolder, and both its standard output and standard error are the
  // same pipe end, so the two streams land interleaved in the order they were written.
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  if (input == Input::pipe) posix_spawn_file_actions_adddup2(&actions, lifeline[0], STDIN_FILENO);
  pid_ = spawnProgram(program, arguments, environment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  outputPipe_ = output[0];
  if (input == Input::pipe) {
    ::close(lifeline[0]);
    // The child's standard input reaches end of file only when closeInput, or the destructor,
    // closes this end.
    inputPipe_ = lifeline[1];
  }
}

RunningProgram::~RunningProgram() {
  // The child is killed and reaped first, then both pipe ends that the parent still holds are
  // closed.
  kill();
  closeInput();
  if (outputPipe_ >= 0) ::close(outputPipe_);
}

bool RunningProgram::readMore() {
  // Once the output has ended it is never polled again, so finish after waitForLine returns at
  // once.
  if (ended_ || outputPipe_ < 0) return false;
  pollfd ready{outputPipe_, POLLIN, 0};
  char buffer[4096];
  // A time-out (0) or a poll error (-1) returns false without setting ended_, so the outcome's
  // outputEnded stays false for a program that went silent, unlike one whose output closed.
  if (::poll(&ready, 1, kQuietMilliseconds) != 1) return false;
  const ssize_t read = ::read(outputPipe_, buffer, sizeof buffer);
  // A read of 0 is end of file; an error counts as the end too.
  if (read <= 0) {
    ended_ = true;
    return false;
  }
  output_.append(buffer, static_cast<std::size_t>(read));
  return true;
}

bool RunningProgram::waitForLine(std::string_view text) {
  do {
    // Only whole lines count: a match that starts before the last line's end lies within them.
    const std::size_t wholeLines = output_.rfind('\n');
    // Example: with output "a\nb" the last newline is at 1 and "b" starts at 2, so the loop reads
    // on; after "a\nb\n" the newline is at 3, 2 < 3, and it matches. A missing text gives npos,
    // which is never smaller.
    if (wholeLines != std::string::npos && output_.find(text) < wholeLines) return true;
  } while (readMore());
  return false;
}

void RunningProgram::closeInput() {
  // The descriptor is reset to -1, so calling this twice, as stop and then the destructor may,
  // closes it only once.
  if (inputPipe_ >= 0) ::close(inputPipe_);
  inputPipe_ = -1;
}

void RunningProgram::terminate() {
  // Signals only, without waiting; pid_ is kept so that finish still reaps the child.
  if (pid_ > 0) ::kill(pid_, SIGTERM);
}

void RunningProgram::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  // pid_ becomes -1 so that finish and the destructor neither signal nor wait for this child
  // again.
  status_ = waitForExit(pid_);
  pid_ = -1;
}

ScriptOutcome RunningProgram::finish() {
  // Reads until end of file or the quiet time-out, before the child is waited for.
  while (readMore()) {
  }
  if (pid_ > 0) {
    status_ = waitForExit(pid_);
    pid_ = -1;
  }
  // After the quiet time-out, outputEnded is false here even if the child has been reaped.
  return {status_, output_, ended_};
}

ScriptOutcome runScript(const std::string& name, const std::filesystem::path& workingFolder,
                        const std::vector<std::string>& environment) {
  return runProgram(script(name), {}, workingFolder, environment);
}

ScriptOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment) {
  // The temporary runs to its end in finish; its destructor then finds pid_ at -1 and only closes
  // the pipe.
  return RunningProgram(program, arguments, workingFolder, environment).finish();
}

DemoCloud::DemoCloud(const std::filesystem::path& phone, Lifeline lifeline)
    : lifeline_(lifeline),
      program_(
          script("demo-cloud"),
          lifeline == Lifeline::heldHere ? std::vector<std::string>{"--lifeline", "0"}
                                         : std::vector<std::string>{},
          phone.parent_path(), {"NX_DATA_DIR=" + phone.string(), "NX_BUILD_DIR=" + kBuildFolder.string()},
          lifeline == Lifeline::heldHere ? RunningProgram::Input::pipe : RunningProgram::Input::inherited) {}

std::string DemoCloud::url() {
  constexpr std::string_view kListening = "cloud-sim listening on ";
  // Returns empty when the output ends, or goes silent, before the listening line.
  if (!program_.waitForLine(kListening)) return "";
  const std::string& output = program_.output();
  // Because waitForLine matched within whole lines, a newline follows this first occurrence: for
  // "cloud-sim listening on X\n" the substring is exactly X.
  const std::size_t start = output.find(kListening) + kListening.size();
  return output.substr(start, output.find('\n', start) - start);
}

ScriptOutcome DemoCloud::stop() {
  // stop runs again from the destructor; by then closeInput and terminate do nothing, and finish
  // returns the stored outcome.
  if (lifeline_ == Lifeline::heldHere) {
    program_.closeInput();
  } else {
    program_.terminate();
  }
  return program_.finish();
}

}  // namespace nxtest
