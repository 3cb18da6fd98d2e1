#include "tests/scripts/support/Scripts.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "platform/foundation/SourceTree.h"
#include "tests/support/VirtualDisplay.h"

namespace nxtest {
namespace {

std::string script(const std::string& name) {
  return (platform::sourceTree() / "scripts" / name).string();
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ScriptOutcome runScript(const std::string& name, const std::filesystem::path& workingFolder,
                        const std::vector<std::string>& environment, const std::filesystem::path& output) {
  return runProgram(script(name), {}, workingFolder, environment, output);
}

ScriptOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& environment, const std::filesystem::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = spawnProgram(program, arguments, environment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ScriptOutcome outcome;
  outcome.status = child > 0 ? waitForExit(child) : -1;
  outcome.output = contents(output);
  return outcome;
}

DemoCloud::DemoCloud(const std::filesystem::path& phone, const std::filesystem::path& errors)
    : errors_(errors) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_ = spawnProgram(script("demo-cloud"), {},
                      {"NX_DATA_DIR=" + phone.string(), "NX_BUILD_DIR=" + kBuildFolder.string()}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  output_ = fds[0];
}

DemoCloud::~DemoCloud() {
  stop();
  if (output_ >= 0) ::close(output_);
}

std::string DemoCloud::url() {
  constexpr std::string_view kListening = "cloud-sim listening on ";
  std::string line;
  pollfd ready{output_, POLLIN, 0};
  char ch = 0;
  while (pid_ > 0 && ::poll(&ready, 1, 20000) == 1 && ::read(output_, &ch, 1) == 1 && ch != '\n') line += ch;
  return ch == '\n' && line.starts_with(kListening) ? line.substr(kListening.size()) : "";
}

int DemoCloud::stop() {
  if (pid_ > 0) ::kill(pid_, SIGTERM);
  return wait();
}

int DemoCloud::wait() {
  if (pid_ <= 0) return -1;
  const int status = waitForExit(pid_);
  pid_ = -1;
  return status;
}

std::string DemoCloud::errors() const {
  return contents(errors_);
}

}  // namespace nxtest
