#include "tools/cloud-sim/SimLifeline.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace cloudsim {

void stopWhenLifelineEnds(int descriptor) {
  std::thread([descriptor] {
    // Whatever the run writes is not read for its meaning: only its end counts.
    char ignored[256];
    ssize_t read = 0;
    while ((read = ::read(descriptor, ignored, sizeof ignored)) > 0 || (read < 0 && errno == EINTR)) {
    }
    ::kill(::getpid(), SIGTERM);
  }).detach();
}

}  // namespace cloudsim
