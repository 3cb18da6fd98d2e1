/*
 * Keeps the wave line's rolling window of the newest samples, and turns a run's samples into the
 * bytes saved with it after trimming the quiet samples off both ends.
 */
#include "measure/run/PulseWave.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr double kQuietBelow = 20;

// The sample is truncated toward zero before the test, so 19.9 counts as quiet and 20.0 does not.
bool quiet(double sample) {
  return static_cast<std::int64_t>(sample) < kQuietBelow;
}

}  // namespace

void appendToWaveLine(std::vector<double>& shown, const platform::Value& samples) {
  if (!samples.isArray()) return;
  for (const platform::Value& sample : samples.array()) {
    if (shown.size() >= kWaveLinePoints) shown.erase(shown.begin());
    shown.push_back(sample.doubleValue());
  }
}

void trimQuietEnds(std::vector<double>& samples) {
  // Example: {5, 30, 10, 40, 3} becomes {30, 10, 40}; the quiet 10 inside the run stays.
  auto firstLoud = std::find_if_not(samples.begin(), samples.end(), quiet);
  samples.erase(samples.begin(), firstLoud);
  auto lastLoud = std::find_if_not(samples.rbegin(), samples.rend(), quiet);
  samples.erase(lastLoud.base(), samples.end());
}

platform::Data waveBytes(std::vector<double> samples) {
  trimQuietEnds(samples);
  platform::Data bytes;
  bytes.reserve(samples.size());
  for (double sample : samples) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int64_t>(sample)));
  return bytes;
}
