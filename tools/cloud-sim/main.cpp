// cloud-sim --port P --data DIR [--cert FILE --key FILE] [--demo-config FILE]: runs the simulated cloud
// until it is stopped (SIGINT or SIGTERM), and prints where it listens as its first line; the SMS codes it
// would send go to standard error. With --demo-config (the application's configuration) it holds the demo's
// account from the start, with a whole profile. P is a port, 0 for any free one, or "kept": the port kept
// in DIR, where a free one is kept at the first start, so that the cloud keeps its address with its records.

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimDemoAccount.h"
#include "tools/cloud-sim/SimKeptPort.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

int usage() {
  std::fprintf(
      stderr, "usage: cloud-sim --port PORT|kept --data DIR [--cert FILE --key FILE] [--demo-config FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  cloudsim::CloudSimOptions options;
  options.certificate = NX_CLOUD_SIM_CERTIFICATE;
  options.key = NX_CLOUD_SIM_KEY;
  std::optional<cloudsim::SimDemoAccount> demo;
  bool portKept = false;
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
  const std::optional<int> kept = portKept ? cloudsim::keptPort(options.dataDirectory) : std::nullopt;
  if (kept) options.port = *kept;

  // The server's threads inherit the blocked signals, so only the wait below ever takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  options.log = [](const std::string& line) { std::fprintf(stderr, "cloud-sim: %s\n", line.c_str()); };
  cloudsim::CloudSim sim(options);
  if (!sim.start()) {
    if (sim.startFailure() == cloudsim::CloudSimStartFailure::certificate) {
      std::fprintf(stderr, "cloud-sim: the certificate %s or its key %s cannot be read as PEM\n",
                   options.certificate.c_str(), options.key.c_str());
    } else if (kept) {
      std::fprintf(
          stderr,
          "cloud-sim: cannot listen on 127.0.0.1:%d, the port the cloud of %s keeps (the addresses it "
          "handed out name it): another program listens there, perhaps this cloud started already. "
          "Stop that program, or start a cloud on another data folder.\n",
          options.port, options.dataDirectory.c_str());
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
  // The SMS a registration asks for is printed instead of sent.
  sim.store().setVerifyCodeListener([](const std::string& phone, const std::string& code) {
    std::fprintf(stderr, "cloud-sim: SMS code for %s: %s\n", phone.c_str(), code.c_str());
  });
  std::printf("cloud-sim listening on %s\n", sim.url().c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  sim.stop();
  return 0;
}
