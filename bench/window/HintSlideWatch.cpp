/*
 * Drives one measurement from the window and times the hint's slide. begin stamps the start and
 * schedules a repeating 10 ms main-run-loop timer, and each firing calls look. look first checks
 * the give-up limit. Until a click has been made, it tries to click the start button once the
 * measuring screen is loaded and connected; after the click, it reads the screen's hint tick
 * count. Results gather in slide_, which the caller reads through slide() after finish has
 * invalidated the timer and stopped the main run loop.
 */
#include "bench/window/HintSlideWatch.h"

#include "common/shell/HomeScreen.h"
#include "measure/run/HintSlide.h"
#include "measure/screens/BPMeasureViewController.h"

namespace {

// Often enough to place the slide's end within 1 % of a 1 s tick count, rarely enough to cost nothing.
constexpr double kLookInterval = 0.01;
// Counted from begin, not from the click, so time spent waiting for a connection uses up the same
// 150 s.
constexpr double kGiveUpSeconds = 150;

// Null when there is no home page or its measure module is not a BPMeasureViewController.
// startWhenConnected then simply waits for a later look, while watchTheHint treats it as a
// failure.
std::shared_ptr<BPMeasureViewController> measuringScreen() {
  auto home = HomeScreen::existingHomePage();
  return home ? std::dynamic_pointer_cast<BPMeasureViewController>(
                    home->moduleController(HomePageModuleMeasure))
              : nullptr;
}

// Every stamp comes from the run loop's clock, so began_, startedAt and endedAt can be subtracted
// from one another.
double now() {
  return platform::RunLoop::main().now();
}

}  // namespace

HintSlideWatch::HintSlideWatch(std::function<void()> onStart, std::function<void()> onEnd)
    : onStart_(std::move(onStart)), onEnd_(std::move(onEnd)) {}

// The timer's lambda holds this, so invalidating here keeps a late firing from calling look on a
// destroyed watch.
HintSlideWatch::~HintSlideWatch() {
  if (watch_) watch_->invalidate();
}

void HintSlideWatch::begin() {
  began_ = now();
  // Repeating: it keeps firing until finish or the destructor invalidates it.
  watch_ = platform::RunLoop::main().scheduleTimer(kLookInterval, true, [this](platform::Timer&) { look(); });
}

void HintSlideWatch::look() {
  // Checked first, so a screen that never connects also ends the run, for example at 150.01 s
  // after begin.
  if (now() - began_ > kGiveUpSeconds) return finish("the hint's slide did not end in time");
  // startedAt keeps its -1 default until the click, so a negative value means no click has been
  // made yet.
  if (slide_.startedAt < 0) return startWhenConnected();
  watchTheHint();
}

void HintSlideWatch::startWhenConnected() {
  auto screen = measuringScreen();
  // Each early return leaves startedAt negative, so the next look tries again.
  if (!screen || !screen->isViewLoaded() || !screen->isConnectted()) return;
  auto button = driver_.find("bpStartMeasureButton");
  if (!button || !driver_.isVisible(*button)) return;
  const ui::Point centre = driver_.frameOnScreen(*button).center();
  slide_.startedAt = now();
  if (onStart_) onStart_();
  input_.pointerPressed(centre);
  input_.pointerReleased(centre);
  // Right after the release, a zero tick with no measurement running means the click missed;
  // otherwise later looks watch the hint.
  if (screen->hintTick() == 0 && !screen->isMeasuring()) finish("the click started no measurement");
}

void HintSlideWatch::watchTheHint() {
  auto screen = measuringScreen();
  if (!screen) return finish("the measuring screen is gone");
  // A positive count means the hint is still sliding: record the latest count and its time, then
  // keep looking.
  if (const int tick = screen->hintTick(); tick > 0) {
    slide_.ticks = tick;
    slide_.endedAt = now();
    return;
  }
  // Still measuring, with no positive tick ever seen: the slide has not begun yet, so wait.
  if (slide_.ticks == 0 && screen->isMeasuring()) return;  // not yet ticked
  // The slide stops at 0 either way: it ended while the measurement goes on, or the measurement ended.
  slide_.done = screen->isMeasuring();
  if (slide_.done) {
    slide_.ticks = kHintLastTick;
    slide_.endedAt = now();
  }
  // onEnd_ runs in both endings, before the run loop is stopped.
  if (onEnd_) onEnd_();
  finish();
}

// Invalidating first keeps the timer from calling look again. The default empty failure marks a
// slide that was watched to its end.
void HintSlideWatch::finish(const std::string& failure) {
  if (watch_) watch_->invalidate();
  slide_.failure = failure;
  platform::RunLoop::main().stop();
}
