#pragma once
// The upload loop alone draining a phone's pending uploads, in a process of its own: the baseline of the
// headless road's peak memory with a backlog, which drains the same queue with the road and its wait around.

#include <filesystem>
#include <string>

namespace nxbench {

// The option that makes this program the drain (main hands it its arguments).
inline constexpr const char* kDrainOption = "--drain";

// In this process, fresh: the signed-in account holder of the data in `directory` uploads to `cloud` until
// the queue is empty, with the application's allocator settings; prints the process's peak resident set
// ("VmHWM:" as /proc reports it). 0 once drained.
int drainPendingUploads(const std::filesystem::path& directory, const std::string& cloud,
                        const std::filesystem::path& authorities);

// Runs the drain in a fresh process of this program; its peak in MB, -1 when it did not drain.
double peakMegabytesDrainingAlone(const std::filesystem::path& directory, const std::string& cloud,
                                  const std::filesystem::path& authorities);

}  // namespace nxbench
