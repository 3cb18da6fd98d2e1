#pragma once
// An article's picture in an image view: the stored picture at once; any other fetched by the article's
// picture link with "girl1.png" shown meanwhile, then kept (whole, as PNG) on the first of the candidate rows
// that carries the article's identifier, so that it is fetched only once. A failed fetch keeps the
// placeholder and stores nothing.

#include <functional>
#include <memory>

#include "content/articles/ArticleRows.h"
#include "platform/ui/graphics/Image.h"

namespace ui {
class ImageView;
}

namespace article_pictures {

// What the view shows of a picture (the whole picture, or its centred square).
using Shape = std::function<ui::ImagePtr(const ui::ImagePtr&)>;

void show(const std::shared_ptr<ui::ImageView>& view, const BPKnowledge& article,
          std::function<article_rows::Rows()> candidates, Shape shape);

}  // namespace article_pictures
