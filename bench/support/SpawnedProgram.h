#pragma once
// A program a benchmark starts beside itself (the loopback cloud, or itself again for a measurement that
// must start with a fresh process), its standard output read line by line.

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace nxbench {

class SpawnedProgram {
 public:
  // `arguments` begins with the program's path; `environment` is added to this process's.
  explicit SpawnedProgram(std::vector<std::string> arguments, std::vector<std::string> environment = {});
  ~SpawnedProgram();
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // The next line of its output, without the line feed; nullopt once it closed its output.
  std::optional<std::string> readLine();

  struct Ended {
    bool succeeded = false;    // exited with status 0
    double peakMegabytes = 0;  // its largest resident set
  };
  // Waits for it to end.
  Ended wait();
  // Asks it to end (SIGTERM) and waits.
  void stop();

  // This program's own path, to start it again.
  static std::string self();

 private:
  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
};

}  // namespace nxbench
