// cloud-sim --port P --data DIR [--cert FILE --key FILE] [--demo-config FILE] [--lifeline FD]: runs the
// simulated cloud until it is stopped (SIGINT or SIGTERM), and prints where it listens as its first line;
// the SMS codes it would send go to standard error. With --demo-config (the application's configuration) it
// holds the demo's account from the start, with a whole profile. P is a port, 0 for any free one, or
// "kept": the port kept in DIR, where a free one is kept at the first start, so that the cloud keeps its
// address with its records; a cloud of DIR still ending is waited for. With --lifeline it also stops when
// the descriptor FD, a pipe whose writing end the run that started it holds, comes to its end.

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimDemoAccount.h"
#include "tools/cloud-sim/SimFolderLock.h"
#include "tools/cloud-sim/SimKeptPort.h"
#include "tools/cloud-sim/SimLifeline.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

// How long a cloud of the same data folder may take to end once its run has ended.
constexpr double kEndingCloudSeconds = 5;

int usage() {
  std::fprintf(stderr,
               "usage: cloud-sim --port PORT|kept --data DIR [--cert FILE --key FILE] [--demo-config FILE] "
               "[--lifeline FD]\n");
  return 2;
}

// The start refused while another program has the kept port: a cloud on any other port would leave the
// addresses it handed out pointing nowhere.
void refusePort(int port, const std::filesystem::path& dataDirectory, const char* why) {
  std::fprintf(stderr,
               "cloud-sim: cannot listen on 127.0.0.1:%d, the port the cloud of %s keeps (the addresses it "
               "handed out name it): %s. Stop it, or start a cloud on another data folder.\n",
               port, dataDirectory.c_str(), why);
}

// With --port kept: the port kept in the data folder (none at its first start) and the folder's lock, held
// while the cloud runs, taken once the folder's cloud of a run that has just ended is gone. False, said why,
// when the cloud cannot start on the folder.
bool claimFolder(const std::filesystem::path& dataDirectory, std::optional<int>& kept,
                 std::unique_ptr<cloudsim::SimFolderLock>& lock) {
  const cloudsim::KeptPort found = cloudsim::keptPort(dataDirectory);
  if (found.state == cloudsim::KeptPort::State::unreadable) {
    std::fprintf(stderr,
                 "cloud-sim: %s holds no port that can be read, yet the addresses the cloud of %s handed out "
                 "name its port. Write that port into the file, or remove the file to take a new port (the "
                 "addresses handed out before then lead nowhere).\n",
                 cloudsim::keptPortFile(dataDirectory).c_str(), dataDirectory.c_str());
    return false;
  }
  if (found.state == cloudsim::KeptPort::State::kept) kept = found.port;
  lock = std::make_unique<cloudsim::SimFolderLock>(dataDirectory);
  if (lock->outcome() == cloudsim::SimFolderLock::Outcome::busy) {
    std::fprintf(stderr, "cloud-sim: the cloud of %s is still running; waiting up to %.0f s for it to end\n",
                 dataDirectory.c_str(), kEndingCloudSeconds);
    lock->waitFor(kEndingCloudSeconds);
  }
  switch (lock->outcome()) {
    case cloudsim::SimFolderLock::Outcome::taken:
      return true;
    case cloudsim::SimFolderLock::Outcome::unavailable:
      std::fprintf(stderr, "cloud-sim: cannot make %s\n", lock->file().c_str());
      return false;
    case cloudsim::SimFolderLock::Outcome::busy:
      if (kept) {
        refusePort(*kept, dataDirectory,
                   "the cloud of that folder runs already (the demo running on it, perhaps)");
      } else {
        std::fprintf(stderr, "cloud-sim: the cloud of %s runs already\n", dataDirectory.c_str());
      }
      return false;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  cloudsim::CloudSimOptions options;
  options.certificate = NX_CLOUD_SIM_CERTIFICATE;
  options.key = NX_CLOUD_SIM_KEY;
  std::optional<cloudsim::SimDemoAccount> demo;
  bool portKept = false;
  int lifeline = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view option = argv[i];
    std::string value = argv[i + 1];
    if (option == "--port") {
      portKept = value == "kept";
      options.port = portKept ? 0 : std::atoi(value.c_str());
    } else if (option == "--data") {
      options.dataDirectory = value;
    } else if (option == "--cert") {
      options.certificate = value;
    } else if (option == "--key") {
      options.key = value;
    } else if (option == "--lifeline") {
      lifeline = std::atoi(value.c_str());
    } else if (option == "--demo-config") {
      demo = cloudsim::demoAccountOf(value);
      if (!demo) {
        std::fprintf(stderr, "cloud-sim: %s names no demo account\n", value.c_str());
        return 2;
      }
    } else {
      return usage();
    }
  }
  if (argc % 2 == 0 || options.dataDirectory.empty()) return usage();

  // The server's threads inherit the blocked signals, so only the wait below ever takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  if (lifeline >= 0) cloudsim::stopWhenLifelineEnds(lifeline);

  std::optional<int> kept;
  // Let go after the cloud below has stopped and closed its records.
  std::unique_ptr<cloudsim::SimFolderLock> folderLock;
  if (portKept) {
    if (!claimFolder(options.dataDirectory, kept, folderLock)) return 1;
    if (kept) options.port = *kept;
  }

  options.log = [](const std::string& line) { std::fprintf(stderr, "cloud-sim: %s\n", line.c_str()); };
  cloudsim::CloudSim sim(options);
  if (!sim.start()) {
    if (sim.startFailure() == cloudsim::CloudSimStartFailure::certificate) {
      std::fprintf(stderr, "cloud-sim: the certificate %s or its key %s cannot be read as PEM\n",
                   options.certificate.c_str(), options.key.c_str());
    } else if (kept) {
      refusePort(*kept, options.dataDirectory, "another program listens there");
    } else {
      std::fprintf(stderr, "cloud-sim: cannot listen on 127.0.0.1:%d\n", options.port);
    }
    return 1;
  }
  if (portKept && !kept && !cloudsim::keepPort(options.dataDirectory, sim.port())) {
    std::fprintf(stderr, "cloud-sim: cannot keep its port in %s\n", options.dataDirectory.c_str());
    return 1;
  }
  if (demo) cloudsim::seedDemoAccount(sim.store(), *demo);
  std::printf("cloud-sim listening on %s\n", sim.url().c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  sim.stop();
  return 0;
}
