#pragma once
// Programs under a virtual X display of their own, for the tests of the window front end: finding a program
// on the PATH, starting one with extra environment, and an Xvfb server that picks its own display number.

#include <spawn.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace nxtest {

std::optional<std::string> findProgram(const std::string& name);
// The child's process id, or -1. The child has this process's environment with `extraEnvironment`
// ("NAME=value" entries) in place of the entries of those names.
pid_t spawnProgram(const std::string& program, std::vector<std::string> arguments,
                   std::vector<std::string> extraEnvironment, posix_spawn_file_actions_t* actions = nullptr);
// The exit status of a child that ended normally, or -1.
int waitForExit(pid_t child);

class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& xvfb);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":<number>", once the server runs.
  const std::optional<std::string>& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  std::optional<std::string> display_;
};

}  // namespace nxtest
