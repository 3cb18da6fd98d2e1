#include "platform/ui/render/NotificationBannerPainter.h"

#include "platform/ui/app/NotificationBanner.h"

namespace ui {

namespace {

constexpr double kBannerHeight = 64;
constexpr double kMargin = 15;

}  // namespace

void paintNotificationBanner(GraphicsContext& context, double screenWidth) {
  std::optional<NotificationBanner::Content> banner = NotificationBanner::current();
  if (!banner) return;
  context.setFillColor(Color::withWhite(0.1, 0.9));
  context.fillRect({0, 0, screenWidth, kBannerHeight});
  TextOptions options;
  options.color = Color::whiteColor();
  options.maximumLines = 1;
  options.lineBreakMode = LineBreakMode::TruncateTail;
  options.width = screenWidth - 2 * kMargin;
  options.font = Font::boldSystemFont(14);
  context.drawText(banner->title, {kMargin, 20, options.width, 18}, options);
  options.font = Font::systemFont(14);
  context.drawText(banner->body, {kMargin, 39, options.width, 18}, options);
  // The grabber the phone draws at a banner's foot.
  context.setFillColor(Color::withWhite(1, 0.4));
  context.beginPath();
  context.addRoundedRect({screenWidth / 2 - 18, kBannerHeight - 7, 36, 4}, 2);
  context.fillPath();
}

}  // namespace ui
