/*
 * Binds image views to the image service. A view's current URL, its load operation and its
 * indicator flag live in the registry, keyed by the view's address, while the picture, the
 * placeholder and an activity-indicator subview are set on the view itself. Each new request
 * cancels the view's previous load first. The callback handed to the service holds the view only
 * weakly, does its view work on the main thread, and waits for that work before returning.
 */
#include "common/images/ImageViewWebImage.h"

#include <future>

#include "common/images/ImageLoadRegistry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/ActivityIndicatorView.h"

namespace {

constexpr const char* kIndicatorIdentifier = "ImageLoadActivityIndicator";

platform::Liveness livenessOf(const std::shared_ptr<ui::ImageView>& view) {
  // A weak pointer to the view serves as its liveness, which lets the registry notice when the
  // view is gone.
  return std::weak_ptr<const void>(view);
}

void onMain(std::function<void()> task) {
  if (platform::RunLoop::main().isMainThread())
    task();
  else
    platform::dispatchMain(std::move(task));
}

void onMainAndWait(const std::function<void()>& task) {
  // Runs inline on the main thread, where waiting for a posted task would never finish.
  if (platform::RunLoop::main().isMainThread()) {
    task();
    return;
  }
  std::promise<void> done;
  // Capturing by reference works only because this thread waits below until the task has run.
  platform::dispatchMain([&] {
    task();
    done.set_value();
  });
  done.get_future().wait();
}

std::shared_ptr<ui::View> indicatorOf(const std::shared_ptr<ui::ImageView>& view) {
  for (const auto& subview : view->subviews()) {
    // Found by identifier, so the indicator is recognised no matter how many loads the view has
    // had.
    if (subview->identifier() == kIndicatorIdentifier) return subview;
  }
  return nullptr;
}

}  // namespace

void sd_setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& url,
                        const platform::Value& dataID, ui::ImagePtr placeholder,
                        ImageViewLoadCompleted completed) {
  // Passes no options and no progress callback.
  sd_setImageWithURL(view, url, std::move(placeholder), 0, dataID, nullptr, std::move(completed));
}

void sd_setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& url,
                        ui::ImagePtr placeholder, unsigned options, const platform::Value& dataID,
                        ImageLoadProgress progress, ImageViewLoadCompleted completed) {
  ImageLoadRegistry& registry = ImageLoadRegistry::shared();
  // A cancelled load calls nothing more, so a late picture for the previous URL cannot replace
  // this one's.
  sd_cancelCurrentImageLoad(view);
  registry.setURL(view.get(), livenessOf(view), url);

  std::weak_ptr<ui::ImageView> weakView = view;
  // Without the delay option the placeholder shows at once; with it, the placeholder shows only
  // when the load gives no picture.
  if (!(options & kImageOptionDelayPlaceholder)) {
    onMain([weakView, placeholder] {
      if (auto shown = weakView.lock()) shown->setImage(placeholder);
    });
  }

  if (!url) {
    // A missing URL ends with error -1, cache type 0 and no URL, and no load is started.
    onMain([weakView, dataID, completed] {
      if (auto shown = weakView.lock()) sd_removeActivityIndicator(shown);
      if (completed)
        completed(nullptr, ImageLoadError{kImageLoadErrorDomain, -1, "Trying to load a nil url"}, 0,
                  std::nullopt, dataID);
    });
    return;
  }

  // The indicator is added only if the view's flag was set beforehand through
  // sd_setShowActivityIndicatorView.
  if (sd_showActivityIndicatorView(view)) sd_addActivityIndicator(view);
  // The service's callback holds the view weakly, so a pending load does not keep the view alive,
  // and the callback does nothing once the view is gone.
  auto result = [weakView, options, placeholder, dataID, completed, url](
                    ui::ImagePtr image, const std::optional<ImageLoadError>& error, int cacheType,
                    bool finished, const std::string&) {
    {
      auto shown = weakView.lock();
      if (!shown) return;
      // The indicator is removed on every callback, finished or not.
      onMain([shown] { sd_removeActivityIndicator(shown); });
    }
    // Waits for the main thread so that image, error and the rest, captured by reference, stay
    // valid for the whole of the view work.
    onMainAndWait([&] {
      auto shown = weakView.lock();
      if (!shown) return;
      // With the avoid-auto-set option and a completion, the picture goes to the completion and
      // the view keeps what it shows; this call comes even when the load is not finished.
      if (image && (options & kImageOptionAvoidAutoSetImage) && completed) {
        completed(image, error, cacheType, url, dataID);
        return;
      }
      if (image) {
        shown->setImage(image);
        shown->setNeedsLayout();
      } else if (options & kImageOptionDelayPlaceholder) {
        shown->setImage(placeholder);
        shown->setNeedsLayout();
      }
      // In every other case the completion runs only on the load's last callback.
      if (completed && finished) completed(image, error, cacheType, url, dataID);
    });
  };
  // On a memory hit the completion has already run by the time the operation is returned and
  // registered.
  auto operation =
      ImageDownloadService::installed()->downloadImage(*url, options, std::move(progress), std::move(result));
  // Stored under the image-view key, where the next request or sd_cancelCurrentImageLoad finds it.
  registry.setOperation(view.get(), livenessOf(view), kImageViewImageLoadKey, std::move(operation));
}

void sd_cancelCurrentImageLoad(const std::shared_ptr<ui::ImageView>& view) {
  ImageLoadRegistry::shared().cancelOperation(view.get(), kImageViewImageLoadKey);
}

std::optional<std::string> sd_imageURL(const std::shared_ptr<ui::ImageView>& view) {
  return ImageLoadRegistry::shared().url(view.get());
}

void sd_setShowActivityIndicatorView(const std::shared_ptr<ui::ImageView>& view, bool show) {
  ImageLoadRegistry::shared().setShowsActivityIndicator(view.get(), livenessOf(view), show);
}

bool sd_showActivityIndicatorView(const std::shared_ptr<ui::ImageView>& view) {
  return ImageLoadRegistry::shared().showsActivityIndicator(view.get());
}

void sd_addActivityIndicator(const std::shared_ptr<ui::ImageView>& view) {
  // Keeps the view to at most one indicator.
  if (indicatorOf(view)) return;
  auto indicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  indicator->setIdentifier(kIndicatorIdentifier);
  // Flexible margins on all sides keep the indicator centred when the view is resized.
  indicator->setAutoresizingMask(ui::Autoresizing::FlexibleLeftMargin |
                                 ui::Autoresizing::FlexibleRightMargin | ui::Autoresizing::FlexibleTopMargin |
                                 ui::Autoresizing::FlexibleBottomMargin);
  indicator->setCenter(ui::Point{view->bounds().midX(), view->bounds().midY()});
  view->addSubview(indicator);
  indicator->startAnimating();
}

void sd_removeActivityIndicator(const std::shared_ptr<ui::ImageView>& view) {
  if (auto indicator = indicatorOf(view)) indicator->removeFromSuperview();
}
