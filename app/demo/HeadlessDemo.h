#pragma once
// The headless demo: the demo's account holder signs in to the cloud and measures once on a simulated
// KA10L; the saved reading, the health store's samples and the queued upload entry are printed, and the
// reading goes up to the cloud.

// The process's exit status.
int runHeadlessMeasurement();
