// The history pages with a history of 0, 1,000 and 10,000 readings held by the signed-in account, each
// beside a baseline in the same run (both sides of one history one after the other, medians of several runs),
// and each against its goal at 10,000 readings:
// - the History module's first layout (the page made, loaded, refreshed, laid out and the screen drawn;
//   goal 50 ms), beside the store fetch alone (the account holder's readings read and sorted newest first);
// - the blood-pressure list's first layout (made, grouped by day, table loaded, laid out, screen drawn;
//   goal 50 ms), beside the same store fetch;
// - one scroll step of the list (one row further, laid out and the screen drawn; goal 8 ms of CPU, half a
//   60 Hz frame), beside drawing the same screen without moving;
// - drawing the list without a change (goal 2 ms), beside drawing a screen that shows nothing but white:
//   what every frame costs before any view draws.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BPHistory/history/BPHistoryViewController.h"
#include "BPHistory/lists/BPTrendViewController.h"
#include "app/startup/ShellServicesStartup.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/ComparingReporter.h"
#include "bench/support/SideBySide.h"
#include "bench/support/TempDirectory.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/render/Renderer.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/User.h"

namespace {

constexpr double kFirstMeasurement = 1400000000;  // 2014-05-13
constexpr double kSpacing = 21600;                // four readings a day
constexpr double kPageGoalMilliseconds = 50;
constexpr double kScrollStepGoalCpuMilliseconds = 8;
constexpr double kRedrawGoalMilliseconds = 2;
constexpr int kRepetitions = 5;
const std::vector<std::int64_t> kHistories = {0, 1000, 10000};

// The data folder of the history being measured, made once per history size.
class HeldHistory {
 public:
  void hold(std::int64_t count) {
    if (count == held_ && directory_) return;
    StoreStack::shared().close();
    platform::runProcessResets();
    directory_ = std::make_unique<nxbench::TempDirectory>("nx-history-bench");
    nxbench::startEnvironmentIn(directory_->path());
    platform::RunLoop::main().resetVirtual(platform::Date{kFirstMeasurement});
    installApplicationServices();
    auto context = StoreStack::shared().managedObjectContext();
    auto holder = context->insertNewObject<User>();
    holder->setNuvexaCloud("13800000000");
    holder->setName("李雷");
    holder->setCloudSerialNumber(4711);
    for (std::int64_t i = 0; i < count; ++i) {
      auto reading = context->insertNewObject<BPMeasureResult>();
      reading->setSys(110 + i % 40);
      reading->setDia(70 + i % 25);
      reading->setPulse(60 + i % 30);
      reading->setWHO(1 + i % 6);
      reading->setBpMood(i % 3 == 0 ? 1 : 0);
      reading->setTakeMedicine(i % 5 == 0 ? 1 : -1);
      reading->setBpMeasureDate(platform::Date{kFirstMeasurement + static_cast<double>(i) * kSpacing});
      reading->setBpDataID("bench" + std::to_string(i));
      holder->addBpMeasureResultObject(reading);
    }
    if (!context->save()) std::abort();
    NXUserDatabaseControllerYQ::setCurrentUser("13800000000");
    platform::UserDefaults::standard().setString("BPUnit", "mmHg");
    held_ = count;
  }

 private:
  std::int64_t held_ = -1;
  std::unique_ptr<nxbench::TempDirectory> directory_;
};

HeldHistory history;

// A key window showing `root`, laid out and drawn.
std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& root) {
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  window->setRootViewController(root);
  window->layoutIfNeeded();
  benchmark::DoNotOptimize(ui::renderScreen());
  return window;
}

void BM_StoreFetchAlone(benchmark::State& state) {
  history.hold(state.range(0));
  for (auto _ : state) {
    auto holder = NXUserDatabaseControllerYQ::getCurrentUser();
    auto readings = holder->bpMeasureResult();
    std::sort(readings.begin(), readings.end(),
              [](const auto& a, const auto& b) { return a->bpMeasureDate() > b->bpMeasureDate(); });
    benchmark::DoNotOptimize(readings.data());
  }
}

void BM_HistoryFirstLayout(benchmark::State& state) {
  history.hold(state.range(0));
  for (auto _ : state) {
    auto page = std::make_shared<BPHistoryViewController>();
    auto window = show(page);
    state.PauseTiming();
    window->setHidden(true);
    window.reset();
    state.ResumeTiming();
  }
}

void BM_ListFirstLayout(benchmark::State& state) {
  history.hold(state.range(0));
  for (auto _ : state) {
    auto list = std::make_shared<BPTrendViewController>();
    auto window = show(std::make_shared<ui::NavigationController>(list));
    state.PauseTiming();
    window->setHidden(true);
    window.reset();
    state.ResumeTiming();
  }
}

// The list shown, scrolled to its middle; `step` moves it or not before each drawing.
void scrollList(benchmark::State& state, double step) {
  history.hold(state.range(0));
  auto list = std::make_shared<BPTrendViewController>();
  auto window = show(std::make_shared<ui::NavigationController>(list));
  ui::TableView& table = *list->bpTrendListTable();
  double middle = std::max(0.0, table.contentSize().height / 2);
  table.setContentOffset({0, middle});
  window->layoutIfNeeded();
  double direction = 1;
  for (auto _ : state) {
    if (step > 0) {
      double next = table.contentOffset().y + direction * step;
      if (next > table.contentSize().height - table.bounds().height() || next < -table.contentInset().top) {
        direction = -direction;
        next = table.contentOffset().y + direction * step;
      }
      table.setContentOffset({0, next});
    }
    window->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::renderScreen());
  }
  window->setHidden(true);
}

void BM_BlankScreenRedraw(benchmark::State& state) {
  history.hold(state.range(0));
  auto blank = std::make_shared<ui::ViewController>();
  blank->view()->setBackgroundColor(ui::Color::whiteColor());
  auto window = show(blank);
  for (auto _ : state) {
    window->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::renderScreen());
  }
  window->setHidden(true);
}

void BM_ListScrollStep(benchmark::State& state) {
  scrollList(state, ReadingListViewController::kRowHeight);
}
void BM_ListRedrawInPlace(benchmark::State& state) {
  scrollList(state, 0);
}

// One figure against its goal beside its baseline, at each history size; the goal is judged at the largest.
struct Figure {
  const char* name;
  const char* benchmark;
  const char* baselineName;
  const char* baseline;
  double goal;
  bool goalIsCpu;
};

void printFigure(const nxbench::ComparingReporter& reporter, const Figure& figure) {
  auto at = [&](const std::map<std::string, double>& times, const char* name, std::int64_t held) {
    auto found = times.find(std::string(name) + "/" + std::to_string(held));
    return found == times.end() ? -1.0 : found->second;
  };
  std::printf("%s (goal %.0f ms %s at %lld readings held), beside %s:\n", figure.name, figure.goal,
              figure.goalIsCpu ? "of CPU" : "", static_cast<long long>(kHistories.back()),
              figure.baselineName);
  for (std::int64_t held : kHistories) {
    double wall = at(reporter.times, figure.benchmark, held),
           cpu = at(reporter.cpuTimes, figure.benchmark, held);
    std::printf("  %6lld readings held  %9.2f ms (CPU %8.2f ms)   baseline %9.2f ms (CPU %8.2f ms)",
                static_cast<long long>(held), wall, cpu, at(reporter.times, figure.baseline, held),
                at(reporter.cpuTimes, figure.baseline, held));
    if (held == kHistories.back()) {
      double judged = figure.goalIsCpu ? cpu : wall;
      std::printf("   goal %s", judged >= 0 && judged <= figure.goal ? "met" : "NOT met");
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::registerSideBySide({{"BM_HistoryFirstLayout", BM_HistoryFirstLayout},
                               {"BM_ListFirstLayout", BM_ListFirstLayout},
                               {"BM_StoreFetchAlone", BM_StoreFetchAlone},
                               {"BM_ListScrollStep", BM_ListScrollStep},
                               {"BM_ListRedrawInPlace", BM_ListRedrawInPlace},
                               {"BM_BlankScreenRedraw", BM_BlankScreenRedraw}},
                              kHistories, kRepetitions);
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nHistory pages, medians:\n");
  const Figure figures[] = {
      {"History page open", "BM_HistoryFirstLayout", "the store fetch alone", "BM_StoreFetchAlone",
       kPageGoalMilliseconds, false},
      {"Reading list first layout", "BM_ListFirstLayout", "the store fetch alone", "BM_StoreFetchAlone",
       kPageGoalMilliseconds, false},
      {"Reading list scroll step", "BM_ListScrollStep", "the list drawn without moving",
       "BM_ListRedrawInPlace", kScrollStepGoalCpuMilliseconds, true},
      {"Reading list redrawn without a change", "BM_ListRedrawInPlace", "a blank screen drawn",
       "BM_BlankScreenRedraw", kRedrawGoalMilliseconds, false},
  };
  for (const Figure& figure : figures) printFigure(reporter, figure);
  benchmark::Shutdown();
  return 0;
}
