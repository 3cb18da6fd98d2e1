#pragma once
// What the simulated KA10L does after the phone's start command: zeroing, inflation reported as cuff
// pressure frames, deflation reported as pulse-wave packets with and without a heartbeat, and an ending.
//
// The monitor's side of the stream, as this simulator plays it (the phone side fixes only the frames'
// contents):
// - the start command is answered with "zeroing" (0x30), then "zeroing complete" (0x32) follows;
// - inflation: one 0x3E frame per pressure step; deflation: 0x3C / 0x3D packets of up to 10 samples with the
//   falling cuff pressure, numbered 1, 2 ... 255, 0, 1 ...;
// - zeroing, pressure, result, error and stop frames want the phone's answer (state 0, one segment); wave
//   packets do not (state 0xF0);
// - frames without arguments of their own carry one 0x00 byte, so that every frame has at least 7 bytes.

#include <cstdint>
#include <vector>

namespace monitorsim {

struct KA10LReading {
  int systolic = 120;
  int diastolic = 80;
  int pulse = 72;
  bool irregular = false;
};

enum class KA10LEnding {
  Result,         // the reading (in or out of the measuring range)
  MonitorError,   // frame 0x38 with the monitor's error number
  StopByMonitor,  // frame 0x3B
  Silence,        // nothing more; the link stays up
  Disconnect,     // the monitor drops the link
  PowerOff,       // the monitor switches off: the link drops and it stops advertising
};

struct KA10LMeasurementScript {
  double zeroingTime = 0.3;
  double frameInterval = 0.04;
  std::vector<int> inflation = {10, 30, 50, 70, 90, 110, 130, 150, 170, 185};
  int wavePackets = 30;
  int samplesPerPacket = 10;
  // Every n-th packet carries a heartbeat (0x3D).
  int heartbeatEvery = 4;
  // Deflation runs from the last inflation pressure down to this one.
  int deflatedPressure = 60;
  // Wave packets sent before the ending; -1 for all of them.
  int packetsBeforeEnding = -1;
  KA10LEnding ending = KA10LEnding::Result;
  KA10LReading result;
  int monitorErrorNumber = 1;
};

// The raw 16-bit cuff pressure the monitor sends for a pressure in mmHg.
std::uint16_t ka10lRawPressure(int mmHg);
// The samples of one wave packet: a pulse shape, peaking in heartbeat packets; never 0.
std::vector<std::uint8_t> ka10lWaveSamples(int packet, int count, bool heartbeat);

}  // namespace monitorsim
