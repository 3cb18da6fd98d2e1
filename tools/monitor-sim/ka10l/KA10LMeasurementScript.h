#pragma once
// What the simulated KA10L does after the phone's start command: zeroing, inflation reported as cuff
// pressure frames, deflation reported as pulse-wave packets with and without a heartbeat, and an ending.
//
// The monitor's side of the stream, as this simulator plays it (the phone side fixes only the frames'
// contents):
// - the start command is answered with "zeroing" (0x30), then "zeroing complete" (0x32) follows;
// - inflation: one 0x3E frame per pressure step; deflation: 0x3C / 0x3D packets with the falling cuff
//   pressure, numbered 1, 2 ... 255, 0, 1 ...; a packet carries its own samples, then the previous packet's
//   again (the phone takes the second half only when it missed a packet);
// - zeroing, pressure, result, error and stop frames want the phone's answer (state 0, one segment); wave
//   packets do not (state 0xF0);
// - frames without arguments of their own carry one 0x00 byte, so that every frame has at least 7 bytes.
//
// The default script is quick (under 2 s), for tests; `atTheMonitorsPace` is a measurement as a person
// watches it on the monitor.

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
  // Every n-th packet carries a heartbeat (0x3D); the wave's beats fall in those packets.
  int heartbeatEvery = 4;
  // Deflation runs from the last inflation pressure down to this one.
  int deflatedPressure = 60;
  // Wave packets sent before the ending; -1 for all of them.
  int packetsBeforeEnding = -1;
  KA10LEnding ending = KA10LEnding::Result;
  KA10LReading result;
  int monitorErrorNumber = 1;

  // About 37 s, as the monitor measures: zeroing, inflation to 180 mmHg at 15 mmHg/s, deflation to 60 mmHg
  // at 5 mmHg/s; five frames a second, each wave packet with five new samples (a beat every 0.8 s).
  static KA10LMeasurementScript atTheMonitorsPace();
};

// The raw 16-bit cuff pressure the monitor sends for a pressure in mmHg.
std::uint16_t ka10lRawPressure(int mmHg);
// The samples of deflation packet `packet` (from 0): its own samplesPerPacket / 2, then the previous
// packet's. They trace a pulse wave whose beats rise in the heartbeat packets and whose height grows and
// fades over the deflation, within 20 to 125 as the phone draws it; never 0.
std::vector<std::uint8_t> ka10lWaveSamples(const KA10LMeasurementScript& script, int packet);

}  // namespace monitorsim
