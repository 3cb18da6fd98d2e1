#pragma once
// The progress overlay on the application window while a family screen waits for the cloud. The wait is
// bounded: when no answer ends it within the cloud client's own limits (its token wait and two requests'
// time-outs), the overlay goes and the screen's `timedOut` runs. It also ends with its owner, so a screen
// that goes while its request is in flight leaves no overlay behind. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace ui {
class ProgressOverlay;
}

class CloudWait {
 public:
  CloudWait() = default;
  CloudWait(const CloudWait&) = delete;
  CloudWait& operator=(const CloudWait&) = delete;
  ~CloudWait();

  // Shows the overlay (with `text`, or the spinner alone for ""); a wait already on is ended first.
  void begin(const std::string& text, std::function<void()> timedOut);
  // Hides the overlay; false when no wait was on.
  bool end();
  bool isWaiting() const { return overlay_ != nullptr; }

  static double limitSeconds();

 private:
  std::shared_ptr<ui::ProgressOverlay> overlay_;
  platform::TimerRef timer_;
};
