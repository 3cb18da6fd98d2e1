#pragma once
// The measure module of the home screen: on its first display it asks for the health-store and location
// permissions, starts the device hub and searches for the KA10L (a guest searches only with the connect
// button); once a monitor is connected it shows the start button and measures for the account holder or the
// person picked, with the cuff-pressure gauge, the pulse-wave line, a beating heart and a sliding hint; the
// result is classified, saved and queued, and the result screen opens. It also shows the festival welcome
// card through ModalixCard. Split by concern: BPMeasureViewControllerSearch.cpp (permissions, search,
// connect and stop paths), BPMeasureViewControllerRun.cpp (the measurement),
// BPMeasureViewControllerWelcome.cpp (the welcome card).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/location/LocationManager.h"
#include "platform/ui/controllers/ViewController.h"

class BPMeasureResult;
class BPReasultViewController;
class KA10L;
class MeasureMemberViewController;
class NXBlood_WaveLine;

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
class View;
}  // namespace ui

class BPMeasureViewController : public ui::ViewController, public location::LocationManagerDelegate {
 public:
  static constexpr int kSearchSeconds = 10;
  static constexpr double kSearchTickSeconds = 1.0;
  static constexpr double kAutomaticSearchDelay = 0.1;
  static constexpr double kHintTickSeconds = 0.0005;
  static constexpr double kResultScreenDelay = 0.1;

  // `pageFrom`: "NormalUserLogin" for a signed-in account; anything else is guest mode.
  explicit BPMeasureViewController(std::string pageFrom = {});
  ~BPMeasureViewController() override;

  // The process-wide instance that the logout path fetches and drops; no screen shows it.
  static std::shared_ptr<BPMeasureViewController> sharedBPMeasureCtlr();
  static void clear();

  const std::string& pageFrom() const { return pageFrom_; }
  bool isGuestMode() const;
  bool isConnectted() const { return isConnectted_; }
  bool isMeasuring() const { return isMeasuring_; }
  const std::string& currentDeviceName() const { return currentDeviceName_; }
  const std::string& currentDeviceSerialNumber() const { return currentDeviceSerialNumber_; }
  const std::optional<std::int64_t>& memberUserID() const { return memberUserID_; }
  std::shared_ptr<ui::View> titleView() const { return titleView_; }
  const std::shared_ptr<NXBlood_WaveLine>& activeWaveLine() const { return activeWaveLine_; }
  const std::shared_ptr<MeasureMemberViewController>& measureMemberView() const { return measureMemberView_; }
  const std::vector<double>& heartArray() const { return heartArray_; }
  // The driver's error code that ended the last run; 0 while a run goes on or ended with a result.
  std::int32_t lastErrorCode() const { return lastErrorCode_; }
  // Ticks of the hint's slide so far; 0 when it is not sliding.
  int hintTick() const { return mm_; }
  // The search countdown shared by the process: seconds left of the current search.
  static int searchCountdown();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Search and connection (BPMeasureViewControllerSearch.cpp).
  void authorizeLocation();
  void searchKA10L();
  void startSearchKA10L();
  void timeFireMethod();
  void newDeviceConnected(const platform::Value& deviceInfo);
  void newDeviceDisconnected();
  void stopConnectedBP();
  void stopSearchKA10L();
  void back();
  // Ends the typing in the test field and the keys go down: on a tap on the view, and before the
  // who-measures picker or a measurement takes the screen.
  void viewTapped();
  void locationManagerDidChangeAuthorizationStatus(location::LocationManager& manager,
                                                   location::AuthorizationStatus status) override;

  // The measurement (BPMeasureViewControllerRun.cpp).
  void bpStartMeasureButtonPressed();
  void removeBPMeasureSelectPage();
  void startBPMeasure(const platform::Value& choice);
  void startMeasuringBP();
  void ka10LBeginMeasure();
  void onTimer();
  void dataOfPressure(const platform::Value& pressure);
  void dataWithOutHeart(const platform::Value& samples, int beat);
  void touchStopbutton();
  void stopMeasureBP();
  void addDataButtonPressed();
  void startPlaying();

  // The welcome card (BPMeasureViewControllerWelcome.cpp).
  void welecomePageClick();
  void removeWelecomePage();
  void tankadianjiPage();
  void modalCardButtonPressed();

 private:
  void startHealthStoreAuthorization();
  void exportReadingsToHealthStore();
  void startHubAndScheduleSearch();
  void beginSearch();
  void stopCountdown();
  void hideProgressOverlay();
  void showConnectionControls(bool connected);
  void clearConnectFlag();
  void dropAllConnections();
  void switchKA10LMeasureView();

  void showMeasuringViews();
  void resetMeasuringViews();
  void placeGaugeAtRest();
  void stopHintSlide(bool removeHint);
  void restoreHomeScreenBars();
  void measurementFinished(const platform::Value& result);
  void measurementFailed(std::int32_t code);
  std::shared_ptr<BPMeasureResult> loadSaveonlinedata();
  void prepareResultScreenAhead(std::uint64_t run);
  std::string resultScreenMode() const;
  void openResultScreen(const std::shared_ptr<BPMeasureResult>& reading);
  void stopVoicePrompt();

  std::string pageFrom_;
  bool isConnectted_ = false;
  bool isMeasuring_ = false;
  std::string currentDeviceName_;
  std::string currentDeviceSerialNumber_;
  platform::TimerRef countDownTimer_;
  platform::TimerRef searchKA10LTimer_;
  std::shared_ptr<location::LocationManager> locationManager_;

  std::optional<std::int64_t> memberUserID_;
  std::shared_ptr<MeasureMemberViewController> measureMemberView_;
  std::shared_ptr<KA10L> myKa10L_;
  std::vector<double> heartArray_;
  std::vector<double> activeLineArray_;
  std::shared_ptr<NXBlood_WaveLine> activeWaveLine_;
  std::optional<platform::Value> measureResultDic_;
  platform::TimerRef timer_;
  int mm_ = 0;
  std::int32_t lastErrorCode_ = 0;
  // The result screen of the current run, its view loaded while the cuff deflates; dropped when the run
  // ends without a result.
  std::uint64_t run_ = 0;
  std::shared_ptr<BPReasultViewController> resultScreenAhead_;
  std::shared_ptr<audio::AudioPlayer> audioPlayer_;
  bool observesWelcomeCard_ = false;

  // Outlets.
  std::shared_ptr<ui::ImageView> bpDisConnectImage_;
  std::shared_ptr<ui::Button> bpConnectButton_;
  std::shared_ptr<ui::Button> bpStartMeasureButton_;
  std::shared_ptr<ui::Label> noBPDeviceWarning_;
  std::shared_ptr<ui::Label> openBLEWarning_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::View> bpMeasureView_;
  std::shared_ptr<ui::View> waveView_;
  std::shared_ptr<ui::View> measureLabelView_;
  std::shared_ptr<ui::ImageView> pressureImageView_;
  std::shared_ptr<ui::ImageView> pressureLabelImageView_;
  std::shared_ptr<ui::Label> pressureLabel_;
  std::shared_ptr<ui::ImageView> heartImageview_;
  std::shared_ptr<ui::TextField> addDataTextField_;
  std::shared_ptr<ui::View> modalCardView_;
  std::shared_ptr<ui::ImageView> modalImageView_;
  std::shared_ptr<ui::Button> modalCardButton_;
};
