#pragma once
// This test program run again as a child process, for tests that kill a process in the middle of its work:
// the child runs one test (by name) with extra environment variables, its output thrown away, and reports
// to its parent in lines written to descriptor 3.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nxtest {

class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts "<this program> --gtest_filter=<test>" with `environment` added to this process's.
  ChildProcess(const std::string& test, const Environment& environment);
  // Kills the child when it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line the child reported, waiting at most `seconds`; nullopt on time-out or once the child has
  // closed its end (it ended).
  std::optional<std::string> readLine(double seconds);
  // SIGKILL, then waits for the child to end.
  void kill();
  // Waits for the child to end; its wait status.
  int wait();

  // In the child: one line to the parent.
  static void report(const std::string& line);

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace nxtest
