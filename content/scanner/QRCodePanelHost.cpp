/*
 * Places a new QRCodeController's view at (55, 124) in the key window, starting transparent and
 * fading in over 0.3 s. The panel becomes a child of the root controller only when one exists, but
 * its view joins the window either way.
 */
#include "content/scanner/QRCodePanelHost.h"

#include "content/scanner/QRCodeController.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"

namespace {

constexpr ui::Rect kPanelFrame{55, 124, 210, 210};
constexpr double kFadeSeconds = 0.3;

}  // namespace

std::shared_ptr<QRCodeController> showQRCodePanel() {
  std::shared_ptr<ui::Window> window = ui::Application::shared().keyWindow();
  if (!window) return nullptr;
  auto panel = std::make_shared<QRCodeController>();
  panel->view()->setFrame(kPanelFrame);
  panel->view()->setAlpha(0);
  if (auto root = window->rootViewController()) root->addChildViewController(panel);
  window->addSubview(panel->view());
  std::shared_ptr<ui::View> shown = panel->view();
  ui::View::animate(kFadeSeconds, [shown] { shown->setAlpha(1); });
  return panel;
}
