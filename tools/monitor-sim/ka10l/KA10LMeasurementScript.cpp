#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace monitorsim {

namespace {

constexpr double kWaveBaseline = 40;

// One beat of the pulse wave at phase 0..1: a steep rise, a slow fall and the small second (dicrotic) wave.
double beatShape(double phase) {
  constexpr double kRise = 0.12;
  if (phase < kRise) return 0.5 - 0.5 * std::cos(std::numbers::pi * phase / kRise);
  const double secondWave = (phase - 0.45) / 0.05;
  return std::exp(-(phase - kRise) * 4) + 0.15 * std::exp(-secondWave * secondWave);
}

// The wave sample with the index `sample` (counted over the whole deflation) of a deflation `progress`
// (0 to 1) done.
std::uint8_t waveSample(const KA10LMeasurementScript& script, int sample, double progress) {
  const int half = std::max(script.samplesPerPacket / 2, 1);
  const int period = std::max(script.heartbeatEvery, 1) * half;
  // The beat rises at the start of each heartbeat packet (the last packet of its period).
  const int sinceBeat = sample - (std::max(script.heartbeatEvery, 1) - 1) * half;
  const double phase = static_cast<double>(((sinceBeat % period) + period) % period) / period;
  // The oscillations are largest half-way down, near the mean arterial pressure.
  const double swing = std::sin(std::numbers::pi * std::clamp(progress, 0.0, 1.0));
  const double height = 12 + 55 * swing * swing;
  return static_cast<std::uint8_t>(std::lround(kWaveBaseline + height * beatShape(phase)));
}

}  // namespace

KA10LMeasurementScript KA10LMeasurementScript::atTheMonitorsPace() {
  constexpr int kTop = 180;
  constexpr int kInflationStep = 3;  // mmHg per frame: 15 mmHg/s
  constexpr int kDeflationStep = 1;  // mmHg per packet: 5 mmHg/s
  KA10LMeasurementScript script;
  script.zeroingTime = 1.5;
  script.frameInterval = 0.2;
  script.inflation.clear();
  for (int pressure = kInflationStep; pressure <= kTop; pressure += kInflationStep)
    script.inflation.push_back(pressure);
  script.deflatedPressure = 60;
  script.wavePackets = (kTop - script.deflatedPressure) / kDeflationStep;
  script.result.pulse = 75;  // a beat every four packets of 0.2 s
  return script;
}

std::uint16_t ka10lRawPressure(int mmHg) {
  if (mmHg <= 0) return 0;
  // The phone reads (raw * 300 + 150) / 4096, rounded down: the smallest raw value that gives mmHg.
  const int raw = (mmHg * 4096 - 150 + 299) / 300;
  return static_cast<std::uint16_t>(std::clamp(raw, 0, 0xFFFF));
}

std::vector<std::uint8_t> ka10lWaveSamples(const KA10LMeasurementScript& script, int packet) {
  const int half = std::max(script.samplesPerPacket / 2, 1);
  std::vector<std::uint8_t> samples;
  for (int own : {packet, packet - 1}) {
    const double progress = (own + 0.5) / std::max(script.wavePackets, 1);
    for (int i = 0; i < half; ++i) samples.push_back(waveSample(script, own * half + i, progress));
  }
  return samples;
}

}  // namespace monitorsim
