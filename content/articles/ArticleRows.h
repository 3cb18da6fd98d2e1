#pragma once
// What the article list makes of the stored articles: marking a kind read, the rows of a kind in their
// order, the address an article opens, its page-visit record, and the square part of a picture.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/graphics/Image.h"

class BPKnowledge;

namespace article_rows {

using Rows = std::vector<std::shared_ptr<BPKnowledge>>;

// Both lists of pushed articles are marked read; then, with somebody signed in, every stored article of the
// kind (of any owner), saved row by row.
void markRead(const std::string& kind);

// The kind's rows, newest first, rows without a time after the dated ones in the store's order; nullopt
// when the store holds no article at all or the kind has three rows or fewer (the list then stays as it is).
std::optional<Rows> rowsOfKind(const std::string& kind);

// The navigation title of a kind's pages: "养生早点" for "养生早8点", else the kind itself.
std::string pageTitle(const std::string& kind);

bool isPreset(const BPKnowledge& row);

// The row's link to open: nullopt unless it is a web link; from the list's rows with the current person's
// number (for the service's own pages), from the carousel as stored.
std::optional<std::string> webAddress(const BPKnowledge& row, bool forCurrentPerson);

// The page-visit record of an article opened from the list.
platform::Value visitRecord(const BPKnowledge& row);

// The centred square part of the picture (a square picture as it is).
ui::ImagePtr crop(const ui::ImagePtr& image);

}  // namespace article_rows
