/*
 * Registers the scan page. On load it records the visit, shows the title with a back action and
 * opens the scanner at once. The screen opened as "QRCodeController" becomes a child of the key
 * window's root controller. Its view is laid on the window at a fixed frame, starts transparent
 * and fades in over 0.3 s.
 */
#include "app/wifi/BPMScaningViewController.h"

#include "app/placeholders/PlaceholderScreen.h"
#include "common/shell/PushedPage.h"
#include "common/statistics/StatisticsData.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/interface/InterfaceOwners.h"
#include "platform/ui/media/ImagePickerController.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface("BPMScaningViewController",
                                                [] { return std::make_shared<BPMScaningViewController>(); });

// A camera this application may not use: the scanner would show nothing.
bool cameraRefused() {
  // A phone with no camera is not a refusal: the scanner is still opened.
  if (!ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera))
    return false;
  camera::AuthorizationStatus status = camera::CaptureDevice::authorizationStatus();
  return status == camera::AuthorizationStatus::Denied || status == camera::AuthorizationStatus::Restricted;
}

}  // namespace

void BPMScaningViewController::viewDidLoad() {
  StatisticsData::getRecordPage("扫一扫页");
  showPageTitle(*this, "扫一扫", [this] { back(); });
  saoBtnClick();
}

void BPMScaningViewController::back() {
  popPage(*this);
}

void BPMScaningViewController::saoBtnClick() {
  if (cameraRefused()) {
    auto alert = std::make_shared<ui::AlertView>(
        "相机权限受限", "请在iPhone的\"设置->隐私->相机\"选项中,允许\"Domivara\"访问您的相机.",
        std::weak_ptr<ui::AlertViewDelegate>(), std::optional<std::string>("好的"));
    alert->show();
    return;
  }
  auto window = ui::Application::shared().keyWindow();
  auto root = window ? window->rootViewController() : nullptr;
  // Without a key window or a root controller there is nowhere to attach the scanner, so nothing
  // opens and no alert shows.
  if (!root) return;
  std::shared_ptr<ui::ViewController> scanner = openScreen("QRCodeController", "扫码");
  scanner->view()->setFrame(kScannerFrame);
  scanner->view()->setAlpha(0);
  root->addChildViewController(scanner);
  window->addContentView(scanner->view());
  ui::View::animate(kScannerFadeSeconds, [view = scanner->view()] { view->setAlpha(1.0); });
}
