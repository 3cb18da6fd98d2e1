#pragma once
// Prints the usual table and keeps each run's wall and CPU time per iteration by benchmark name
// ("BM_Save/10000"), so a program can print how two ways of doing the same work compare.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace nxbench {

class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.aggregate_name.empty()) {
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
        cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpuTimes;
};

}  // namespace nxbench
