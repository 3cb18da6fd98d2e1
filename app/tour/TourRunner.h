#pragma once
// The tour: the application started for real on a virtual clock against the loopback cloud, with the
// demo's account signed in and the simulated KA10L in range, then every registered tour stop in order, each
// writing pictures of the screens it passes into a folder.

#include <filesystem>

#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

// 0 when every stop ran; the pictures are in `directory`. The simulated KA10L measures by `measurement`
// (quick by default, for tests).
int runTour(const std::filesystem::path& directory,
            const monitorsim::KA10LMeasurementScript& measurement = {});
