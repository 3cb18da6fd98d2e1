#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

#include <algorithm>
#include <cmath>

namespace monitorsim {

std::uint16_t ka10lRawPressure(int mmHg) {
  if (mmHg <= 0) return 0;
  // The phone reads (raw * 300 + 150) / 4096, rounded down: the smallest raw value that gives mmHg.
  const int raw = (mmHg * 4096 - 150 + 299) / 300;
  return static_cast<std::uint16_t>(std::clamp(raw, 0, 0xFFFF));
}

std::vector<std::uint8_t> ka10lWaveSamples(int packet, int count, bool heartbeat) {
  std::vector<std::uint8_t> samples;
  for (int i = 0; i < count; ++i) {
    const double phase = (packet * count + i) * 0.25;
    double level = 128 + 40 * std::sin(phase);
    if (heartbeat && i == count / 2) level = 240;
    samples.push_back(static_cast<std::uint8_t>(std::clamp(level, 1.0, 255.0)));
  }
  return samples;
}

}  // namespace monitorsim
