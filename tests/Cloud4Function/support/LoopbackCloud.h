#pragma once
// A simulated cloud (tools/cloud-sim) on loopback HTTPS for end-to-end tests, with the application pointed
// at it: its default host, the test authority as the trusted one, and the client's real HTTPS transport.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "tools/cloud-sim/CloudSim.h"

namespace nxtest {

inline const std::filesystem::path kTestCertificates = NX_TEST_CERTIFICATES;

// Starts a simulator keeping its records in `dataDirectory`, with the certificate `name` (.pem and .key).
inline std::unique_ptr<cloudsim::CloudSim> startLoopbackCloud(const std::filesystem::path& dataDirectory,
                                                              const std::string& name = "loopback") {
  cloudsim::CloudSimOptions options;
  options.dataDirectory = dataDirectory;
  options.certificate = kTestCertificates / (name + ".pem");
  options.key = kTestCertificates / (name + ".key");
  auto sim = std::make_unique<cloudsim::CloudSim>(options);
  if (!sim->start()) return nullptr;
  return sim;
}

// Points the shipping server type's host at `url` and trusts the test authority.
inline void useLoopbackCloud(const std::string& url) {
  platform::Configuration& configuration = platform::Configuration::shared();
  configuration.set("cloud.hosts.china", url);
  configuration.set(net::kCABundleSetting, (kTestCertificates / "ca.pem").string());
}

// A simulator in `dataDirectory` with the application pointed at it; null when it could not start.
inline std::unique_ptr<cloudsim::CloudSim> startAndUseLoopbackCloud(
    const std::filesystem::path& dataDirectory) {
  auto sim = startLoopbackCloud(dataDirectory);
  if (sim) useLoopbackCloud(sim->url());
  return sim;
}

}  // namespace nxtest
