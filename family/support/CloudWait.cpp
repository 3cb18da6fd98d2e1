/*
 * Shows a progress overlay on the key window and arms a one-shot timer on the main run loop. end()
 * hides the overlay and stops the timer. When the timer fires, it calls end() itself before
 * running the caller's timeout action.
 */
#include "family/support/CloudWait.h"

#include "platform/foundation/Configuration.h"
#include "platform/ui/alerts/ProgressOverlay.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"

namespace {

// The cloud client's defaults when the configuration names none.
constexpr double kTokenWaitSeconds = 120;
constexpr double kRequestSeconds = 60;

}  // namespace

CloudWait::~CloudWait() {
  end();
}

double CloudWait::limitSeconds() {
  platform::Configuration& settings = platform::Configuration::shared();
  // With neither setting configured, this gives 120 + 2 × 60 = 240 seconds.
  return settings.number("cloud.tokenWaitLimitSeconds", kTokenWaitSeconds) +
         2 * settings.number("cloud.requestTimeoutSeconds", kRequestSeconds);
}

void CloudWait::begin(const std::string& text, std::function<void()> timedOut) {
  end();
  std::shared_ptr<ui::Window> window = ui::Application::shared().keyWindow();
  // Without a key window, no overlay is shown and no timer is armed, so timedOut never runs and
  // isWaiting stays false.
  if (!window) return;
  overlay_ = ui::ProgressOverlay::showOn(window, true);
  if (!text.empty()) overlay_->setLabelText(text);
  // The timer ends with the wait (end() stops it), so it may reach this object.
  timer_ = platform::RunLoop::main().scheduleTimer(limitSeconds(), false,
                                                   [this, timedOut = std::move(timedOut)](platform::Timer&) {
                                                     // Copied before end() invalidates the timer, which
                                                     // may release this lambda and the action it holds.
                                                     std::function<void()> run = timedOut;
                                                     end();
                                                     if (run) run();
                                                   });
}

bool CloudWait::end() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  if (!overlay_) return false;
  // Moved out so that isWaiting() already reads false while hide runs.
  std::shared_ptr<ui::ProgressOverlay> overlay = std::move(overlay_);
  overlay_.reset();
  overlay->hide(true);
  return true;
}
