#pragma once
// A cloud that lives as long as the run that started it: the run holds the writing end of a pipe whose
// reading end is the cloud's `descriptor`. Once every writer has gone (the run ended, however it ended) the
// cloud is sent SIGTERM, as a person stopping it would.

namespace cloudsim {

// Watches `descriptor` on a thread of its own; SIGTERM must be blocked in every thread and taken by the
// program's own wait.
void stopWhenLifelineEnds(int descriptor);

}  // namespace cloudsim
