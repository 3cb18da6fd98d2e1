/*
 * Moves the shared Application to the background and back around a request handled by another
 * application.
 */
#include "platform/social/ApplicationSwitch.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"

namespace social {

void switchToOtherApplication() {
  // Posted so the current event finishes before the application leaves the foreground.
  platform::RunLoop::main().post([] { ui::Application::shared().moveToBackground(); });
}

void handBackToApplication(const std::string& url, const std::string& sourceApplication) {
  ui::Application& application = ui::Application::shared();
  // Runs at once in this order, so the URL is handled in the foreground but before the application
  // becomes active.
  application.enterForeground();
  application.handleURL(url, sourceApplication);
  application.becomeActive();
}

}  // namespace social
