/*
 * Gives each update-check test a loopback cloud that serves both the store lookup and the update
 * query. The installed version is 2.9 against a store record of 2.10, with a key window and a
 * launched application. launch() hands the shared check the recording delegate and runs until
 * idle, and returnToForeground() drives the background and foreground cycle that starts later
 * lookups. Counts of recorded requests and the kept defaults show what the check asked and stored,
 * and TearDown drains pending work before stopping the cloud.
 */
#pragma once
// The update check against the loopback cloud's store lookup and update query: the installed application at
// 2.9, the store's record of it at 2.10 with an update offered, a key window for the prompts, and the hooks
// the check calls recorded.

#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "app/update/Vernio.h"
#include "app/update/VernioDelegate.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"

namespace settingstest {

// The store record's identifier, which the check is expected to keep after its first lookup.
inline constexpr std::int64_t kTrackId = 1012345678;
inline constexpr char kBundle[] = "com.nuvexa.domivara";
inline constexpr int kShippingServerType = 8;

class RecordingVernioDelegate : public VernioDelegate {
 public:
  // Each hook is recorded as text so tests can compare the order. A failure gives its domain and
  // code, or "-" when no error comes with it.
  void VernioVersionCheckFailed(const platform::Error* error) override {
    hooks.push_back("failed " +
                    (error ? error->domain + " " + std::to_string(error->code) : std::string("-")));
  }
  void VernioDidNotDetectNewVersion() override { hooks.push_back("not detected"); }
  void VernioDetectedNewVersion(const std::string& version, const std::string& details) override {
    hooks.push_back("detected " + version + " " + details);
  }
  std::vector<std::string> hooks;
};

class UpdateCheckFixture : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    // ASSERT_TRUE in SetUp ends the setup early, so nothing below runs without a cloud.
    ASSERT_TRUE(sim);
    nxtest::useLoopbackCloud(sim->url());
    // Points the store lookup at the loopback cloud as well, so both kinds of request are recorded
    // there.
    platform::Configuration::shared().set(kAppStoreLookupHostSetting, sim->url());
    CloudMode::setCloudModel(kShippingServerType, nullptr);
    sim->appStore().setUpdateKind(1);
    installVersion("2.9");
    storeOffers("2.10");
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    ui::Application::shared().launch(std::make_shared<ui::ApplicationDelegate>());
  }
  void TearDown() override {
    // Pending work runs first, so no request is left heading for a cloud that has stopped.
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  static void installVersion(const std::string& version) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.appVersion = version;
    // Only the application version changes; every other device fact is kept.
    platform::DeviceFacts::set(facts);
  }
  void storeOffers(const std::string& version, const std::string& minimumOs = "7.0",
                   const std::string& bundle = kBundle, std::int64_t trackId = kTrackId) {
    sim->appStore().putRecord({trackId, bundle, version, minimumOs, "更快的测量"});
  }
  // The program's start: the check made, launched and its lookup ended.
  std::shared_ptr<Vernio> launch() {
    // The shared instance is one object, so a test reading sharedInstance() later sees this same
    // check.
    std::shared_ptr<Vernio> check = Vernio::sharedInstance();
    // The delegate is set before the loop runs, so the lookup's outcome reaches the recorder.
    check->setDelegate(hooks);
    runUntilIdle();
    return check;
  }
  void returnToForeground() {
    // Both steps are needed: a foreground notification alone starts no lookup, as the test on that
    // shows.
    ui::Application::shared().moveToBackground();
    ui::Application::shared().returnToForeground();
    runUntilIdle();
  }
  std::size_t lookups() const { return sim->requestsFor("lookup").size(); }
  std::size_t updateQueries() const { return sim->requestsFor("ForceUpdate").size(); }
  std::string defaultsText(const char* key) const {
    // Compares stored values as text, so identifiers, versions and dates can all be checked
    // against strings.
    return platform::UserDefaults::standard().object(key).description();
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<RecordingVernioDelegate> hooks = std::make_shared<RecordingVernioDelegate>();
  ui::testing::UiDriver driver;
};

}  // namespace settingstest
