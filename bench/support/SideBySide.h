#pragma once
// Registers two ways of doing the same work for each argument (a history size, say): both of one argument
// run one after the other, each the median of several runs, so that they meet the same load on a shared
// machine. Answers the registered benchmarks, for settings of a caller's own.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace nxbench {

using BenchmarkFunction = void (*)(benchmark::State&);

inline std::vector<benchmark::internal::Benchmark*> registerSideBySide(
    const std::vector<std::pair<const char*, BenchmarkFunction>>& sides,
    const std::vector<std::int64_t>& arguments, int repetitions) {
  std::vector<benchmark::internal::Benchmark*> registered;
  for (std::int64_t argument : arguments) {
    for (const auto& [name, function] : sides) {
      registered.push_back(benchmark::RegisterBenchmark(name, function)
                               ->Arg(argument)
                               ->Repetitions(repetitions)
                               ->ReportAggregatesOnly(true)
                               ->Unit(benchmark::kMillisecond));
    }
  }
  return registered;
}

}  // namespace nxbench
