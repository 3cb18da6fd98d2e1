// The history pages with a history of 0, 1,000 and 10,000 readings held by the signed-in account, each
// beside a baseline in the same run (both sides of one history one after the other, medians of several runs):
// - the History module's first layout (the page made, loaded, refreshed, laid out and the screen drawn),
//   beside the store fetch alone (the account holder's readings read and sorted newest first);
// - the blood-pressure list's first layout (made, grouped by day, table loaded, laid out, screen drawn),
//   beside the same store fetch;
// - one scroll step of the list (one row further, laid out and the screen drawn; goal within one 60 Hz frame,
//   16 ms), beside drawing the same screen without moving.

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
constexpr double kFrameMilliseconds = 16;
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

void BM_ListScrollStep(benchmark::State& state) {
  scrollList(state, ReadingListViewController::kRowHeight);
}
void BM_ListRedrawInPlace(benchmark::State& state) {
  scrollList(state, 0);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  nxbench::registerSideBySide({{"BM_HistoryFirstLayout", BM_HistoryFirstLayout},
                               {"BM_ListFirstLayout", BM_ListFirstLayout},
                               {"BM_StoreFetchAlone", BM_StoreFetchAlone},
                               {"BM_ListScrollStep", BM_ListScrollStep},
                               {"BM_ListRedrawInPlace", BM_ListRedrawInPlace}},
                              kHistories, kRepetitions);
  nxbench::ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nHistory pages, medians (ms):\n");
  std::printf("%8s  %14s  %14s  %12s  %12s  %12s\n", "readings", "history page", "reading list",
              "store fetch", "scroll step", "redraw only");
  bool withinFrame = true;
  for (std::int64_t held : kHistories) {
    auto at = [&](const char* name) {
      auto found = reporter.times.find(std::string(name) + "/" + std::to_string(held));
      return found == reporter.times.end() ? -1.0 : found->second;
    };
    double step = at("BM_ListScrollStep");
    withinFrame = withinFrame && step >= 0 && step <= kFrameMilliseconds;
    std::printf("%8lld  %14.2f  %14.2f  %12.3f  %12.2f  %12.2f\n", static_cast<long long>(held),
                at("BM_HistoryFirstLayout"), at("BM_ListFirstLayout"), at("BM_StoreFetchAlone"), step,
                at("BM_ListRedrawInPlace"));
  }
  std::printf("A scroll step of the list within one 60 Hz frame (%.0f ms): %s\n", kFrameMilliseconds,
              withinFrame ? "yes" : "no");
  benchmark::Shutdown();
  return 0;
}
