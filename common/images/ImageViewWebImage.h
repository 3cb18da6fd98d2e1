#pragma once
// Loading a picture by URL into an image view that lists reuse while they scroll: a new load cancels the
// view's previous one, the placeholder shows meanwhile, and the completion gets back the data identifier
// the caller chose (an article's or a member's), so the picture reaches the right record even when the view
// shows another row by then. Completions run on the main thread; main thread callers.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/images/ImageDownloadService.h"
#include "platform/foundation/Value.h"
#include "platform/ui/views/ImageView.h"

// The key under which an image view keeps its current load.
inline constexpr const char* kImageViewImageLoadKey = "UIImageViewImageLoad";

// (image or nothing, error or nothing, cache type, the URL asked for, the caller's data identifier).
using ImageViewLoadCompleted =
    std::function<void(ui::ImagePtr, const std::optional<ImageLoadError>&, int cacheType,
                       const std::optional<std::string>& url, const platform::Value& dataID)>;

void sd_setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& url,
                        const platform::Value& dataID, ui::ImagePtr placeholder,
                        ImageViewLoadCompleted completed);
void sd_setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& url,
                        ui::ImagePtr placeholder, unsigned options, const platform::Value& dataID,
                        ImageLoadProgress progress, ImageViewLoadCompleted completed);

// The view's bookkeeping, kept by the image service.
void sd_cancelCurrentImageLoad(const std::shared_ptr<ui::ImageView>& view);
std::optional<std::string> sd_imageURL(const std::shared_ptr<ui::ImageView>& view);
void sd_setShowActivityIndicatorView(const std::shared_ptr<ui::ImageView>& view, bool show);
bool sd_showActivityIndicatorView(const std::shared_ptr<ui::ImageView>& view);
void sd_addActivityIndicator(const std::shared_ptr<ui::ImageView>& view);
void sd_removeActivityIndicator(const std::shared_ptr<ui::ImageView>& view);
