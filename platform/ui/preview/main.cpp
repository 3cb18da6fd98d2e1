// ui_preview: shows an interface file in the phone-sized window, or draws it to a PNG without a display.
//
//   ui_preview --interface <file.json | Name> [--title <navigation title>] [--scale <s>]
//              [--png <out.png>]        draw the screen offscreen to a PNG
//              [--capture <out.png>]    open the window, then read what the display shows into a PNG
// With neither output it opens the window and runs until it is closed.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/frontend/WindowFrontEnd.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/View.h"

namespace {

// Shows any interface file without its owner: every outlet and action name is accepted.
class PreviewController : public ui::ViewController {
 public:
  explicit PreviewController(std::string source) : source_(std::move(source)) {
    connections().acceptAnyName(true);
  }

  void loadView() override {
    std::filesystem::path path =
        source_.ends_with(".json") ? std::filesystem::path(source_) : ui::InterfaceLoader::pathFor(source_);
    if (auto loaded = ui::InterfaceLoader::loadFile(path, connections()); loaded && loaded->view)
      setView(loaded->view);
  }

 private:
  std::string source_;
};

int usage() {
  std::fprintf(stderr,
               "usage: ui_preview --interface <file.json|Name> [--title <text>] [--scale <s>] [--png <out>] "
               "[--capture <out>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if (!options.contains("--interface") || argc % 2 == 0) return usage();

  std::string pattern = (std::filesystem::temp_directory_path() / "ui-preview-XXXXXX").string();
  std::filesystem::path data = ::mkdtemp(pattern.data());
  platform::EnvironmentOptions environment = platform::defaultEnvironmentOptions();
  environment.dataDirectory = data;
  platform::startEnvironment(environment);
  platform::RunLoop::main().resetReal();

  auto controller = std::make_shared<PreviewController>(options["--interface"]);
  std::shared_ptr<ui::ViewController> root = controller;
  if (options.contains("--title")) {
    controller->setTitle(options["--title"]);
    root = std::make_shared<ui::NavigationController>(controller);
  }
  auto window = std::make_shared<ui::Window>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  double scale = options.contains("--scale") ? std::atof(options["--scale"].c_str()) : 1;
  if (scale <= 0) return usage();

  int status = 0;
  if (options.contains("--png")) {
    platform::RunLoop::main().runUntilIdle();
    ui::ImagePtr image = ui::renderScreen(scale);
    if (!image || !ui::writePng(*image, options["--png"])) status = 1;
  }
  if (options.contains("--capture") || !options.contains("--png")) {
    ui::WindowFrontEnd frontEnd({scale, "Nuvexa preview"});
    if (!frontEnd.open()) {
      status = 1;
    } else if (options.contains("--capture")) {
      // Read once the window shows the screen as it is; only a window that never does reaches the limit.
      constexpr double kFrameTimeLimitSeconds = 60;
      ui::ImagePtr shot = platform::RunLoop::main().runUntil([&] { return frontEnd.showsCurrentScreen(); },
                                                             kFrameTimeLimitSeconds)
                              ? frontEnd.captureDisplay()
                              : nullptr;
      if (!shot || !ui::writePng(*shot, options["--capture"])) status = 1;
    } else {
      frontEnd.run();
    }
  }
  std::error_code error;
  std::filesystem::remove_all(data, error);
  return status;
}
