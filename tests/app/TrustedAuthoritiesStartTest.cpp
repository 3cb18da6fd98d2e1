// The program started with a bundle of trusted authorities that cannot serve (by --ca-bundle or the setting
// network.caBundle): it refuses to start and names the file, before anything is asked of the cloud, rather
// than failing every request as if the cloud did not answer.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// Exit status and combined output of one child run; status stays -1 when the spawn fails.
struct Started {
  int status = -1;
  std::string output;
};

class TrustedAuthoritiesStartTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    // The cloud's recorded requests are read at the end, to show that every refusal came before
    // any call to it.
    sim_ = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim_);
  }
  void TearDown() override {
    // sim_ is null if SetUp's ASSERT failed, hence the check.
    if (sim_) sim_->stop();
    TestEnvironment::TearDown();
  }

  // The program started headless against the loopback cloud, on a phone of its own; what it said.
  Started start(const std::vector<std::string>& arguments, std::vector<std::string> environment) {
    const std::filesystem::path output = dataDirectory() / "output.txt";
    // Headless, and with a data folder under this test's directory, so the child does not touch
    // any other phone state.
    environment.push_back("NX_HEADLESS=1");
    environment.push_back("NX_DATA_DIR=" + (dataDirectory() / "phone").string());
    // --cloud and the loopback URL come first, ahead of each case's own arguments.
    std::vector<std::string> all{"--cloud", sim_->url()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens and truncates the file, so each case reads only its own output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Stderr becomes a copy of the redirected stdout, so both streams land in the file; it must
    // follow the open.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = nxtest::spawnProgram(NX_PROGRAM, all, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    Started started;
    // A failed spawn leaves -1, which fails the check for 1 without waiting on anything.
    started.status = child > 0 ? nxtest::waitForExit(child) : -1;
    std::ifstream said(output);
    started.output.assign(std::istreambuf_iterator<char>(said), std::istreambuf_iterator<char>());
    return started;
  }

  // The shipped configuration with the setting network.caBundle naming `bundle`.
  std::filesystem::path configurationTrusting(const std::filesystem::path& bundle) {
    std::ifstream shipped(platform::Configuration::defaultFile());
    // The shipped file is reread on each call and only network.caBundle is changed, so the rest of
    // the configuration stays as shipped.
    nlohmann::json configuration = nlohmann::json::parse(shipped);
    configuration["network"]["caBundle"] = bundle.string();
    const std::filesystem::path file = dataDirectory() / "app.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // child reads it.
    std::ofstream(file) << configuration.dump(2);
    return file;
  }

  std::unique_ptr<cloudsim::CloudSim> sim_;
};

TEST_F(TrustedAuthoritiesStartTest, ABundleThatCannotServeStopsTheStartNamingTheFile) {
  const std::filesystem::path folder = dataDirectory() / "a-folder.pem";
  std::filesystem::create_directory(folder);
  const std::filesystem::path notPem = dataDirectory() / "not-pem.pem";
  std::ofstream(notPem) << "the test authority, in words\n";
  const std::filesystem::path withoutRights = dataDirectory() / "without-rights.pem";
  std::filesystem::copy_file(nxtest::kTestCertificates / "ca.pem", withoutRights);
  std::filesystem::permissions(withoutRights, std::filesystem::perms::none);
  // rightsHold is true only when reading really fails despite perms::none.
  const bool rightsHold = ::access(withoutRights.c_str(), R_OK) != 0;

  struct Case {
    const char* what;
    std::filesystem::path bundle;
    bool bySetting;  // else by --ca-bundle
  };
  const Case cases[] = {
      {"a missing file", dataDirectory() / "missing.pem", false},
      {"a folder", folder, false},
      {"a file without read rights", withoutRights, false},
      {"a file without PEM certificates", notPem, false},
      {"a missing file named by the setting", dataDirectory() / "missing.pem", true},
      {"a file without PEM certificates named by the setting", notPem, true},
  };
  for (const Case& bad : cases) {
    // The superuser reads whatever the rights say.
    if (bad.bundle == withoutRights && !rightsHold) continue;
    // Cases named by the setting pass the written configuration through NX_CONFIG; the others pass
    // --ca-bundle.
    Started started = bad.bySetting ? start({}, {"NX_CONFIG=" + configurationTrusting(bad.bundle).string()})
                                    : start({"--ca-bundle", bad.bundle.string()}, {});
    EXPECT_EQ(started.status, 1) << bad.what << ":\n" << started.output;
    // The message must contain "certificate bundle " followed by the exact path given.
    EXPECT_NE(started.output.find("certificate bundle " + bad.bundle.string()), std::string::npos)
        << bad.what << ":\n"
        << started.output;
    // The refusal must not read like a silent cloud.
    EXPECT_EQ(started.output.find("did not answer"), std::string::npos) << bad.what;
  }
  // Checked once after the loop: none of the starts that ran reached the cloud.
  EXPECT_TRUE(sim_->requests().empty());
}

}  // namespace
