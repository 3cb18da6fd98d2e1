#include "platform/ui/frontend/ApplicationMain.h"

#include <cstdlib>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/frontend/SystemMemoryWarnings.h"
#include "platform/ui/frontend/WindowFrontEnd.h"

namespace ui {

int applicationMain(std::shared_ptr<ApplicationDelegate> delegate, const ApplicationMainOptions& options) {
  platform::RunLoop& loop = platform::RunLoop::main();
  // What the program queued while it readied its services and devices for the launch stays queued: the
  // queues are emptied only when the clock has to change.
  if (loop.isVirtual()) loop.resetReal();
  const char* headlessSetting = std::getenv("NX_HEADLESS");
  bool headless = options.headless || (headlessSetting && std::string(headlessSetting) == "1");
  double scale = options.windowScale;
  if (scale <= 0) {
    const char* setting = std::getenv("NX_WINDOW_SCALE");
    scale = setting ? std::atof(setting) : 1;
    if (scale <= 0) scale = 1;
  }

  Application& application = Application::shared();
  application.launch(std::move(delegate), options.launchOptions);
  std::unique_ptr<WindowFrontEnd> frontEnd;
  if (!headless && WindowFrontEnd::isDisplayAvailable()) {
    frontEnd = std::make_unique<WindowFrontEnd>(WindowFrontEnd::Options{scale, "Nuvexa"});
    if (!frontEnd->open()) frontEnd.reset();
  }
  if (!frontEnd) platform::logDebug("ui: running without a window");
  SystemMemoryWarnings memoryWarnings;
  loop.run();
  application.terminate();
  return 0;
}

}  // namespace ui
