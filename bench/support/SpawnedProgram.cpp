#include "bench/support/SpawnedProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace nxbench {

SpawnedProgram::SpawnedProgram(std::vector<std::string> arguments, std::vector<std::string> environment) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  output_ = ::fdopen(pipeEnds[0], "r");
}

SpawnedProgram::~SpawnedProgram() {
  stop();
  if (output_) std::fclose(output_);
}

std::optional<std::string> SpawnedProgram::readLine() {
  if (!output_) return std::nullopt;
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t length = ::getline(&line, &capacity, output_);
  std::optional<std::string> read;
  if (length >= 0) read = std::string(line, static_cast<std::size_t>(length) - (line[length - 1] == '\n'));
  std::free(line);
  return read;
}

SpawnedProgram::Ended SpawnedProgram::wait() {
  Ended ended;
  if (pid_ <= 0) return ended;
  int status = 0;
  if (::waitpid(pid_, &status, 0) == pid_) ended.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  pid_ = -1;
  return ended;
}

void SpawnedProgram::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  wait();
}

std::string SpawnedProgram::self() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace nxbench
