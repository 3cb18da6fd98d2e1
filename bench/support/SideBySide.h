#pragma once
// Registers two ways of doing the same work for each argument (a history size, say): both of one argument
// run one after the other, each the median of several runs, so that they meet the same load on a shared
// machine.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace nxbench {

using BenchmarkFunction = void (*)(benchmark::State&);

inline void registerSideBySide(const std::vector<std::pair<const char*, BenchmarkFunction>>& sides,
                               const std::vector<std::int64_t>& arguments, int repetitions) {
  for (std::int64_t argument : arguments) {
    for (const auto& [name, function] : sides) {
      benchmark::RegisterBenchmark(name, function)
          ->Arg(argument)
          ->Repetitions(repetitions)
          ->ReportAggregatesOnly(true)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace nxbench
