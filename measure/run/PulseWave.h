#pragma once
// The pulse wave of one measurement: the newest samples the wave line shows, and the bytes kept with the
// reading (the run's samples without the quiet ends below 20, each the low 8 bits of its whole value).

#include <cstddef>
#include <vector>

#include "platform/foundation/Value.h"

inline constexpr std::size_t kWaveLinePoints = 70;

// Appends the packet's samples, dropping the oldest so that at most kWaveLinePoints stay.
void appendToWaveLine(std::vector<double>& shown, const platform::Value& samples);

// Removes the samples below 20 before the first and after the last sample of 20 or more (all of them when
// there is none).
void trimQuietEnds(std::vector<double>& samples);
// The bytes of the trimmed samples.
platform::Data waveBytes(std::vector<double> samples);
