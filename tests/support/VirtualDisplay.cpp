/*
 * Helpers that find a program on PATH, spawn it with an adjusted environment and wait for its exit
 * code. VirtualDisplay uses them to start an X server that writes its display number to a pipe.
 * The destructor stops that server.
 */
#include "tests/support/VirtualDisplay.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string_view>

extern char** environ;

namespace nxtest {

// Tries each PATH folder in order and answers the first executable match. An unset PATH answers
// nullopt.
std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The extra entries come first. An inherited entry is kept only when no extra entry has its name.
// posix_spawn does not search PATH, so program must be a path, such as one found by findProgram.
pid_t spawnProgram(const std::string& program, std::vector<std::string> arguments,
                   std::vector<std::string> extraEnvironment, posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // An extra entry replaces the inherited one of its name: a shell takes the last of two, not the first.
  std::vector<std::string> environment(extraEnvironment);
  auto replaced = [&extraEnvironment](std::string_view entry) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) return false;
    // The prefix keeps the '=', so an extra "PATHX=1" does not drop the inherited "PATH=…".
    const std::string_view name = entry.substr(0, equals + 1);
    return std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                       [name](const std::string& extra) { return extra.starts_with(name); });
  };
  for (char** entry = environ; *entry; ++entry)
    if (!replaced(*entry)) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // Answers -1 when the spawn fails.
  if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Answers -1 when waitpid fails or the child did not exit normally, for example when it was killed
// by a signal. Otherwise it answers the exit code.
int waitForExit(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

VirtualDisplay::VirtualDisplay(const std::string& xvfb) {
  int fds[2];
  // Without a pipe, no server is started and no display is set.
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child closes the read end. The write end's descriptor number is passed to the server after
  // -displayfd, so the server writes the display number there.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_ = spawnProgram(
      xvfb, {"-displayfd", std::to_string(fds[1]), "-screen", "0", "640x1200x24", "-nolisten", "tcp"}, {},
      &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // The number comes as a line; the pipe stays open while the server runs, as it may write again.
  readFd_ = fds[0];
  std::string number;
  pollfd ready{readFd_, POLLIN, 0};
  char ch = 0;
  // Reads one byte at a time and waits up to 20 s for each byte. It stops at the newline, at a
  // time-out, at the end of the pipe or when the spawn failed.
  while (pid_ > 0 && ::poll(&ready, 1, 20000) == 1 && ::read(readFd_, &ch, 1) == 1 && ch != '\n')
    number += ch;
  // A display is set only when a whole, non-empty line arrived: "5\n" gives ":5".
  if (ch == '\n' && !number.empty()) display_ = ":" + number;
}

// Sends SIGTERM and then reaps the server, so it does not outlive the object.
VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (readFd_ >= 0) ::close(readFd_);
}

}  // namespace nxtest
