// The measuring hint's slide in the application's window, under a virtual X display of the benchmark's own
// (Xvfb): the measuring screen slides its hint by a repeating 0.5 ms timer, 18,056 ticks, while the cuff
// pressure and the pulse wave come in at the monitor's pace, and the window draws what changes. Each run is
// a fresh process of this program that starts the application's window road (the demo's account signed in
// against the loopback cloud, the simulated KA10L in range measuring at its own pace) on a copy of a phone
// that holds a history of 1,000 readings of the account holder, all of them still waiting in the upload
// queue; a person clicks the start button once the monitor is found and watches the slide to its end.
// Taken per run: the ticks a second the timer delivered over the slide, the seconds the slide took, and the
// share of those seconds the main thread spent on frames (drawing them and handing them to the window).
//
// At window scale 1 and 2, the window front end beside the baseline: the whole screen rendered and copied
// on the main thread whenever anything changed (FullFrameWindow), both on the same run loop. Goals (an idle
// 8-core machine): at least 1,800 ticks a second and the slide done within 10 s of its start, at both
// scales, medians of three runs.
//
// The window needs a display: a virtual X server rather than the offscreen drawing, because what a frame
// costs the main thread includes handing it to the window (the copy into the window's surface and the X
// server's put), and because the run loop serves the window's input as it does for a person.
//
// The program is its own child: "--prepare DIR URL" makes the phone's data folder, "--measure SCALE WAY DIR
// URL" is one measured run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo/DemoAccountServices.h"
#include "app/demo/DemoCloudSignIn.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/startup/Termination.h"
#include "app/window/ApplicationStart.h"
#include "bench/support/SpawnedProgram.h"
#include "bench/support/TempDirectory.h"
#include "bench/window/FullFrameWindow.h"
#include "bench/window/HintSlideWatch.h"
#include "measure/run/HintSlide.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/frontend/WindowFrontEnd.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/support/VirtualDisplay.h"

namespace {

constexpr double kGoalTicksPerSecond = 1800;
constexpr double kGoalSlideSeconds = 10;
constexpr int kRuns = 3;
constexpr int kHistory = 1000;
constexpr double kReadingSpacing = 21600;  // four readings a day
constexpr double kCloudTimeLimitSeconds = 20;
const std::filesystem::path kCertificates = NX_BENCH_CERTIFICATES;
// A loopback port nothing listens on: what the phone queues while it is prepared stays queued.
constexpr char kSilentCloud[] = "https://127.0.0.1:9";

const char* const kWays[] = {"frontend", "baseline"};
const double kScales[] = {1, 2};

void configureCloud(const std::string& url) {
  platform::Configuration& configuration = platform::Configuration::shared();
  configuration.set("cloud.hosts.china", url);
  configuration.set(net::kCABundleSetting, (kCertificates / "ca.pem").string());
}

bool startPhone(const std::filesystem::path& data, const std::string& cloudUrl) {
  platform::EnvironmentOptions environment = platform::defaultEnvironmentOptions();
  environment.dataDirectory = data;
  if (!platform::startEnvironment(environment)) return false;
  configureCloud(cloudUrl);
  installApplicationServices();
  createDeviceCommunication();
  return true;
}

// The demo's account signed in and kept, with its history of readings, every one queued for upload.
int prepare(const std::filesystem::path& data, const std::string& cloudUrl) {
  if (!startPhone(data, cloudUrl)) return 1;
  DemoCloudSignIn::Outcome signIn = DemoCloudSignIn::run(kCloudTimeLimitSeconds);
  if (!signIn.holder) {
    std::fprintf(stderr, "sign-in failed: %s\n", signIn.failure.c_str());
    return 1;
  }
  platform::Configuration::shared().set("cloud.hosts.china", std::string(kSilentCloud));
  const double newest = platform::Date::now().secondsSince1970;
  for (int i = 0; i < kHistory; ++i) {
    auto reading = NXBPMeasureResultLocalSaver::saveBPMeasureResultToLocalWithSYS(
        110 + i % 40, 70 + i % 25, 60 + i % 30, 0, 1 + i % 6,
        platform::Date{newest - (kHistory - i) * kReadingSpacing}, {}, 0, "KA10L", "A1B2C3D4E5F6",
        std::nullopt, "single", "single");
    if (!reading) return 1;
  }
  platform::RunLoop::main().runUntil([] { return false; }, 0.5);
  return terminateApplication() ? 0 : 1;
}

// One run: the application in its window drawn the `way` given, a person measuring once.
int measure(double scale, const std::string& way, const std::filesystem::path& data,
            const std::string& cloudUrl) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!startPhone(data, cloudUrl)) return 1;
  DemoStart start = prepareDemoStartWithoutWaiting(kCloudTimeLimitSeconds,
                                                   monitorsim::KA10LMeasurementScript::atTheMonitorsPace());
  if (!start.failure.empty()) return 1;
  installDemoAccountServices();
  launchApplication();

  std::unique_ptr<ui::WindowFrontEnd> frontEnd;
  std::unique_ptr<FullFrameWindow> baseline;
  if (way == "frontend") {
    frontEnd = std::make_unique<ui::WindowFrontEnd>(ui::WindowFrontEnd::Options{scale, "bench"});
    if (!frontEnd->open()) return 1;
  } else {
    baseline = std::make_unique<FullFrameWindow>(scale);
    if (!baseline->open()) return 1;
  }
  auto drawing = [&] { return frontEnd ? frontEnd->drawingSeconds() : baseline->drawingSeconds(); };
  auto frames = [&] { return frontEnd ? frontEnd->framesDrawn() : baseline->framesDrawn(); };
  double drawingAtStart = 0, drawingAtEnd = 0;
  std::uint64_t framesAtStart = 0, framesAtEnd = 0;
  HintSlideWatch watch(
      [&] {
        drawingAtStart = drawing();
        framesAtStart = frames();
      },
      [&] {
        drawingAtEnd = drawing();
        framesAtEnd = frames();
      });
  watch.begin();
  platform::RunLoop::main().run();
  const HintSlideWatch::Slide& slide = watch.slide();
  frontEnd.reset();
  baseline.reset();
  ui::Application::shared().terminate();
  if (!slide.failure.empty()) {
    std::printf("failure: %s\n", slide.failure.c_str());
    std::fflush(stdout);
    std::_Exit(1);
  }
  const double seconds = slide.endedAt - slide.startedAt;
  std::printf("slide %d %.4f %d %.5f %llu\n", slide.ticks, seconds, slide.done ? 1 : 0,
              (drawingAtEnd - drawingAtStart) / seconds,
              static_cast<unsigned long long>(framesAtEnd - framesAtStart));
  std::fflush(stdout);
  // Background work of the run may still go on; nothing of it matters here.
  std::_Exit(0);
}

struct Run {
  int ticks = 0;
  double seconds = 0;
  bool done = false;
  double drawingShare = 0;
  double frames = 0;
  double ticksPerSecond() const { return ticks / seconds; }
};

struct Shared {
  std::unique_ptr<nxtest::VirtualDisplay> display;
  std::unique_ptr<nxbench::TempDirectory> cloudData;
  std::unique_ptr<nxbench::SpawnedProgram> cloud;
  std::string cloudUrl;
  std::unique_ptr<nxbench::TempDirectory> phone;
  std::map<std::string, std::vector<Run>> runs;
};

Shared* shared = nullptr;

std::optional<std::string> lastLineOf(std::vector<std::string> arguments,
                                      std::vector<std::string> environment) {
  nxbench::SpawnedProgram program(std::move(arguments), std::move(environment));
  std::optional<std::string> last;
  while (auto line = program.readLine()) last = line;
  if (!program.wait().succeeded) return std::nullopt;
  return last ? last : std::string();
}

std::string runName(const std::string& way, double scale) {
  return way + "/scale " + std::to_string(static_cast<int>(scale));
}

void BM_HintSlide(benchmark::State& state, std::string way, double scale) {
  for (auto _ : state) {
    nxbench::TempDirectory data("nxbench-window-phone");
    std::filesystem::copy(shared->phone->path(), data.path(), std::filesystem::copy_options::recursive);
    std::optional<std::string> line =
        lastLineOf({nxbench::SpawnedProgram::self(), "--measure", std::to_string(scale), way,
                    data.path().string(), shared->cloudUrl},
                   {"DISPLAY=" + *shared->display->display()});
    Run run;
    std::istringstream fields(line.value_or(""));
    std::string word;
    int done = 0;
    if (!line || !(fields >> word >> run.ticks >> run.seconds >> done >> run.drawingShare >> run.frames) ||
        word != "slide") {
      state.SkipWithError(("the run failed: " + line.value_or("")).c_str());
      return;
    }
    run.done = done != 0;
    state.SetIterationTime(run.seconds);
    shared->runs[runName(way, scale)].push_back(run);
  }
}

Run median(std::vector<Run> runs) {
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.ticksPerSecond() < b.ticksPerSecond(); });
  return runs[runs.size() / 2];
}

void printFigures() {
  std::printf(
      "\nThe measuring hint's slide in the window (18,056 ticks of a 0.5 ms timer), medians of %d runs:\n",
      kRuns);
  for (double scale : kScales) {
    for (const char* way : kWays) {
      const auto& runs = shared->runs[runName(way, scale)];
      if (runs.empty()) continue;
      Run run = median(runs);
      std::printf(
          "  scale %.0f, %-8s  %7.0f ticks/s  slide %s %6.2f s  main thread drawing %5.1f %%  %5.0f frames/s",
          scale, way, run.ticksPerSecond(), run.done ? "done in" : "cut off by the result after", run.seconds,
          run.drawingShare * 100, run.frames / run.seconds);
      if (std::string(way) == "frontend") {
        bool met =
            run.done && run.ticksPerSecond() >= kGoalTicksPerSecond && run.seconds <= kGoalSlideSeconds;
        std::printf("  goal (%.0f ticks/s, done within %.0f s) %s", kGoalTicksPerSecond, kGoalSlideSeconds,
                    met ? "met" : "NOT met");
      }
      std::printf("\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--prepare") return prepare(argv[2], argv[3]);
  if (argc == 6 && std::string(argv[1]) == "--measure")
    return measure(std::atof(argv[2]), argv[3], argv[4], argv[5]);
  benchmark::Initialize(&argc, argv);
  auto xvfb = nxtest::findProgram("Xvfb");
  if (!xvfb) {
    std::fprintf(stderr, "Xvfb is not installed: the window needs a display\n");
    return 1;
  }
  Shared state;
  shared = &state;
  state.display = std::make_unique<nxtest::VirtualDisplay>(*xvfb);
  if (!state.display->display()) return 1;
  state.cloudData = std::make_unique<nxbench::TempDirectory>("nxbench-window-cloud");
  state.cloud = std::make_unique<nxbench::SpawnedProgram>(std::vector<std::string>{
      NX_CLOUD_SIM_PROGRAM, "--port", "0", "--data", state.cloudData->path().string()});
  const std::string listening = "cloud-sim listening on ";
  std::optional<std::string> line = state.cloud->readLine();
  if (!line || !line->starts_with(listening)) return 1;
  state.cloudUrl = line->substr(listening.size());
  state.phone = std::make_unique<nxbench::TempDirectory>("nxbench-window-phone");
  if (!lastLineOf(
          {nxbench::SpawnedProgram::self(), "--prepare", state.phone->path().string(), state.cloudUrl}, {})) {
    std::fprintf(stderr, "the phone could not be prepared\n");
    return 1;
  }
  // In rounds, both ways of a scale one after the other in each, so that they meet the same load.
  for (int round = 0; round < kRuns; ++round) {
    for (double scale : kScales) {
      for (const char* way : kWays) {
        benchmark::RegisterBenchmark(("BM_HintSlide/" + runName(way, scale)).c_str(), BM_HintSlide, way,
                                     scale)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  printFigures();
  benchmark::Shutdown();
  state.cloud.reset();
  return 0;
}
