#pragma once
// The busy overlay: a dark rounded box with a spinner (or a progress pie) and a label, centred over the
// view it covers; it takes every touch on that view while it is up. It is found again through the view it
// was shown on.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/views/View.h"

namespace ui {

class ActivityIndicatorView;
class Label;

enum class ProgressOverlayMode { Indeterminate, Determinate, TextOnly };

class ProgressOverlay : public View {
 public:
  static constexpr double kFadeDuration = 0.3;

  // Covers `view`'s bounds; not yet added to it.
  explicit ProgressOverlay(const std::shared_ptr<View>& view);

  // A new overlay added to `view` and shown; it leaves the view when hidden.
  static std::shared_ptr<ProgressOverlay> showOn(const std::shared_ptr<View>& view, bool animated);
  // The topmost overlay on `view`, or nullptr.
  static std::shared_ptr<ProgressOverlay> findOn(const std::shared_ptr<View>& view);
  // Hides the topmost overlay on `view`; false when there is none.
  static bool hideFrom(const std::shared_ptr<View>& view, bool animated);
  static std::size_t hideAllFrom(const std::shared_ptr<View>& view, bool animated);

  ProgressOverlayMode mode() const { return mode_; }
  void setMode(ProgressOverlayMode mode);
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string text);
  const std::string& detailsLabelText() const { return detailsText_; }
  void setDetailsLabelText(std::string text);
  double progress() const { return progress_; }
  void setProgress(double progress);
  bool removesFromSuperviewOnHide() const { return removeOnHide_; }
  void setRemovesFromSuperviewOnHide(bool removes) { removeOnHide_ = removes; }
  // Runs after each hide.
  void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }

  void show(bool animated);
  void hide(bool animated);
  void hide(bool animated, double delay);
  bool isShown() const { return shown_; }

  void layoutSubviews() override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  std::string visibleText() const override { return labelText_; }

 private:
  Rect boxFrame() const;
  ProgressOverlayMode mode_ = ProgressOverlayMode::Indeterminate;
  std::string labelText_;
  std::string detailsText_;
  double progress_ = 0;
  bool removeOnHide_ = false;
  bool shown_ = false;
  std::uint64_t hideGeneration_ = 0;
  std::function<void()> completion_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> details_;
};

}  // namespace ui
