#pragma once
// A masking progress overlay kept for the whole application: shown over a view with a title, its progress
// rises from 0 to 1 in steps of 0.01 every 30 ms (about 3 s), and it hides itself at the end. No screen uses
// it.

#include <memory>
#include <string>

#include "platform/ui/alerts/ProgressOverlay.h"

class HUD_MASK {
 public:
  static constexpr double kStep = 0.01;
  static constexpr double kStepSeconds = 0.03;

  // Replaces the kept overlay by a new one made for `view` (an overlay without a view for null).
  static std::shared_ptr<ui::ProgressOverlay> shareInstanceWithView(const std::shared_ptr<ui::View>& view);
  static void maskScreenForScaleActionE2P(const std::shared_ptr<ui::View>& view, const std::string& title);
  // Raises the overlay's progress step by step until it reaches 1, then hides it.
  static void myProgressTask(const std::shared_ptr<ui::ProgressOverlay>& overlay);
  static void deleteShareInstance();
};
