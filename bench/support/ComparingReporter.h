#pragma once
// Prints the usual table and keeps each run's wall and CPU time per iteration by benchmark name
// ("BM_Save/10000"), so a program can print how two ways of doing the same work compare. A benchmark run
// with repetitions is kept by its median.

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
      if ((run.run_type == Run::RT_Iteration && run.aggregate_name.empty()) ||
          run.aggregate_name == "median") {
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        times[name] = run.GetAdjustedRealTime();
        cpuTimes[name] = run.GetAdjustedCPUTime();
      }
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpuTimes;
};

}  // namespace nxbench
