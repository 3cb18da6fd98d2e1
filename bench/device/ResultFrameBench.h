#pragma once
// The measurement road with a history held: 0, 1,000 and 10,000 readings in the store and in the health
// store.

namespace nxbench {

// From the result frame entering the hub to the reading classified, saved, exported and queued, and on to
// the result screen laid out, all on the main thread: prints the median main-thread CPU times, the median
// wall times (with the flushes to disk) and when the health store's own queue finished the export, at each
// history.
void printResultFrameToSavedReading();

// Fills a data directory with 10,000 readings and runs the application's headless road in it (the nuvexa
// program of the same build); prints the program's peak memory, also with 1,000 and 10,000 uploads pending,
// each beside the peak of the upload loop alone draining the same queue (DrainAlone.h).
void printHeadlessRoadPeakMemory();

}  // namespace nxbench
