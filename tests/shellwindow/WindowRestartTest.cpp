// The application started again on the data an earlier start left on the phone, as scripts/run starts it:
// in the window on a phone that keeps the demo's account (the window opens at once), after a first start in
// the window and after the headless road. Each start finds the simulated KA10L and measures on it, and finds
// what the start before left: the account, the bound monitor, the family and the readings. The cloud holds
// the demo's account with one family member. Skipped when Xvfb is not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>

#include <fstream>
#include <map>

#include "platform/foundation/Configuration.h"
#include "platform/ui/graphics/Image.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplay.h"
#include "tools/cloud-sim/SimDemoAccount.h"
#include "tools/cloud-sim/SimStore.h"
#include "tools/monitor-sim/ka10l/KA10LMeasurementScript.h"

namespace {

// The simulated KA10L's serial number.
constexpr char kMonitorSerial[] = "A1B2C3D4E5F6";

// The reading of its quick measurement, as the probe prints it.
std::string quickReading() {
  const monitorsim::KA10LReading reading = monitorsim::KA10LMeasurementScript{}.result;
  return std::to_string(reading.systolic) + "/" + std::to_string(reading.diastolic) + " pulse " +
         std::to_string(reading.pulse);
}

// "key: value" lines of a probe's report.
using Report = std::map<std::string, std::string>;

Report readReport(const std::filesystem::path& file) {
  Report report;
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (auto colon = line.find(": "); colon != std::string::npos)
      report[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return report;
}

class WindowRestartTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    auto xvfb = nxtest::findProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    display_ = std::make_unique<nxtest::VirtualDisplay>(*xvfb);
    ASSERT_TRUE(display_->display()) << "Xvfb did not start";
    sim_ = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim_);
    auto demo = cloudsim::demoAccountOf(platform::Configuration::defaultFile());
    ASSERT_TRUE(demo);
    cloudsim::seedDemoAccount(sim_->store(), *demo);
    sim_->store().addFamilyMember(sim_->store().account(demo->name)->id, "爷爷");
    holderName = demo->nickname;
  }
  void TearDown() override {
    if (sim_) sim_->stop();
    TestEnvironment::TearDown();
  }

  // One start of the program's window road on the phone, with a person who measures once; its report.
  Report startInTheWindow(const std::string& name) {
    const std::filesystem::path output = dataDirectory() / (name + ".txt");
    const int status = run(NX_WINDOW_MEASURING_PROBE,
                           {phone().string(), sim_->url(), (dataDirectory() / (name + ".png")).string()},
                           {"DISPLAY=" + *display_->display()}, output);
    Report report = readReport(output);
    EXPECT_EQ(status, 0) << name << ": " << report["failure"];
    return report;
  }

  // One start of the program without a window, as scripts/run runs it where no display is: it measures
  // once and uploads the reading.
  int startHeadless() {
    return run(NX_PROGRAM,
               {"--cloud", sim_->url(), "--ca-bundle", (nxtest::kTestCertificates / "ca.pem").string()},
               {"NX_HEADLESS=1", "NX_DATA_DIR=" + phone().string()}, dataDirectory() / "headless.txt");
  }

  // The result screen as the person saw it at the start `name`.
  ui::ImagePtr resultPicture(const std::string& name) const {
    return ui::Image::fromFile(dataDirectory() / (name + ".png"));
  }

  // As the who-measures picker shows the account holder.
  std::string holderName;

 private:
  std::filesystem::path phone() const { return dataDirectory() / "phone"; }

  // The program's exit status, its standard output in `output`.
  static int run(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = nxtest::spawnProgram(program, arguments, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return child > 0 ? nxtest::waitForExit(child) : -1;
  }

  std::unique_ptr<nxtest::VirtualDisplay> display_;
  std::unique_ptr<cloudsim::CloudSim> sim_;
};

TEST_F(WindowRestartTest, TheWindowStartedTwiceOnOnePhoneMeasuresBothTimes) {
  Report first = startInTheWindow("first");
  EXPECT_EQ(first["kept account"], "no");
  EXPECT_EQ(first["readings"], "0");
  EXPECT_EQ(first["measured"], quickReading());
  EXPECT_EQ(first["readings now"], "1");

  // The window opens at once on the kept account; the radio, the monitor and the family are as they were.
  Report second = startInTheWindow("second");
  EXPECT_EQ(second["kept account"], "yes");
  EXPECT_EQ(second["bound monitor"], kMonitorSerial);
  EXPECT_EQ(second["family members"], "1");
  EXPECT_EQ(second["picked"], holderName);
  EXPECT_EQ(second["readings"], "1");
  EXPECT_EQ(second["measured"], quickReading());
  EXPECT_NE(second["reading"], first["reading"]);
  EXPECT_EQ(second["readings now"], "2");
  ui::ImagePtr result = resultPicture("second");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->pixelWidth(), 320);
  EXPECT_EQ(result->pixelHeight(), 568);
}

TEST_F(WindowRestartTest, TheWindowMeasuresOnThePhoneTheHeadlessRoadLeft) {
  ASSERT_EQ(startHeadless(), 0);
  Report window = startInTheWindow("window");
  EXPECT_EQ(window["kept account"], "yes");
  EXPECT_EQ(window["bound monitor"], kMonitorSerial);
  EXPECT_EQ(window["family members"], "1");
  EXPECT_EQ(window["picked"], holderName);
  EXPECT_EQ(window["readings"], "1");
  EXPECT_EQ(window["measured"], quickReading());
  EXPECT_EQ(window["readings now"], "2");
}

}  // namespace
