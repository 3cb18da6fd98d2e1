#pragma once
// What every fuzz target stands on: the foundation, started once per process over a data folder of that
// process's own (parallel workers sharing one would see each other's files and report false crashes), and a
// fresh process state on a virtual clock for each input.

namespace fuzzsupport {

// Starts the environment over a new temporary data folder named after the target; the folder is removed
// when the process exits.
void startFuzzEnvironment(const char* target);
// Forgets every process-wide value and observer and restarts the virtual clock.
void freshStateForInput();

}  // namespace fuzzsupport
