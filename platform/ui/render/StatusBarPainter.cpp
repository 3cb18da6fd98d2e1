#include "platform/ui/render/StatusBarPainter.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"

namespace ui {

void paintStatusBar(GraphicsContext& context, double screenWidth) {
  const Application& application = Application::shared();
  if (application.isStatusBarHidden()) return;
  Color ink = application.statusBarStyle() == StatusBarStyle::LightContent ? Color::whiteColor()
                                                                           : Color::blackColor();
  TextOptions options;
  options.font = Font::boldSystemFont(12);
  options.color = ink;
  options.maximumLines = 1;
  options.alignment = TextAlignment::Center;
  std::string time = platform::formatDate(platform::RunLoop::main().wallNow(), "HH:mm");
  context.drawText(time, {0, 2, screenWidth, 16}, options);
  // Battery: an outline with a full charge.
  Rect battery{screenWidth - 32, 6, 24, 10};
  context.setStrokeColor(ink);
  context.setLineWidth(1);
  context.strokeRect(battery.insetBy(0.5, 0.5));
  context.setFillColor(ink);
  context.fillRect(battery.insetBy(2, 2));
  context.fillRect({battery.maxX(), battery.midY() - 2, 1.5, 4});
}

}  // namespace ui
