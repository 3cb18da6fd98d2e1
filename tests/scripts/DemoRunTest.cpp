// The demo as scripts/run runs it once built (scripts/run-built), headless: with its build folder named in
// full or relative to where the command is typed, twice on one phone's data folder, whose loopback cloud
// keeps its records and its address from one run to the next, and killed outright, its cloud ending with it.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/foundation/Configuration.h"
#include "platform/net/HttpClient.h"
#include "tests/scripts/support/Scripts.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimContent.h"
#include "tools/cloud-sim/SimDemoAccount.h"
#include "tools/cloud-sim/SimStore.h"

namespace {

constexpr char kCloudLine[] = "Loopback cloud: ";
constexpr char kUploaded[] = "Uploaded to the cloud";

class DemoRunTest : public nxtest::TestEnvironment {
 protected:
  // One headless run of the demo on the phone's data folder `phone`, typed in `workingFolder` with the build
  // folder named `buildFolder`.
  static nxtest::ScriptOutcome runDemo(const std::filesystem::path& phone, const std::string& buildFolder,
                                       const std::filesystem::path& workingFolder) {
    return nxtest::runScript("run-built", workingFolder, demoEnvironment(phone, buildFolder));
  }
  static std::vector<std::string> demoEnvironment(const std::filesystem::path& phone,
                                                  const std::string& buildFolder) {
    return {"NX_HEADLESS=1", "NX_DATA_DIR=" + phone.string(), "NX_BUILD_DIR=" + buildFolder};
  }

  // The address the run's loopback cloud listened on.
  static std::string cloudUrl(const nxtest::ScriptOutcome& run) {
    const std::size_t line = run.output.find(kCloudLine);
    if (line == std::string::npos) return "";
    const std::size_t start = line + std::strlen(kCloudLine);
    return run.output.substr(start, run.output.find('\n', start) - start);
  }

  // The readings the loopback cloud of `phone` holds of the demo's account.
  static std::size_t cloudReadings(const std::filesystem::path& phone) {
    cloudsim::SimStore records(phone / "LoopbackCloud", 7200);
    auto demo = cloudsim::demoAccountOf(platform::Configuration::defaultFile());
    std::optional<cloudsim::SimAccount> holder = demo ? records.account(demo->name) : std::nullopt;
    return holder ? records.readings(std::to_string(holder->id)).size() : 0;
  }
};

TEST_F(DemoRunTest, RunsWithItsBuildFolderNamedInFullOrRelative) {
  struct Case {
    const char* named;
    std::string buildFolder;
    std::filesystem::path typedIn;
  };
  const Case cases[] = {
      {"in full", nxtest::kBuildFolder.string(), dataDirectory()},
      {"relative to where it is typed", ".", nxtest::kBuildFolder},
  };
  int index = 0;
  for (const Case& named : cases) {
    const std::filesystem::path phone = dataDirectory() / ("phone-" + std::to_string(++index));
    nxtest::ScriptOutcome run = runDemo(phone, named.buildFolder, named.typedIn);
    EXPECT_EQ(run.status, 0) << named.named << ":\n" << run.output;
    EXPECT_NE(run.output.find(kUploaded), std::string::npos) << named.named << ":\n" << run.output;
    // A fresh data folder has a fresh cloud: it holds this run's reading alone.
    EXPECT_EQ(cloudReadings(phone), 1u) << named.named;
  }
}

TEST_F(DemoRunTest, TheCloudOfAPhonesDataFolderKeepsItsRecordsAndItsAddress) {
  const std::filesystem::path phone = dataDirectory() / "phone";
  nxtest::ScriptOutcome first = runDemo(phone, nxtest::kBuildFolder.string(), dataDirectory());
  ASSERT_EQ(first.status, 0) << first.output;
  nxtest::ScriptOutcome second = runDemo(phone, nxtest::kBuildFolder.string(), dataDirectory());
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string address = cloudUrl(first);
  ASSERT_FALSE(address.empty()) << first.output;
  EXPECT_EQ(cloudUrl(second), address);
  EXPECT_NE(second.output.find(kUploaded), std::string::npos) << second.output;
  EXPECT_EQ(cloudReadings(phone), 2u);

  // The pages and pictures of the articles the first run was handed are there at their addresses.
  std::vector<nlohmann::json> articles;
  {
    cloudsim::SimStore records(phone / "LoopbackCloud", 7200);
    articles = cloudsim::publishedArticles(records, address);
  }
  ASSERT_FALSE(articles.empty());
  nxtest::DemoCloud cloud(phone);
  ASSERT_EQ(cloud.url(), address) << cloud.output();
  platform::Configuration::shared().set(net::kCABundleSetting,
                                        (nxtest::kBuildFolder / "certificates/ca.pem").string());
  for (const char* link : {"PaperUrl", "ImgUrl"}) {
    const std::string url = articles.front()[link].get<std::string>();
    net::HttpResult fetched = net::HttpClient::shared().perform(net::HttpRequest::get(url));
    ASSERT_TRUE(fetched.ok()) << url << ": " << fetched.error->message;
    EXPECT_EQ(fetched.response->status, 200) << url;
    EXPECT_FALSE(fetched.response->body.empty()) << url;
  }
}

TEST_F(DemoRunTest, ARunKilledOutrightTakesItsCloudWithItAndTheNextRunOnTheFolderMeasuresAndUploads) {
  struct Case {
    const char* killed;
    const char* line;
    // The readings at the cloud after the next run: a reading the killed run had queued goes up with it.
    std::size_t readings;
  };
  const Case cases[] = {
      {"at its start, its cloud listening", kCloudLine, 1},
      {"during the upload, its reading queued", "Queued entry", 2},
  };
  int index = 0;
  for (const Case& killed : cases) {
    SCOPED_TRACE(killed.killed);
    const std::filesystem::path phone = dataDirectory() / ("phone-" + std::to_string(++index));
    {
      nxtest::RunningProgram run(nxtest::script("run-built"), {}, dataDirectory(),
                                 demoEnvironment(phone, nxtest::kBuildFolder.string()));
      ASSERT_TRUE(run.waitForLine(killed.line)) << run.output();
      run.kill();
      // Nothing the run started holds its output any longer: its cloud has ended.
      nxtest::ScriptOutcome outcome = run.finish();
      EXPECT_TRUE(outcome.outputEnded) << outcome.output;
    }
    nxtest::ScriptOutcome next = runDemo(phone, nxtest::kBuildFolder.string(), dataDirectory());
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find(kUploaded), std::string::npos) << next.output;
    EXPECT_EQ(cloudReadings(phone), killed.readings);
  }
}

TEST_F(DemoRunTest, ARunOnAFolderWhoseCloudStillRunsStopsNamingItsPort) {
  const std::filesystem::path phone = dataDirectory() / "phone";
  nxtest::DemoCloud running(phone);
  const std::string address = running.url();
  ASSERT_FALSE(address.empty()) << running.output();
  nxtest::ScriptOutcome refused = runDemo(phone, nxtest::kBuildFolder.string(), dataDirectory());
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find(address.substr(address.find("127.0.0.1:"))), std::string::npos)
      << refused.output;
  EXPECT_NE(refused.output.find("The loopback cloud did not start."), std::string::npos) << refused.output;
}

}  // namespace
