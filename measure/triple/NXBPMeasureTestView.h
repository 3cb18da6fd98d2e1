#pragma once
// A measuring panel for the body of the measuring screen: a start card that asks for the monitor, a stop
// button, a panel with "Upload offline data" and "Manual input", a switch between a single measurement and
// a "Triple-Check" series with its interval panel, and the live measuring animation (the cuff pressure as a
// rising column with a value bubble, the pulse wave under a beating heart). It checks whether a series
// measurement may start now and explains a refusal in an alert. No screen places it yet; the owner feeds it
// the pressure and the wave, and gives its buttons their meaning (they carry no action of their own).
//
// Idle: start card (not touchable) and control panel. Measuring: stop button, caption and animation.
// Result: the animation keeps its last values, the start button becomes touchable 1.0 s later. Recovery:
// back to idle with new animation views, the start button touchable 2.0 s later. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "measure/triple/TestViewLayout.h"
#include "platform/foundation/Value.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/views/View.h"

class NXBlood_WaveLine;

namespace ui {
class Button;
class ImageView;
class Label;
class ViewController;
}  // namespace ui

class NXBPMeasureTestView : public ui::View, public ui::AlertViewDelegate {
 public:
  // The samples the wave shows at once.
  static constexpr std::size_t kWaveSamples = 70;
  static constexpr double kResultRestSeconds = 1.0;
  static constexpr double kRecoveryRestSeconds = 2.0;

  // The panel with its layout built and its animation hidden. The device show type is accepted and unused.
  static std::shared_ptr<NXBPMeasureTestView> make(const ui::Rect& frame,
                                                   std::weak_ptr<ui::ViewController> measureController,
                                                   unsigned deviceShowType = 0);
  // Tells "BPChangeTripleMeasurmentMode" 0 for a panel whose layout was built.
  ~NXBPMeasureTestView() override;

  // The layout: start card, stop button and caption, control panel; then the hidden animation.
  void loadAllviewOver();
  void loadmeasureView();
  // The mode bar with its two segments, and the interval panel of a series; no owner builds them yet.
  void loadThirdMeasurmentView();
  void loadThirdMeasurmentTimingView();
  // The segments' actions; each posts "BPChangeTripleMeasurmentMode" with 0 or 1.
  void changeOnceMeasurment();
  void changeTripleMeasurment();

  // Shows why a series measurement may not start now; nothing when it may.
  void isCanThirdMeasure();
  // True before noon of the date's day.
  bool judgeCurrentTimeIsMorningOrEvening(platform::Date date) const;
  void displayAlertViewAndChoooseText(const std::string& text);
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override;

  // The measuring animation.
  void loadMeasureAnimating();
  void startMeasureAnimating();
  // The first element is the cuff pressure in mmHg; an empty array changes nothing.
  void dataOfPressure(const platform::Array& pressures);
  // New wave samples in order; `pluse` 1 when the batch carries a heartbeat.
  void dataWithOutHeart(const platform::Array& samples, unsigned pluse);
  void didReceivedResult();
  void recovrStartButton();
  void recovermeasureView();
  // Empties the column and the wave between two measurements of a series.
  void changeThirdMeasureView();

  bool thirdMeasurmentSwitch() const { return thirdMeasurmentSwitch_; }
  const TestViewLayout& layout() const { return layout_; }
  const std::shared_ptr<ui::Button>& startButton() const { return startButton_; }
  const std::shared_ptr<ui::Button>& stopButton() const { return stopButton_; }
  const std::shared_ptr<ui::Label>& stopLabel() const { return stopLabel_; }
  const std::shared_ptr<ui::Button>& HeightLeftButton() const { return HeightLeftButton_; }
  const std::shared_ptr<ui::Button>& HeightRightButton() const { return HeightRightButton_; }
  const std::shared_ptr<ui::Label>& timesLabel() const { return timesLabel_; }
  const std::shared_ptr<ui::Label>& sencondsLabelNum2() const { return sencondsLabelNum2_; }
  const std::shared_ptr<ui::View>& thirdMeasurmentView() const { return thirdMeasurmentView_; }
  const std::shared_ptr<ui::Button>& upLoadOfflineBtn() const { return upLoadOfflineBtn_; }
  const std::shared_ptr<ui::Button>& manualBtn() const { return manualBtn_; }
  const std::shared_ptr<ui::View>& controlView() const { return controlView_; }
  const std::shared_ptr<ui::ImageView>& redImageView() const { return redImageView_; }
  const std::shared_ptr<ui::AlertView>& thirdMeasureAlert() const { return thirdMeasureAlert_; }
  const std::shared_ptr<NXBlood_WaveLine>& activeWaveLine() const { return activeWaveLine_; }
  const std::vector<double>& activeLineArray() const { return activeLineArray_; }
  const std::shared_ptr<ui::ImageView>& waveImageView() const { return waveImageView_; }
  const std::shared_ptr<ui::ImageView>& heartImageview() const { return heartImageview_; }
  const std::shared_ptr<ui::ImageView>& pressureBackgroundImageView() const {
    return pressureBackgroundImageView_;
  }
  const std::shared_ptr<ui::ImageView>& pressureImageView() const { return pressureImageView_; }
  const std::shared_ptr<ui::ImageView>& pressureLabelImageView() const { return pressureLabelImageView_; }
  const std::shared_ptr<ui::Label>& pressureLabel() const { return pressureLabel_; }

 private:
  NXBPMeasureTestView(const ui::Rect& frame, std::weak_ptr<ui::ViewController> measureController);

  void buildStartCard();
  void buildStopButton();
  void buildControlPanel();
  std::shared_ptr<ui::Button> controlButton(double y, const std::string& title, const std::string& icon);
  void styleSegments(bool triple);
  void postMode(bool triple);
  std::vector<std::shared_ptr<ui::View>> animationViews() const;
  void setAnimationAlpha(double alpha);
  void clearWaveLine();
  void scheduleStartButton(double delay);

  // The measuring screen that hosts the panel; the panel never uses it, and holds it weakly so that the
  // screen, which holds the panel through its view, can go.
  std::weak_ptr<ui::ViewController> measureController_;
  TestViewLayout layout_;
  bool isTipTheStartBall_ = false;
  bool thirdMeasurmentSwitch_ = false;
  std::shared_ptr<ui::AlertView> thirdMeasureAlert_;
  std::shared_ptr<ui::View> whiteView_;
  std::shared_ptr<ui::View> startButtonBg_;
  std::shared_ptr<ui::Button> startButton_;
  std::shared_ptr<ui::Label> deviceNameLabel_;
  std::shared_ptr<ui::Button> stopButton_;
  std::shared_ptr<ui::Label> stopLabel_;
  std::shared_ptr<ui::View> controlView_;
  std::shared_ptr<ui::Button> upLoadOfflineBtn_;
  std::shared_ptr<ui::Button> manualBtn_;
  std::shared_ptr<ui::ImageView> redImageView_;
  std::shared_ptr<ui::View> thirdMeasurmentView_;
  std::shared_ptr<ui::View> thirdMeasureIamgeView_;
  std::shared_ptr<ui::Button> HeightLeftButton_;
  std::shared_ptr<ui::Button> HeightRightButton_;
  std::shared_ptr<ui::Label> timesLabel_;
  std::shared_ptr<ui::Label> sencondsLabelNum2_;

  std::shared_ptr<ui::ImageView> waveImageView_;
  std::shared_ptr<ui::ImageView> heartImageview_;
  std::shared_ptr<ui::ImageView> pressureBackgroundImageView_;
  std::shared_ptr<ui::ImageView> pressureImageView_;
  std::shared_ptr<ui::ImageView> pressureLabelImageView_;
  std::shared_ptr<ui::Label> pressureLabel_;
  std::shared_ptr<NXBlood_WaveLine> activeWaveLine_;
  std::vector<double> activeLineArray_;
};
