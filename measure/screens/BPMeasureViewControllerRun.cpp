// The measurement on the measuring screen: who measures, the measuring views, the driver's blocks, the
// result saved and the result screen opened, the error and stop paths, the typed-in reading and the voice
// prompt.

#include "common/notifications/MeasureNotifications.h"
#include "common/shell/HomeScreen.h"
#include "common/statistics/StatisticsData.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "measure/result/ReadingInterpretation.h"
#include "measure/result/ResultScreenPreparation.h"
#include "measure/run/HintSlide.h"
#include "measure/run/MeasurementSaving.h"
#include "measure/run/PressureGauge.h"
#include "measure/run/PulseWave.h"
#include "measure/run/TypedReading.h"
#include "measure/screens/BPMeasureViewController.h"
#include "measure/screens/BPReasultViewController.h"
#include "measure/screens/MeasureMemberViewController.h"
#include "measure/screens/ScreenEvents.h"
#include "measure/views/NXBlood_WaveLine.h"
#include "platform/audio/SoundResources.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

namespace {

constexpr ui::Rect kPickerFrame{0, 0, 320, 568};
constexpr ui::Rect kShortScreenFrame{0, 0, 320, 480};
constexpr ui::Rect kWaveLineFrame{0, 0, 205, 270};
// The hint starts one hint height above the window's top edge and slides down from there tick by
// tick.
constexpr ui::Rect kHintStartFrame{57, -kHintHeight, 203, kHintHeight};
// Matches the 70 samples appendToWaveLine keeps, so a full window fills the line edge to edge.
constexpr int kWaveLinePointCount = 70;
constexpr float kWaveLineMaximum = 125.0f;
constexpr float kWaveLineWidth = 3.0f;
// The heart grows to 1.5 times its size on the beat-1 wave block and returns to 1 on the beat-0
// block.
constexpr double kHeartBeatScale = 1.5;
constexpr int kPersonTopicForm = 8;
constexpr char kCurrentMemberKey[] = "CurrentMemberUserID";
constexpr char kVoicePrompt[] = "celiangguochengzhong";

// The picker and the hint go on the whole window; the key window is used when the screen's view is
// not in one.
std::shared_ptr<ui::Window> applicationWindow(const std::shared_ptr<ui::View>& view) {
  if (auto window = view->window()) return window;
  return ui::Application::shared().keyWindow();
}

}  // namespace

// --- Who measures -----------------------------------------------------------------------------------------

void BPMeasureViewController::bpStartMeasureButtonPressed() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  // Without a signed-in holder, or with no members to choose from, the run starts at once with no
  // picker.
  if (!holder || holder->memberUser().empty()) {
    startMeasuringBP();
    return;
  }
  // The keys would cover the picker and type into the field hidden under it.
  viewTapped();
  // The picker answers through kRemoveBPMeasureSelectPageNotification and
  // kStartBPMeasureNotification, observed in viewDidLoad, which reach removeBPMeasureSelectPage
  // and startBPMeasure.
  measureMemberView_ = std::make_shared<MeasureMemberViewController>();
  auto picker = measureMemberView_->view();
  picker->setFrame(kPickerFrame);
  if (auto window = applicationWindow(view())) window->addSubview(picker);
}

void BPMeasureViewController::removeBPMeasureSelectPage() {
  if (measureMemberView_) measureMemberView_->view()->removeFromSuperview();
}

void BPMeasureViewController::startBPMeasure(const platform::Value& choice) {
  removeBPMeasureSelectPage();
  const platform::Value& number = choice["CloudSerialNumber"];
  // A number or a string picks a member by its integer value; any other value leaves memberUserID_
  // empty, which measures for the account holder.
  memberUserID_ =
      number.isNumber() || number.isString() ? std::optional(number.integerValue()) : std::nullopt;
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (memberUserID_) {
    // The push topic is dropped before the stored member changes and registered again after it;
    // without a member only the stored key is removed.
    NXCommDataController::logoutPushTopic(kPersonTopicForm);
    defaults.setString(kCurrentMemberKey, std::to_string(*memberUserID_));
    NXCommDataController::registerPushTopic(kPersonTopicForm);
  } else {
    defaults.remove(kCurrentMemberKey);
  }
  defaults.synchronize();
  startMeasuringBP();
}

// --- The run ----------------------------------------------------------------------------------------------

void BPMeasureViewController::startMeasuringBP() {
  // The keys would cover half the measuring views and take the taps meant for them.
  viewTapped();
  StatisticsData::getRecordCalculateEvent("测量", "测量球点击");
  if (auto home = HomeScreen::sharedHomePage()) {
    if (auto tabBar = home->tabBarController()) tabBar->setHidden(true);
    home->setNavigationTitle1();
  }
  // Both flags are set before the driver is started; the finish, failure and stop paths lower
  // them.
  isConnectted_ = true;
  isMeasuring_ = true;
  if (ui::Screen::isShortPhone()) view()->setFrame(kShortScreenFrame);
  // startPlaying toggles, so a prompt still playing is stopped here rather than restarted.
  if (platform::UserDefaults::standard().string("VoiceButton") == "YES" || isGuestMode()) startPlaying();

  auto& drivers = KA10LController::shareKA10LController()->getAllCurrentKA10LInstace();
  // The first listed driver instance measures; with none listed myKa10L_ is left as it was.
  if (!drivers.empty()) myKa10L_ = drivers.front();
  showMeasuringViews();
  ka10LBeginMeasure();
}

void BPMeasureViewController::showMeasuringViews() {
  if (bpMeasureView_) view()->addSubview(bpMeasureView_);
  // A new wave line is made for each run; resetMeasuringViews only takes the old one off screen.
  activeWaveLine_ = std::make_shared<NXBlood_WaveLine>(kWaveLineFrame);
  activeWaveLine_->setFlag(1);
  activeWaveLine_->setWidthfloat(kWaveLineWidth);
  activeWaveLine_->setMinValue(0);
  activeWaveLine_->setMaxValue(kWaveLineMaximum);
  activeWaveLine_->setShowNum(kWaveLinePointCount);
  activeWaveLine_->setCurrentColor({0.884, 84.0 / 255, 40.0 / 255, 1.0});
  if (waveView_) waveView_->addSubview(activeWaveLine_);
  activeLineArray_.clear();
}

void BPMeasureViewController::ka10LBeginMeasure() {
  StatisticsData::getRecordPage("测量过程页");
  heartArray_.clear();
  measureResultDic_.reset();
  // The saved samples, the result and the error code start fresh, so each run is saved and
  // reported on its own.
  lastErrorCode_ = 0;

  if (timer_) timer_->invalidate();
  // The hint timer is replaced, never stacked; it repeats every kHintTickSeconds until onTimer
  // reaches the last tick.
  timer_ = timerWhileAlive(*this, kHintTickSeconds, true, &BPMeasureViewController::onTimer);
  if (measureLabelView_) {
    measureLabelView_->setFrame(kHintStartFrame);
    if (auto window = applicationWindow(view())) window->addSubview(measureLabelView_);
  }
  mm_ = 0;

  resultScreenAhead_ = nullptr;
  // Each run gets a new number; the preparation callback carries it, so a late answer for an
  // earlier run is ignored.
  const std::uint64_t run = ++run_;
  std::weak_ptr<BPMeasureViewController> weak = strongAs<BPMeasureViewController>();
  prepareResultScreen(BPReasultViewController::kInterfaceName, [weak, run] {
    if (auto screen = weak.lock()) screen->prepareResultScreenAhead(run);
  });
  prepareMeasuredResultSaving(memberUserID_);
  // No other monitor is picked up during the run.
  BasicCommunicationObject::basicCommunicationObject()->stopAllBtleDevice();
  // Without a driver the measuring views stay up and the hint slides, but no data ever arrives.
  if (!myKa10L_) return;
  // Builds the callback for one wave block: every sample goes to heartArray_, which keeps the
  // whole run for saving, then to the display, which keeps only the newest.
  auto wave = [weak](int beat) {
    return [weak, beat](const platform::Value& samples) {
      auto screen = weak.lock();
      if (!screen || !samples.isArray()) return;
      for (const platform::Value& sample : samples.array())
        screen->heartArray_.push_back(sample.doubleValue());
      screen->dataWithOutHeart(samples, beat);
    };
  };
  // The driver's blocks are, in order: the cuff pressure, the two wave blocks with beat 1 and 0,
  // the result and the error code; each reaches the screen only while it is alive.
  myKa10L_->commandStartMeasure(
      [weak](const platform::Value& pressure) {
        if (auto screen = weak.lock()) screen->dataOfPressure(pressure);
      },
      wave(1), wave(0),
      [weak](const platform::Value& result) {
        if (auto screen = weak.lock()) screen->measurementFinished(result);
      },
      [weak](std::int32_t code) {
        if (auto screen = weak.lock()) screen->measurementFailed(code);
      });
}

void BPMeasureViewController::onTimer() {
  ++mm_;
  // Example: each tick before kHintLastTick moves the hint to hintFrameAtTick of that tick; at
  // kHintLastTick the slide ends and the hint leaves the window.
  if (mm_ == kHintLastTick) {
    stopHintSlide(true);
    return;
  }
  if (measureLabelView_) measureLabelView_->setFrame(hintFrameAtTick(mm_));
}

void BPMeasureViewController::dataOfPressure(const platform::Value& pressure) {
  if (!pressure.isArray() || pressure.empty()) return;
  // The first element is the cuff pressure in mmHg; an empty or non-array packet changes nothing.
  const int mmHg = pressure[0].intValue();
  const ui::Size bubble = pressureLabelImageView_ ? pressureLabelImageView_->frame().size : ui::Size{30, 30};
  PressureGaugeFrames frames = pressureGaugeFor(mmHg, ui::Screen::isShortPhone(), bubble);
  if (pressureImageView_) pressureImageView_->setFrame(frames.bar);
  if (pressureLabelImageView_) pressureLabelImageView_->setFrame(frames.bubble);
  if (pressureLabel_) {
    pressureLabel_->setFrame(frames.label);
    // Example: a packet starting with 142 places the bar and bubble for 142 and shows "142".
    pressureLabel_->setText(std::to_string(mmHg));
  }
}

void BPMeasureViewController::dataWithOutHeart(const platform::Value& samples, int beat) {
  // The display keeps at most 70 samples: with 65 shown and a block of 10, the 5 oldest go.
  appendToWaveLine(activeLineArray_, samples);
  if (activeWaveLine_) {
    activeWaveLine_->setSourceDataArray(activeLineArray_);
    activeWaveLine_->setNeedsDisplay();
  }
  if (heartImageview_) {
    // The scale is set outright, not stacked: beat 1 sets 1.5 and beat 0 sets 1 again.
    const double scale = beat == 1 ? kHeartBeatScale : 1.0;
    heartImageview_->layer().setAffineTransform(ui::AffineTransform::scale(scale, scale));
  }
}

// --- The end of a run -------------------------------------------------------------------------------------

void BPMeasureViewController::measurementFinished(const platform::Value& result) {
  isConnectted_ = false;
  isMeasuring_ = false;
  // A hint still sliding stays above the window's top edge until the next run.
  stopHintSlide(false);
  // Stored before saving, since loadSaveonlinedata reads the result from measureResultDic_.
  measureResultDic_ = result;
  std::shared_ptr<BPMeasureResult> reading = loadSaveonlinedata();
  std::weak_ptr<BPMeasureViewController> weak = strongAs<BPMeasureViewController>();
  // The result screen opens kResultScreenDelay seconds later on the main queue, and only if this
  // screen still exists.
  platform::dispatchMainAfter(kResultScreenDelay, [weak, reading] {
    if (auto screen = weak.lock()) screen->openResultScreen(reading);
  });
}

std::shared_ptr<BPMeasureResult> BPMeasureViewController::loadSaveonlinedata() {
  // A missing result is saved as an empty dictionary; waveBytes trims its own copy, so heartArray_
  // keeps the untrimmed samples.
  return saveMeasuredResult(measureResultDic_.value_or(platform::Value::makeDictionary()),
                            waveBytes(heartArray_), memberUserID_,
                            {currentDeviceName_, currentDeviceSerialNumber_});
}

// The parts of the result screen that do not depend on the reading, made while the run still goes on.
void BPMeasureViewController::prepareResultScreenAhead(std::uint64_t run) {
  // Example: if run 3 has begun when the callback for run 2 arrives, 2 differs from 3 and nothing
  // is built; a finished run or a screen already built also stop it.
  if (run != run_ || !isMeasuring_ || resultScreenAhead_) return;
  resultScreenAhead_ = std::make_shared<BPReasultViewController>(nullptr, nullptr, resultScreenMode());
  resultScreenAhead_->loadViewAhead();
  prepareInterpretationRequest();
}

std::string BPMeasureViewController::resultScreenMode() const {
  return isGuestMode() ? BPReasultViewController::kGuestMode : BPReasultViewController::kMeasureMode;
}

void BPMeasureViewController::openResultScreen(const std::shared_ptr<BPMeasureResult>& reading) {
  // The measuring views and the bars are reset even when no screen gets pushed.
  resetMeasuringViews();
  restoreHomeScreenBars();
  // Taking the prepared screen empties the field, so it is used at most once.
  std::shared_ptr<BPReasultViewController> result = std::exchange(resultScreenAhead_, nullptr);
  auto home = HomeScreen::sharedHomePage();
  if (!reading || !home) return;
  auto navigation = home->viewController()->navigationController();
  if (!navigation) return;
  // A missing prepared screen, or one made for the other mode, is replaced by a fresh one.
  if (!result || result->pageFrom() != resultScreenMode())
    result = std::make_shared<BPReasultViewController>(nullptr, nullptr, resultScreenMode());
  // A guest's reading is shown with no member user.
  result->setReading(reading, isGuestMode() ? nullptr : NXCommDataController::getMemberUser());
  navigation->pushViewController(result, true);
}

void BPMeasureViewController::measurementFailed(std::int32_t code) {
  // A code of 0 is ignored, so lastErrorCode_ stays 0 for a run that ends with a result.
  if (code == 0) return;
  lastErrorCode_ = code;
  isConnectted_ = false;
  isMeasuring_ = false;
  resultScreenAhead_ = nullptr;
  stopHintSlide(true);
  resetMeasuringViews();
  restoreHomeScreenBars();
}

void BPMeasureViewController::touchStopbutton() {
  StatisticsData::getRecordCalculateEvent("测量", "中断测量点击");
  stopVoicePrompt();
  resultScreenAhead_ = nullptr;
  if (myKa10L_) {
    std::weak_ptr<BPMeasureViewController> weak = strongAs<BPMeasureViewController>();
    // The driver's first block is ignored; its second lowers both flags while the screen lives.
    myKa10L_->stopBPMeassureErrorBlock([] {},
                                       [weak](std::int32_t) {
                                         auto screen = weak.lock();
                                         if (!screen) return;
                                         screen->isConnectted_ = false;
                                         screen->isMeasuring_ = false;
                                       });
  }
  // The views and bars reset at once, without waiting for the driver's answer.
  stopHintSlide(true);
  resetMeasuringViews();
  restoreHomeScreenBars();
}

void BPMeasureViewController::stopMeasureBP() {
  stopVoicePrompt();
  stopCountdown();
  hideProgressOverlay();
  resultScreenAhead_ = nullptr;
  // Voice, countdown, overlay and the prepared screen stop even when no run goes on; the rest only
  // when one does.
  if (!isMeasuring_) return;
  isConnectted_ = false;
  isMeasuring_ = false;
  stopHintSlide(true);
  clearConnectFlag();
  resetMeasuringViews();
  BasicCommunicationObject::basicCommunicationObject()->stopAllBtleDevice();
  restoreHomeScreenBars();
}

void BPMeasureViewController::stopHintSlide(bool removeHint) {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  // Zeroed so hintTick reads 0 whenever no slide runs.
  mm_ = 0;
  if (!measureLabelView_) return;
  measureLabelView_->setFrame(kHintHiddenFrame);
  // With removeHint false the hint stays in the window, parked at the hidden frame.
  if (removeHint) measureLabelView_->removeFromSuperview();
}

void BPMeasureViewController::placeGaugeAtRest() {
  PressureGaugeFrames rest = pressureGaugeAtRest(ui::Screen::isShortPhone());
  if (pressureImageView_) pressureImageView_->setFrame(rest.bar);
  if (pressureLabelImageView_) pressureLabelImageView_->setFrame(rest.bubble);
  if (pressureLabel_) {
    pressureLabel_->setFrame(rest.label);
    pressureLabel_->setText("0");
  }
}

void BPMeasureViewController::resetMeasuringViews() {
  placeGaugeAtRest();
  // The wave line object stays in activeWaveLine_ until showMeasuringViews replaces it.
  if (activeWaveLine_) activeWaveLine_->removeFromSuperview();
  if (bpMeasureView_) bpMeasureView_->removeFromSuperview();
}

void BPMeasureViewController::restoreHomeScreenBars() {
  auto home = HomeScreen::sharedHomePage();
  if (!home) return;
  // Guests keep the tab bar hidden, as viewDidLoad left it; signed-in accounts get it back.
  if (auto tabBar = home->tabBarController()) tabBar->setHidden(isGuestMode());
  home->setNavigationTitle2();
}

// --- The typed-in reading and the voice prompt ------------------------------------------------------------

void BPMeasureViewController::addDataButtonPressed() {
  if (!addDataTextField_) return;
  std::optional<TypedReading> typed = parseTypedReading(addDataTextField_->text());
  // A stored reading leaves the field empty for the next one; an entry not taken stays to be corrected.
  if (typed && saveTypedReading(*typed, {currentDeviceName_, currentDeviceSerialNumber_}))
    addDataTextField_->setText("");
}

void BPMeasureViewController::startPlaying() {
  // A call while a prompt plays stops it instead of starting another.
  if (audioPlayer_) {
    stopVoicePrompt();
    return;
  }
  std::optional<std::filesystem::path> clip = audio::pathForSoundResource(kVoicePrompt, "mp3");
  // Without the sound resource, or without a player for it, no prompt plays and nothing changes.
  if (!clip) return;
  audioPlayer_ = audio::AudioPlayer::withContentsOfFile(*clip);
  if (!audioPlayer_) return;
  std::weak_ptr<BPMeasureViewController> weak = strongAs<BPMeasureViewController>();
  // When playing ends the player is released, so the next call starts a new prompt rather than
  // stopping one.
  audioPlayer_->setFinishHandler([weak](audio::AudioPlayer&, bool) {
    if (auto screen = weak.lock()) screen->stopVoicePrompt();
  });
  audioPlayer_->play();
}

void BPMeasureViewController::stopVoicePrompt() {
  // Does nothing when no prompt plays.
  if (!audioPlayer_) return;
  audioPlayer_->stop();
  audioPlayer_ = nullptr;
}
