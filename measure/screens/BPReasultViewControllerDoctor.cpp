// The result screen's family-doctor warning: after each upload the shown reading goes to the doctor
// service; a positive warning slides the doctor button in from the right edge, and its card shows the
// readings the service names with their trend and its text, with a button that calls the hotline.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "common/telephone/PhoneCall.h"
#include "measure/screens/BPReasultViewController.h"
#include "measure/screens/ScreenEvents.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/alerts/ModalCardPresenter.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/media/AnimatedGifView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/User.h"

namespace {

// The hotline number is looked up under this configuration key each time the call button is
// pressed, not when the screen opens.
constexpr char kHotlineSetting[] = "familyDoctor.hotline";
// A reading whose wHO level is above this gets no doctor button. A reading with no level counts as
// 0, so it qualifies: level 3 shows the button, level 4 hides it.
constexpr std::int64_t kHighestWarnedLevel = 3;
constexpr double kTelephoneCentreY = 130;

// Builds the animated telephone from the bundled phone.gif, first centred on centreX at
// kTelephoneCentreY. Its side margins flex so it keeps its place when the button resizes. The
// fixed kDoctorTelephoneFrame is applied last.
std::shared_ptr<ui::AnimatedGifView> telephonePicture(double centreX) {
  const std::filesystem::path file = platform::AppDirectories::resource("images/phone.gif");
  auto picture = std::make_shared<ui::AnimatedGifView>(ui::Point{centreX, kTelephoneCentreY}, file);
  picture->setBackgroundColor(ui::Color::clearColor());
  picture->setAutoresizingMask(ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleRightMargin |
                               ui::Autoresizing::FlexibleBottomMargin);
  picture->setFrame(kDoctorTelephoneFrame);
  return picture;
}

}  // namespace

// Shows the button only when all of these hold: there is a current user, the screen came from
// measure mode, a reading is present, its level is at most 3, and the user default "MyDoctor" plus
// the account reads exactly "YES". In every other case the button is hidden. A button that no
// longer exists is left alone. When the button is due, it is added to the view again.
void BPReasultViewController::showDoctorButtonIfDue() {
  auto button = doctorButtonView_.lock();
  if (!button) return;
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  const bool due =
      holder && pageFrom_ == kMeasureMode && measureResult_ &&
      measureResult_->wHO().value_or(0) <= kHighestWarnedLevel &&
      platform::UserDefaults::standard().string("MyDoctor" + holder->NuvexaCloud().value_or("")) == "YES";
  button->setHidden(!due);
  if (due) view()->addSubview(button);
}

// Sends the shown reading to the doctor service. Without a current user, the account is empty and
// the user ID is the text "(null)". Errors are ignored, so a failed request leaves the button as
// it was.
void BPReasultViewController::isNeedDoctorConnect() {
  if (!measureResult_) return;
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  const std::string account = holder ? holder->NuvexaCloud().value_or("") : std::string();
  const std::string userID = holder && holder->cloudSerialNumber()
                                 ? std::to_string(*holder->cloudSerialNumber())
                                 : std::string("(null)");
  // The reply holds only a weak reference, so a reply that arrives after the screen is gone does
  // nothing.
  std::weak_ptr<BPReasultViewController> weak = strongAs<BPReasultViewController>();
  NXCloud4CoreClass::getCloudCoreClassInstance()->cloudCommandFamilyDoctorTelephoneServiceWithUserName(
      account, userID, doctorWarningRequest(holder, *measureResult_),
      [weak](const platform::Value& reply) {
        auto screen = weak.lock();
        // A warning level of 0 or below, like a missing reply level, starts no slide.
        if (!screen || doctorWarningLevel(reply) <= 0) return;
        // A later warning starts the slide over: the running one stops, the width starts from nothing.
        if (screen->timer_) screen->timer_->invalidate();
        screen->count_ = 0;
        // The repeating timer lives only as long as the screen and calls onTimer on each tick.
        screen->timer_ =
            timerWhileAlive(*screen, kDoctorSlideTickSeconds, true, &BPReasultViewController::onTimer);
        if (auto button = screen->doctorButtonView_.lock()) button->setFrame(kDoctorButtonStartFrame);
        // The reply is kept because the card, opened later from the button, is built from it.
        screen->doctorWraningDic_ = reply;
      },
      [](const std::string&) {}, kDoctorWarningQueue);
}

// Each tick adds kDoctorSlideStep to count_ and widens the button until count_ reaches
// kDoctorSlideWidth. For example, a step of 10 and a width of 100 give frames at 10 through 90 on
// ticks 1 to 9. Tick 10 reaches 100, stops the timer, sets the final frame and adds the telephone.
void BPReasultViewController::onTimer() {
  count_ += static_cast<float>(kDoctorSlideStep);
  auto button = doctorButtonView_.lock();
  if (count_ < kDoctorSlideWidth) {
    if (button) button->setFrame(doctorButtonFrameAt(count_));
    return;
  }
  if (timer_) timer_->invalidate();
  // A null timer_ marks that no slide is running.
  timer_ = nullptr;
  if (!button) return;
  button->setFrame(kDoctorButtonFinalFrame);
  // One telephone picture, however often the button slides in.
  if (gifView_) gifView_->removeFromSuperview();
  // The picture is centred on half the width of the screen's view.
  gifView_ = telephonePicture(view()->bounds().width() / 2);
  button->addSubview(gifView_);
  gifView_->startGif();
}

// The button is hidden before the card opens. The card uses the reply stored by the last positive
// warning.
void BPReasultViewController::doctorWarningButton() {
  if (auto button = doctorButtonView_.lock()) button->setHidden(true);
  showDoctorAction(doctorWraningDic_);
}

void BPReasultViewController::showDoctorAction(const platform::Value& reply) {
  // The reading's level, or none when there is no reading, goes into the card together with the
  // reply.
  fillDoctorCard(doctorCardFor(reply, measureResult_ ? measureResult_->wHO() : std::nullopt));
  showAction();
}

// Each label is held weakly and skipped if it is gone. The level text is replaced only when the
// card has one, so an older text otherwise stays. The card must not have more rows than the row
// label arrays. Rows past the card's count keep their earlier text, and an empty arrow name clears
// that row's image.
void BPReasultViewController::fillDoctorCard(const DoctorCard& card) {
  auto setText = [](const std::weak_ptr<ui::Label>& weak, const std::string& text) {
    if (auto label = weak.lock()) label->setText(text);
  };
  if (auto band = doctorWarningLabel_.lock()) band->setBackgroundColor(card.band);
  if (card.levelText) setText(doctorWarningLevel_, *card.levelText);
  setText(doctorWarningBPLabel_, card.currentValue);
  setText(doctorWarningUnitLabel_, card.currentUnit);
  for (std::size_t row = 0; row < card.rows.size(); ++row) {
    setText(doctorWarningData_[row], card.rows[row].value);
    setText(doctorWarningUnit_[row], card.rows[row].unit);
    setText(doctorWarningDate_[row], card.rows[row].time);
    if (auto arrow = doctorWarningStateImage_[row].lock())
      arrow->setImage(card.rows[row].arrow.empty() ? nullptr : ui::Image::named(card.rows[row].arrow));
  }
  if (auto note = doctorWarningNote_.lock()) note->setText(card.warningText);
}

void BPReasultViewController::showAction() {
  // Without a doctor view, nothing is presented.
  if (doctorView_) ui::ModalCardPresenter::shared().show(doctorView_, true);
}

void BPReasultViewController::callUsButtonPressed() {
  // The card is hidden before the call starts, and this screen receives the call's message as its
  // alert delegate.
  ui::ModalCardPresenter::shared().hide(true);
  // Its message's one button reaches alertViewClickedButtonAtIndex as index 0, which only dismisses it.
  phone_call::callOrExplain(*this, platform::Configuration::shared().string(kHotlineSetting),
                            weakAs<ui::AlertViewDelegate>());
}
