// The panel's creation, its static layout (start card, stop button and caption, control panel) and its end.

#include "measure/triple/NXBPMeasureTestView.h"

#include "common/notifications/TripleMeasureNotifications.h"
#include "measure/views/BundlePicture.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace {

// The start card's container is the panel's full width and this tall; buildStartCard centres it at
// layout_.startContainerCentreY plus layout_.y, so layout_.y shifts the whole card down.
constexpr double kStartContainerHeight = 300;
// whiteView_ begins this far from the top and runs to layout_.height; with a height of 455 it
// spans y 63 to 455, 392 tall.
constexpr double kWhiteViewTop = 63;
// The control panel's top is layout_.height - 179 + layout_.y; with a height of 455 and a y of 0
// it runs from 276 to 406.
constexpr double kControlPanelAboveBottom = 179;
constexpr double kControlPanelHeight = 130;
constexpr ui::Size kStopCaptionSize{40, 40};
constexpr ui::Rect kDeviceNameFrame{65, 165, 80, 30};
constexpr ui::Rect kRedDotFrame{277, 5, 9, 9};
constexpr ui::Rect kControlIconFrame{10, 8, 22, 25};
constexpr double kControlButtonX = 15;
constexpr ui::Size kControlButtonSize{291, 41};
constexpr double kControlTitleInset = 30;

// Each label made here shrinks its font to fit its width, so a longer localized text stays inside
// the frame.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                 const ui::Color& colour, ui::TextAlignment alignment) {
  auto made = std::make_shared<ui::Label>(frame);
  made->setText(text);
  made->setFont(font);
  made->setTextColor(colour);
  made->setTextAlignment(alignment);
  made->setAdjustsFontSizeToFitWidth(true);
  return made;
}

}  // namespace

// The constructor is private, so every panel is made here and lives in a shared_ptr, which
// weak_from_this and weakAs rely on. The layout is built only after that pointer exists.
std::shared_ptr<NXBPMeasureTestView> NXBPMeasureTestView::make(
    const ui::Rect& frame, std::weak_ptr<ui::ViewController> measureController, unsigned /*deviceShowType*/) {
  std::shared_ptr<NXBPMeasureTestView> view(new NXBPMeasureTestView(frame, std::move(measureController)));
  view->loadAllviewOver();
  return view;
}

// layout_ is read once at construction; every frame below is taken from its width, height and y.
NXBPMeasureTestView::NXBPMeasureTestView(const ui::Rect& frame,
                                         std::weak_ptr<ui::ViewController> measureController)
    : View(frame), measureController_(std::move(measureController)), layout_(testViewLayout()) {}

// The mode is reset to 0 only when isTipTheStartBall_ is set, which happens in loadmeasureView or
// on an alert button press. A panel without either announces nothing.
NXBPMeasureTestView::~NXBPMeasureTestView() {
  platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
  if (isTipTheStartBall_) centre.post(kBPChangeTripleMeasurmentModeNotification, nullptr, platform::Value(0));
  centre.removeObserver(this);
}

// The static layout comes first, so the animation views added next lie above the start card.
void NXBPMeasureTestView::loadAllviewOver() {
  loadmeasureView();
  loadMeasureAnimating();
}

void NXBPMeasureTestView::loadmeasureView() {
  // This flag makes the destructor post mode 0.
  isTipTheStartBall_ = true;
  whiteView_ =
      std::make_shared<ui::View>(ui::Rect{0, kWhiteViewTop, layout_.width, layout_.height - kWhiteViewTop});
  whiteView_->setBackgroundColor(ui::Color::whiteColor());
  // The panel itself stays transparent; only its subviews paint.
  setBackgroundColor(ui::Color::clearColor());
  buildStartCard();
  buildStopButton();
  buildControlPanel();
}

void NXBPMeasureTestView::buildStartCard() {
  startButtonBg_ = std::make_shared<ui::View>(ui::Rect{0, 0, layout_.width, kStartContainerHeight});
  startButtonBg_->setCenter({layout_.width / 2, layout_.startContainerCentreY + layout_.y});
  startButtonBg_->setBackgroundColor(ui::Color::clearColor());
  addSubview(startButtonBg_);

  startButton_ = std::make_shared<ui::Button>(ui::ButtonType::Custom, layout_.startButton());
  startButton_->setBackgroundColor(ui::Color::clearColor());
  startButton_->setImage(ui::Image::named(layout_.connectImage));
  // At idle the start card takes no touches; recovrStartButton enables it after a result or a
  // recovery.
  startButton_->setUserInteractionEnabled(false);
  startButtonBg_->addSubview(startButton_);
  startButton_->addSubview(label(layout_.title, platform::localized("The device is not connected"),
                                 ui::Font::named("HelveticaNeue", 15), ui::Color::rgb(102, 102, 102),
                                 ui::TextAlignment::Left));
  startButton_->addSubview(label(
      layout_.hint, platform::localized("Click on the device titled BP xxxxxx to pair."),
      ui::Font::named("HelveticaNeue-Light", 14), ui::Color::rgb(136, 136, 136), ui::TextAlignment::Left));
  startButton_->addSubview(bundlePictureView("allDeviceUnconnect", layout_.iconOrigin));
  // The device name label starts empty.
  deviceNameLabel_ = label(kDeviceNameFrame, "", ui::Font::named("HelveticaNeue-Light", 15),
                           ui::Color::whiteColor(), ui::TextAlignment::Center);
  startButton_->addSubview(deviceNameLabel_);
}

void NXBPMeasureTestView::buildStopButton() {
  ui::ImagePtr stop = ui::Image::named("bp-stop");
  stopButton_ = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{{0, 0}, halfPixelSize(stop)});
  stopButton_->setImage(stop);
  stopButton_->setCenter({layout_.width / 2, layout_.stopCentreY + layout_.y});
  stopButton_->setBackgroundColor(ui::Color::clearColor());
  // The stop button and its caption start invisible. startMeasureAnimating shows them;
  // didReceivedResult and recovermeasureView hide them again.
  stopButton_->setAlpha(0);
  addSubview(stopButton_);

  stopLabel_ = label({{0, 0}, kStopCaptionSize}, platform::localized("Stop"),
                     ui::Font::named("HelveticaNeue-Light", 15), ui::Color::rgb(153, 153, 153),
                     ui::TextAlignment::Center);
  stopLabel_->setCenter({layout_.width / 2, layout_.stopCaptionCentreY + layout_.y});
  stopLabel_->setAlpha(0);
  addSubview(stopLabel_);
}

// The button is added to controlView_, so buildControlPanel must create controlView_ before
// calling this.
std::shared_ptr<ui::Button> NXBPMeasureTestView::controlButton(double y, const std::string& title,
                                                               const std::string& icon) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::System,
                                             ui::Rect{{kControlButtonX, y}, kControlButtonSize});
  button->setBackgroundImage(ui::Image::named("NXallmeasureButton.png"));
  button->setTitle(platform::localized(title));
  button->titleLabel()->setFont(ui::Font::named("HelveticaNeue-Light", 16));
  button->setTitleColor(ui::Color::rgb(153, 153, 153));
  button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  // The 30-point insets keep the title clear of the 22-wide icon placed at x 10.
  button->setTitleEdgeInsets({0, kControlTitleInset, 0, kControlTitleInset});
  auto iconView = std::make_shared<ui::ImageView>(ui::Image::named(icon));
  iconView->setFrame(kControlIconFrame);
  button->addSubview(iconView);
  controlView_->addSubview(button);
  return button;
}

void NXBPMeasureTestView::buildControlPanel() {
  controlView_ = std::make_shared<ui::View>(
      ui::Rect{0, layout_.height - kControlPanelAboveBottom + layout_.y, layout_.width, kControlPanelHeight});
  controlView_->setBackgroundColor(ui::Color::rgb(248, 248, 248));
  // Inside the 130-tall panel, the 41-tall buttons at y 20 and 70 span 20 to 61 and 70 to 111.
  upLoadOfflineBtn_ = controlButton(20, "Upload offline data", "NXallmeasureUpdate.png");
  redImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("NXallmeasureRedBall.png"));
  redImageView_->setFrame(kRedDotFrame);
  // The red dot sits hidden near the upload button's right end, at x 277 of its 291 width.
  redImageView_->setAlpha(0);
  upLoadOfflineBtn_->addSubview(redImageView_);
  manualBtn_ = controlButton(70, "Manual input", "NXallmeasureInput.png");
  // The control panel is added last, so it lies above the start card and the stop button.
  addSubview(controlView_);
}
