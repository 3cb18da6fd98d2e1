// The cold start of the application to its home screen laid out, headless: each run is a new process that
// starts the environment, the services and the application (window, splash, root choice, home screen with its
// Measure module), moves the clock past the 3 s splash and lays the screen out; the time from starting the
// process to that point, and the process's peak memory then, are taken. At 0, 1,000 and 10,000 readings held
// by the signed-in account. Goals: at most 150 ms and 60 MB.
//
// The program is its own child: "--prepare N DIR" fills a data folder, "--start DIR" is one measured start.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/home/HomePageViewController.h"
#include "app/startup/DeviceStartup.h"
#include "app/startup/ShellServicesStartup.h"
#include "app/window/ApplicationStart.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Window.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"

namespace {

constexpr char kMarker[] = "home laid out ";
constexpr double kGoalMilliseconds = 150;
constexpr double kGoalMegabytes = 60;
constexpr int kRuns = 15;
constexpr double kFirstMeasurement = 1400000000;  // 2014-05-13
// A loopback port nothing listens on: the silent sign-in is refused at once and never waited for.
constexpr char kSilentCloud[] = "https://127.0.0.1:9";

char* self = nullptr;

// The signed-in account holding `count` readings, one every 6 hours.
int prepare(int count, const std::filesystem::path& data) {
  nxbench::startEnvironmentIn(data);
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud("13800000000");
  holder->setPassword(std::string("bench"));
  holder->setCloudSerialNumber(4711);
  for (int i = 0; i < count; ++i) {
    auto reading = context->insertNewObject<BPMeasureResult>();
    reading->setSys(110 + i % 40);
    reading->setDia(70 + i % 25);
    reading->setPulse(60 + i % 30);
    reading->setWHO(6);
    reading->setBpMeasureDate(platform::Date{kFirstMeasurement + i * 21600.0});
    reading->setBpDataID("bench" + std::to_string(i));
    holder->addBpMeasureResultObject(reading);
  }
  if (!context->save()) return 1;
  NXUserDatabaseControllerYQ::setCurrentUser("13800000000");
  platform::UserDefaults::standard().synchronize();
  StoreStack::shared().close();
  return 0;
}

int startOnce(const std::filesystem::path& data) {
  nxbench::startEnvironmentIn(data);
  platform::Configuration::shared().set("cloud.hosts.china", std::string(kSilentCloud));
  platform::RunLoop& loop = platform::RunLoop::main();
  loop.resetVirtual(platform::Date::now());
  installApplicationServices();
  createDeviceCommunication();
  launchApplication();
  loop.advance(3.0);
  auto home = HomePageViewController::sharedHomePage();
  home->view()->window()->layoutIfNeeded();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s%ld\n", kMarker, usage.ru_maxrss);
  std::fflush(stdout);
  _exit(home->curModule() == HomePageModuleMeasure ? 0 : 1);
}

// Runs the program in `mode`; its standard output, or nothing when it failed.
std::optional<std::string> runChild(std::vector<std::string> arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    std::vector<char*> argv{self};
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(self, argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

void BM_ColdStartToHomeScreen(benchmark::State& state) {
  int held = static_cast<int>(state.range(0));
  nxbench::TempDirectory data("nx-home-start");
  if (!runChild({"--prepare", std::to_string(held), data.path().string()})) {
    state.SkipWithError("the data folder could not be prepared");
    return;
  }
  std::vector<double> milliseconds, megabytes;
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    std::optional<std::string> output = runChild({"--start", data.path().string()});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::size_t marker = output ? output->find(kMarker) : std::string::npos;
    if (marker == std::string::npos) {
      state.SkipWithError("the start did not reach the home screen");
      return;
    }
    state.SetIterationTime(seconds);
    milliseconds.push_back(seconds * 1000);
    megabytes.push_back(std::atof(output->c_str() + marker + std::strlen(kMarker)) / 1024);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["peak_MB"] = *std::max_element(megabytes.begin(), megabytes.end());
  std::printf(
      "  %5d readings held: cold start to the home screen %.1f ms (median, goal %.0f ms), "
      "peak memory %.1f MB (goal %.0f MB)\n",
      held, milliseconds[milliseconds.size() / 2], kGoalMilliseconds,
      *std::max_element(megabytes.begin(), megabytes.end()), kGoalMegabytes);
}

BENCHMARK(BM_ColdStartToHomeScreen)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  self = argv[0];
  if (argc == 4 && std::string(argv[1]) == "--prepare") return prepare(std::atoi(argv[2]), argv[3]);
  if (argc == 3 && std::string(argv[1]) == "--start") return startOnce(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
