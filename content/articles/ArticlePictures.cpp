/*
 * Shows an article's picture in an image view. Stored bytes are used at once; otherwise the
 * picture is fetched from the article's URL with a placeholder shown meanwhile. A fetched picture
 * is written as PNG into the matching stored row, and the store is saved, so later showings use
 * the stored bytes. Every shown picture first passes through the caller's shape function.
 */
#include "content/articles/ArticlePictures.h"

#include "common/images/ImageViewWebImage.h"
#include "store/NXCommDataController.h"
#include "store/StoreStack.h"
#include "store/model/BPKnowledge.h"

namespace article_pictures {
namespace {

constexpr char kPlaceholderPicture[] = "girl1.png";

void keep(const article_rows::Rows& rows, std::int64_t dataID, const ui::Image& picture) {
  // Only the first row with the id is updated. The save runs even when the picture yields no PNG
  // data.
  for (const auto& row : rows) {
    if (row->dataID() != dataID) continue;
    if (std::optional<platform::Data> png = picture.pngData()) row->setDataImageData(*png);
    NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext());
    return;
  }
}

}  // namespace

void show(const std::shared_ptr<ui::ImageView>& view, const BPKnowledge& article,
          std::function<article_rows::Rows()> candidates, Shape shape) {
  if (!view) return;
  if (std::optional<platform::Data> stored = article.dataImageData()) {
    // A reused row's view may still be fetching the picture of the article it showed before.
    sd_cancelCurrentImageLoad(view);
    view->setImage(shape(ui::Image::fromData(*stored)));
    return;
  }
  std::weak_ptr<ui::ImageView> weakView = view;
  // The article's id travels with the request and comes back in the completion, so the picture is
  // stored against the article that asked for it even if the view has since been reused. An
  // article without an id uses 0.
  sd_setImageWithURL(view, article.dataImageUrl(), platform::Value(article.dataID().value_or(0)),
                     ui::Image::named(kPlaceholderPicture),
                     [weakView, candidates = std::move(candidates), shape = std::move(shape)](
                         ui::ImagePtr picture, const std::optional<ImageLoadError>&, int,
                         const std::optional<std::string>&, const platform::Value& dataID) {
                       if (!picture) return;
                       // The candidate rows are fetched when the picture arrives, so rows added or
                       // removed during the download are taken into account.
                       keep(candidates(), dataID.integerValue(), *picture);
                       // The picture is stored even when the view is gone; it is only shown if the
                       // view still exists.
                       if (auto shown = weakView.lock()) shown->setImage(shape(picture));
                     });
}

}  // namespace article_pictures
