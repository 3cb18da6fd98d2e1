/*
 * Reads the stored articles through NXCommDataController and turns single rows into what the
 * article list needs: a web address, a page-visit record and a square crop of a picture. Marking
 * read changes both pushed-article lists in ApplicationDelegateState and, for the two list kinds
 * only, the stored rows. rowsOfKind filters one kind's rows and orders them. It returns nullopt
 * for short lists, so callers keep the rows they already have.
 */
#include "content/articles/ArticleRows.h"

#include <algorithm>

#include "common/links/CloudLinks.h"
#include "common/shell/ApplicationDelegateState.h"
#include "content/articles/PresetArticles.h"
#include "store/CurrentPerson.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/articles/ArticleKinds.h"
#include "store/model/BPKnowledge.h"
#include "store/push/PageVisitRecord.h"

namespace article_rows {
namespace {

using platform::Value;

// The cloud files every article visit of the discover pages under the morning tips' kind.
constexpr char kArticleVisitType[] = "养生早8点";
// With fewer rows of the kind than this, rowsOfKind gives nullopt. A kind with 3 rows leaves the
// list as it is, and one with 4 fills it and the carousel's four slides.
constexpr std::size_t kFewestRowsShown = 4;

// Only entries whose hasRead is 0 are rewritten to 1. Other values are left alone, and an absent
// list is skipped.
void markPushedRead(std::optional<platform::Array>& entries) {
  if (!entries) return;
  for (Value& entry : *entries)
    if (entry["hasRead"].integerValue() == 0) entry.set("hasRead", 1);
}

std::string textOrEmpty(const std::optional<std::string>& text) {
  return text.value_or("");
}

}  // namespace

// The pushed lists are marked before the sign-in and kind checks, so they change even when nobody
// is signed in or the kind is another one. Each stored row is saved right after it is set.
void markRead(const std::string& kind) {
  ApplicationDelegateState& state = ApplicationDelegateState::shared();
  markPushedRead(state.tempLearnArray);
  markPushedRead(state.tempBPKnowledgeArray);
  if (!NXUserDatabaseControllerYQ::getCurrentUser()) return;
  if (kind != articles::kMorningTips && kind != articles::kBloodPressureKnowledge) return;
  auto context = StoreStack::shared().managedObjectContext();
  for (const auto& row : NXCommDataController::getBPKnowledge()) {
    if (row->dataType() != kind || row->dataHasRead().value_or(false)) continue;
    row->setDataHasRead(true);
    NXCommDataController::saveDataToCoredataLock(context);
  }
}

std::optional<Rows> rowsOfKind(const std::string& kind) {
  const Rows all = NXCommDataController::getBPKnowledge();
  Rows rows;
  std::copy_if(all.begin(), all.end(), std::back_inserter(rows),
               [&kind](const auto& row) { return row->dataType() == kind; });
  // The kind is filtered first and the count checked after: 10 rows in the store with 2 of this
  // kind still give nullopt.
  if (all.empty() || rows.size() < kFewestRowsShown) return std::nullopt;
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    std::optional<platform::Date> left = a->dataTime(), right = b->dataTime();
    // Undated rows sort after dated ones: a dated left against an undated right counts as less.
    // Two undated rows compare equal, and stable_sort keeps their store order.
    if (!left || !right) return left.has_value() && !right.has_value();
    // The larger seconds value comes first, so newer rows lead.
    return left->secondsSince1970 > right->secondsSince1970;
  });
  return rows;
}

std::string pageTitle(const std::string& kind) {
  return kind == articles::kMorningTips ? "养生早点" : kind;
}

bool isPreset(const BPKnowledge& row) {
  return row.dataUrl() == preset_articles::kPresetLink;
}

// The person's number is looked up only when asked for; otherwise cloudLinkAddress gets an empty
// optional. A missing link is passed as an empty string.
std::optional<std::string> webAddress(const BPKnowledge& row, bool forCurrentPerson) {
  std::optional<std::int64_t> person;
  if (forCurrentPerson) person = CurrentPerson::resolve().cloudUserNumber();
  return cloudLinkAddress(textOrEmpty(row.dataUrl()), person);
}

// A missing identifier is recorded as 0, and a missing link or title as an empty string.
Value visitRecord(const BPKnowledge& row) {
  return pageVisitRecord(textOrEmpty(row.dataUrl()), textOrEmpty(row.dataTitle()), kArticleVisitType,
                         Value(row.dataID().value_or(0)));
}

// The longer side is cut to the shorter, centred. A 200×300 picture gives the rectangle x 0, y 50,
// 200×200. A square or null picture comes back unchanged.
ui::ImagePtr crop(const ui::ImagePtr& image) {
  if (!image) return nullptr;
  const ui::Size size = image->size();
  if (size.height > size.width)
    return image->cropped({0, (size.height - size.width) / 2, size.width, size.width});
  if (size.width > size.height)
    return image->cropped({(size.width - size.height) / 2, 0, size.height, size.height});
  return image;
}

}  // namespace article_rows
