/*
 * Builds and fills the result screen for one stored reading. Two registrations let the screen be
 * made either by the interface loader, with no reading, or by name from screen arguments. The
 * constructor binds outlets and actions by their interface names. viewDidLoad lays out either the
 * guest cards or the normal cards in the scroll view, then fills them through show from
 * resultValuesFor and may start the read-out. The destructor undoes what the screen keeps running:
 * observers, both timers and the audio player.
 */
#include "measure/screens/BPReasultViewController.h"

#include "common/notifications/ReadingNotifications.h"
#include "common/shell/HomeScreen.h"
#include "common/shell/ScreenRegistry.h"
#include "common/statistics/StatisticsData.h"
#include "common/styling/NXCommUIClass.h"
#include "measure/result/ResultCard.h"
#include "measure/screens/ScreenEvents.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/bars/BarItem.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/lifecycle/ApplicationNotifications.h"
#include "platform/ui/media/AnimatedGifView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"

namespace {

constexpr char kTitle[] = "测量结果";
// A 44-point square custom button; the insets only move its image inside that frame.
constexpr ui::Rect kShareButtonFrame{0, 0, 44, 44};
constexpr ui::EdgeInsets kShareImageInsets{11, 22, 11, 0};
constexpr double kMeasuredTextFontSize = 18;
// Text is wrapped at the screen width inside this tall limit, so in practice only the width
// constrains the note's measured height.
constexpr double kMeasuredTextHeightLimit = 20000;
// Page numbers handed to the home screen: 2 when this screen loads, 1 when back is pressed.
constexpr int kPushedScreenPage = 2;
constexpr int kBackOnHomePage = 1;

// Without a home screen the page number is simply dropped.
void setCurrentPage(int page) {
  if (auto home = HomeScreen::sharedHomePage()) home->setCurrentPage(page);
}

// Lets the interface loader make an empty screen; its reading and member arrive later through
// setReading.
const ui::InterfaceOwnerRegistration kInterfaceOwner(BPReasultViewController::kInterfaceName, [] {
  return std::make_shared<BPReasultViewController>();
});

// Builds the screen by name from the arguments measureResult, memberUser and pageFrom, which is
// how other screens push it.
const ScreenRegistration kScreen(BPReasultViewController::kInterfaceName,
                                 [](const ScreenArguments& arguments) {
                                   return std::make_shared<BPReasultViewController>(
                                       screenArgument<std::shared_ptr<BPMeasureResult>>(arguments,
                                                                                        "measureResult"),
                                       screenArgument<std::shared_ptr<MemberUser>>(arguments, "memberUser"),
                                       screenArgument<std::string>(arguments, "pageFrom"));
                                 });

}  // namespace

BPReasultViewController::BPReasultViewController(std::shared_ptr<BPMeasureResult> measureResult,
                                                 std::shared_ptr<MemberUser> memberUser, std::string pageFrom)
    : ViewController(BPReasultViewController::kInterfaceName),
      measureResult_(std::move(measureResult)),
      memberUser_(std::move(memberUser)),
      pageFrom_(std::move(pageFrom)) {
  // Each outlet name must match its name in the interface; both DelBPDataButton and
  // delBPDataButton are bound, to two different members.
  outlet("bpLevelView", bpLevelView_);
  outlet("bpLevelImageView", bpLevelImageView_);
  outlet("bpLevelLabel", bpLevelLabel_);
  outlet("bpReasultView", bpReasultView_);
  outlet("bpSys", bpSys_);
  outlet("bpDia", bpDia_);
  outlet("sysUnitLabel", sysUnitLabel_);
  outlet("diaUnitLabel", diaUnitLabel_);
  outlet("heartLabel", heartLabel_);
  outlet("bpMeasureNote", bpMeasureNote_);
  outlet("bpMeasureNoteLine", bpMeasureNoteLine_);
  outlet("userMoodView", userMoodView_);
  outlet("goodButton", goodButton_);
  outlet("normalButton", normalButton_);
  outlet("badButton", badButton_);
  outlet("takeMedicineView", takeMedicineView_);
  outlet("yesButton", yesButton_);
  outlet("noButton", noButton_);
  outlet("guestReasultView", guestReasultView_);
  outlet("guestbpSys", guestbpSys_);
  outlet("guestbpDia", guestbpDia_);
  outlet("guestsysUnitLabel", guestsysUnitLabel_);
  outlet("guestdiaUnitLabel", guestdiaUnitLabel_);
  outlet("guestheartLabel", guestheartLabel_);
  outlet("guestbpLevelImageView", guestbpLevelImageView_);
  outlet("guestLogin", guestLogin_);
  outlet("bpResultScrollView", bpResultScrollView_);
  outlet("voiceMeasureReasultButton", voiceMeasureReasultButton_);
  outlet("DelBPDataButton", DelBPDataButton_);
  outlet("delBPDataButton", delBPDataButton_);
  outlet("doctorButtonView", doctorButtonView_);
  outlet("doctorView", doctorView_);
  outlet("doctorWarningLabel", doctorWarningLabel_);
  outlet("doctorWarningLevel", doctorWarningLevel_);
  outlet("doctorWarningBPLabel", doctorWarningBPLabel_);
  outlet("doctorWarningUnitLabel", doctorWarningUnitLabel_);
  // Rows 0 to 2 bind names ending in 1 to 3: row 0 takes doctorWarningData1, doctorWarningUnit1,
  // doctorWarningDate1 and doctorWarningStateImage1.
  for (int row = 0; row < 3; ++row) {
    const std::string number = std::to_string(row + 1);
    outlet("doctorWarningData" + number, doctorWarningData_[row]);
    outlet("doctorWarningUnit" + number, doctorWarningUnit_[row]);
    outlet("doctorWarningDate" + number, doctorWarningDate_[row]);
    outlet("doctorWarningStateImage" + number, doctorWarningStateImage_[row]);
  }
  outlet("doctorWarningNote", doctorWarningNote_);
  outlet("doctorWarningImageView", doctorWarningImageView_);

  // The five mark buttons share markButtonPressed and differ only in the MarkButton passed; every
  // other action goes to the method of the same name.
  action("goodButtonPressed:", [this](ui::Object&) { markButtonPressed(MarkButton::Good); });
  action("normalButtonPressed:", [this](ui::Object&) { markButtonPressed(MarkButton::SoSo); });
  action("badButtonPressed:", [this](ui::Object&) { markButtonPressed(MarkButton::Bad); });
  action("yesButtonPressed:", [this](ui::Object&) { markButtonPressed(MarkButton::Yes); });
  action("noButtonPressed:", [this](ui::Object&) { markButtonPressed(MarkButton::No); });
  action("delBPDataButton:", [this](ui::Object&) { delBPDataButton(); });
  action("voiceMeasureReasultButtonPressed:", [this](ui::Object&) { voiceMeasureReasultButtonPressed(); });
  action("guestLoginPressed:", [this](ui::Object&) { guestLoginPressed(); });
  action("doctorWarningButton:", [this](ui::Object&) { doctorWarningButton(); });
  action("showAction:", [this](ui::Object&) { showAction(); });
  action("callUsButtonPressed:", [this](ui::Object&) { callUsButtonPressed(); });
}

BPReasultViewController::~BPReasultViewController() {
  // Teardown removes every observer, invalidates whichever of the doctor-slide and read-out timers
  // exist, and stops any audio still playing.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  for (const platform::TimerRef& running : {timer_, voiceTimer_})
    if (running) running->invalidate();
  if (avAudioPlayer_) avAudioPlayer_->stop();
}

void BPReasultViewController::setReading(std::shared_ptr<BPMeasureResult> measureResult,
                                         std::shared_ptr<MemberUser> memberUser) {
  // Only replaces the stored pointers; nothing on screen changes until viewDidLoad uses them.
  measureResult_ = std::move(measureResult);
  memberUser_ = std::move(memberUser);
}

void BPReasultViewController::viewDidLoad() {
  setCurrentPage(kPushedScreenPage);
  // Going inactive and going to the background both run appWillBackground; each finished upload
  // makes the screen ask whether a doctor warning is due.
  observeWhileAlive(*this, ui::UIApplicationWillResignActiveNotification,
                    &BPReasultViewController::appWillBackground);
  observeWhileAlive(*this, ui::UIApplicationDidEnterBackgroundNotification,
                    &BPReasultViewController::appWillBackground);
  observeWhileAlive(*this, kUploadDataSuccessNotification, &BPReasultViewController::isNeedDoctorConnect);

  if (auto navigation = navigationController())
    navigation->navigationBar()->setBarTintColor(ui::Color::whiteColor());
  NXCommUIClass::customNavigationTitle(kTitle, navigationItem(), kNavigationTitleMargin);
  // The back button's closure holds the screen weakly, so it does not keep the screen alive; once
  // the screen is gone a press does nothing.
  std::weak_ptr<BPReasultViewController> weak = strongAs<BPReasultViewController>();
  NXCommUIClass::customBackButton(navigationItem(), shared_from_this(), [weak] {
    if (auto screen = weak.lock()) screen->back();
  });

  // The interpretation is requested before any card is laid out.
  bpReasultKnowledge();
  auto scroll = bpResultScrollView_.lock();
  // The guest opening uses fixed frames and adds only the guest result card and the level card to
  // the scroll view.
  if (isGuest()) {
    if (scroll) {
      scroll->setFrame(kResultScrollFrame);
      scroll->setContentSize(kGuestContentSize);
    }
    if (bpLevelView_) bpLevelView_->setFrame(kGuestLevelCardFrame);
    if (guestReasultView_) guestReasultView_->setFrame(kGuestCardFrame);
    if (scroll) {
      for (const auto& card : {guestReasultView_, bpLevelView_})
        if (card) scroll->addSubview(card);
    }
  } else {
    addShareButton();
    auto note = bpMeasureNote_.lock();
    // The note's current text is measured first because its height decides the normal layout; a
    // released note is measured as an empty string. titleArray always leaves exactly one size, so
    // front() has an entry.
    titleArray(note ? note->text() : std::string());
    layOutNormalCards(titleTextSizeArray_.front().height);
    if (scroll) scroll->setFrame(kResultScrollFrame);
    if (scroll) {
      for (const auto& card : {bpReasultView_, bpLevelView_, takeMedicineView_, userMoodView_})
        if (card) scroll->addSubview(card);
    }
  }

  // The cards start under the navigation bar, as the phone places a screen's first scroll view.
  if (scroll) scroll->setContentOffset(scroll->minimumContentOffset());

  // Without a reading the labels keep their loaded text and no marks are shown.
  if (measureResult_) {
    show(resultValuesFor(*measureResult_));
    showMarks();
  }
  // The read-out starts by itself only for a screen opened from a measurement or by a guest, and
  // only when the stored ResultVoiceButton value is exactly YES; a missing value does not match.
  const bool opensWithReadOut = pageFrom_ == kMeasureMode || isGuest();
  if (opensWithReadOut && platform::UserDefaults::standard().string("ResultVoiceButton") == "YES")
    voiceMeasureReasultButtonPressed();
  showDoctorButtonIfDue();
}

void BPReasultViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Each appearance records one page visit with StatisticsData.
  StatisticsData::getRecordPage("结果详情页");
}

void BPReasultViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // Leaving the screen runs the same handler as the app going to the background.
  appWillBackground();
}

void BPReasultViewController::back() {
  // The home screen is set back to page 1 before the pop.
  setCurrentPage(kBackOnHomePage);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void BPReasultViewController::titleArray(const std::string& text) {
  // The array always holds just this one text, so titleTextSizeArray always ends up with a single
  // size.
  titleTextArray_ = {text};
  const ui::Font font = ui::Font::systemFont(kMeasuredTextFontSize);
  titleTextSizeArray_.clear();
  for (const std::string& each : titleTextArray_)
    titleTextSizeArray_.push_back(ui::measureText(
        each, font, {ui::Screen::bounds().width(), kMeasuredTextHeightLimit}, ui::LineBreakMode::CharWrap));
}

void BPReasultViewController::layOutNormalCards(double noteHeight) {
  // All card frames and the scroll content size come from one normalResultLayout call; released
  // weak outlets and missing cards are skipped.
  const ResultLayout layout = normalResultLayout(noteHeight);
  if (bpLevelView_) bpLevelView_->setFrame(layout.levelCard);
  if (auto note = bpMeasureNote_.lock()) note->setFrame(layout.note);
  if (bpReasultView_) bpReasultView_->setFrame(layout.resultCard);
  if (userMoodView_) userMoodView_->setFrame(layout.moodCard);
  if (takeMedicineView_) takeMedicineView_->setFrame(layout.medicineCard);
  if (auto line = bpMeasureNoteLine_.lock()) line->setFrame(layout.noteLine);
  if (auto scroll = bpResultScrollView_.lock()) scroll->setContentSize(layout.content);
}

void BPReasultViewController::addShareButton() {
  auto share = std::make_shared<ui::Button>(ui::ButtonType::Custom, kShareButtonFrame);
  share->setImageEdgeInsets(kShareImageInsets);
  share->setImage(ui::Image::named("分享.png"));
  share->setIdentifier("shareButton");
  std::weak_ptr<BPReasultViewController> weak = strongAs<BPReasultViewController>();
  // Like the back button, the tap handler holds the screen weakly and does nothing once it is
  // gone.
  share->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->shareButtonPressed();
  });
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(share));
}

void BPReasultViewController::show(const ResultValues& values) {
  // The level's colour tints the systolic and diastolic values on both the normal and the guest
  // cards, and the level text; units and pulse keep their own colour.
  const ui::Color colour = values.level->colour;
  for (const auto& [label, text] :
       {std::pair{bpSys_, values.systolic}, std::pair{guestbpSys_, values.systolic},
        std::pair{bpDia_, values.diastolic}, std::pair{guestbpDia_, values.diastolic}}) {
    // Missing outlets are skipped, so one call fills whichever of the normal and guest labels
    // exist.
    if (!label) continue;
    label->setText(text);
    label->setTextColor(colour);
  }
  for (const auto& label : {sysUnitLabel_, diaUnitLabel_, guestsysUnitLabel_, guestdiaUnitLabel_})
    if (label) label->setText(values.unit);
  for (const auto& label : {heartLabel_, guestheartLabel_})
    if (label) label->setText(values.pulse);
  for (const auto& image : {bpLevelImageView_, guestbpLevelImageView_})
    if (image) image->setImage(ui::Image::named(values.level->picture));
  if (bpLevelLabel_) {
    bpLevelLabel_->setText(values.level->text);
    bpLevelLabel_->setTextColor(colour);
  }
}
