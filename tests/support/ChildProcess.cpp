/*
 * Runs this same test program again as a child process, filtered to one test. The child gets an
 * extra environment, and its standard output and error go to /dev/null. The child's reports arrive
 * through a pipe whose write end is the child's descriptor 3. readLine splits that stream into
 * lines and holds any partial data in buffer_. kill and wait reap the child once and then set pid_
 * to -1, so later calls do nothing.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace nxtest {
namespace {

constexpr int kReportDescriptor = 3;

}  // namespace

ChildProcess::ChildProcess(const std::string& test, const Environment& environment) {
  int pipeEnds[2];
  // O_CLOEXEC keeps both original pipe ends out of the child. The dup2 below gives the child its
  // copy on descriptor 3, and a descriptor made by dup2 does not carry that flag.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the child");
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
  // The extra variables come after the inherited ones, so a name set in both places appears twice
  // in the child's environment.
  for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  // The pointers point into variables, which must stay alive and unchanged until posix_spawn has
  // returned.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // On Linux /proc/self/exe links to the running binary, so the child runs this exact program
  // whatever the current folder is.
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + test;
  char* argv[] = {program.data(), filter.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], kReportDescriptor);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // The parent's write end has already been closed. Once the child ends, no writer remains, and
  // read returns 0, which readLine treats as the end.
  reports_ = pipeEnds[0];
  if (failed) {
    pid_ = -1;
    throw std::runtime_error("the child could not be started");
  }
}

ChildProcess::~ChildProcess() {
  kill();
  if (reports_ >= 0) ::close(reports_);
}

// Lines already buffered are handed out before any wait, even after the end. The deadline is fixed
// once, so a retry after EINTR does not extend it. For example, with seconds 2 and 1.5 s already
// spent, poll waits at most 500 ms. A negative time left is clamped to 0, so poll returns at once.
std::optional<std::string> ChildProcess::readLine(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (std::size_t end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    if (ended_) return std::nullopt;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wanted{reports_, POLLIN, 0};
    int ready = ::poll(&wanted, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    // 0 means the time ran out; any poll failure other than EINTR also gives nullopt.
    if (ready <= 0) return std::nullopt;
    char bytes[4096];
    ssize_t count = ::read(reports_, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    // End of file or a read failure marks the end, and the loop runs again to hand out any whole
    // lines still in buffer_.
    if (count <= 0) {
      ended_ = true;  // a line cut off by the end was never reported whole
      continue;
    }
    buffer_.append(bytes, static_cast<std::size_t>(count));
  }
}

// After a wait has reaped the child, pid_ is -1, so calling kill again does nothing.
void ChildProcess::kill() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  wait();
}

// Blocks until the child ends and retries after interrupting signals. Without a child it answers a
// status of 0.
int ChildProcess::wait() {
  int status = 0;
  if (pid_ < 0) return status;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

// Runs in the child and writes to descriptor 3, the pipe set up by the constructor.
void ChildProcess::report(const std::string& line) {
  std::string whole = line + "\n";
  // One write of a short line to a pipe arrives whole or not at all.
  if (::write(kReportDescriptor, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size()))
    std::_Exit(2);
}

}  // namespace nxtest
