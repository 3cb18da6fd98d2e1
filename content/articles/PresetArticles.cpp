/*
 * Turns the built-in titles and texts of one article kind into four dictionary records, then
 * writes those records into the store as BPKnowledge rows. Call presetRecords first with the title
 * and text arrays that belong to the kind, then hand its array to insertMissing. Identifiers, the
 * CreateDate value and the picture number are all derived from the kind. Each picture is read from
 * a named resource while the records are built. insertMissing skips every record whose DataId a
 * stored row already holds, and saves the store once at the end.
 */
#include "content/articles/PresetArticles.h"

#include <algorithm>

#include "common/dates/NXCommDateClass.h"
#include "platform/ui/graphics/Image.h"
#include "store/NXCommDataController.h"
#include "store/StoreStack.h"
#include "store/articles/ArticleKinds.h"
#include "store/model/BPKnowledge.h"

namespace preset_articles {
namespace {

using platform::Value;

// Written as the image link of every preset row. The picture itself goes into dataImageData.
constexpr char kUnusedPictureLink[] = "无用";
// With four records per kind, the two kinds never overlap: identifiers are 10000–10003 and
// 20000–20003, and numbers are 10–13 and 20–23.
constexpr std::size_t kPresetsPerKind = 4;

struct KindNumbers {
  std::int64_t idBase;  // the identifiers are idBase + i
  int dateBase;         // "CreateDate" and the picture "page<n>.jpg" count from here
};

// Any kind that is not the morning-tips kind gets the second set of numbers, including an unknown
// or empty string. For example, the morning-tips kind gives ids 10000 to 10003 and pictures
// page10.jpg to page13.jpg.
KindNumbers numbersOf(const std::string& kind) {
  return kind == articles::kMorningTips ? KindNumbers{10000, 10} : KindNumbers{20000, 20};
}

// The picture resource's PNG bytes; none when the picture is missing.
Value pictureBytes(int number) {
  // Number 12 looks up "page12.jpg", for example. A missing resource or a failed PNG conversion
  // leaves an empty Value; insertMissing sees that isData() is false and leaves the row without an
  // image.
  ui::ImagePtr picture = ui::Image::named("page" + std::to_string(number) + ".jpg");
  std::optional<platform::Data> png = picture ? picture->pngData() : std::nullopt;
  return png ? Value(*png) : Value();
}

}  // namespace

platform::Array presetRecords(const std::string& kind, const std::vector<std::string>& titles,
                              const std::vector<std::string>& texts) {
  const KindNumbers numbers = numbersOf(kind);
  platform::Array records;
  for (std::size_t i = 0; i < kPresetsPerKind; ++i) {
    // One number serves both CreateDate and the picture name. For i = 2 of the second kind, that
    // gives CreateDate "22", page22.jpg and DataId 20002.
    const int number = numbers.dateBase + static_cast<int>(i);
    records.push_back(Value::makeDictionary({
        {"DataId", numbers.idBase + static_cast<std::int64_t>(i)},
        {"PaperType", kind},
        {"CreateDate", std::to_string(number)},
        {"Title", i < titles.size() ? titles[i] : std::string()},
        {"PaperContent", i < texts.size() ? texts[i] : std::string()},
        {"PaperUrl", kPresetLink},
        {"ImgUrl", kUnusedPictureLink},
        {"dataImageData", pictureBytes(number)},
    }));
  }
  return records;
}

void insertMissing(const platform::Array& records) {
  // The stored rows are read once, before the loop. Records in one call that share a DataId are
  // each checked only against rows that existed before the call.
  const std::vector<std::shared_ptr<BPKnowledge>> stored = NXCommDataController::getBPKnowledge();
  auto context = StoreStack::shared().managedObjectContext();
  for (const Value& record : records) {
    const std::int64_t id = record["DataId"].integerValue();
    // The match is on the identifier alone. A stored row of any kind or origin with this id keeps
    // the preset from being written, and that row is not updated either.
    if (std::any_of(stored.begin(), stored.end(), [id](const auto& row) { return row->dataID() == id; }))
      continue;
    auto row = context->insertNewObject<BPKnowledge>();
    row->setDataID(id);
    row->setDataType(record["PaperType"].stringValue());
    // "10" to "23" are no dates of the stored form: preset rows have no time and sort after dated ones.
    row->setDataTime(NXCommDateClass::getDateFromString(record["CreateDate"].stringValue()));
    row->setDataTitle(record["Title"].stringValue());
    row->setDataContent(record["PaperContent"].stringValue());
    row->setDataUrl(record["PaperUrl"].stringValue());
    row->setDataImageUrl(record["ImgUrl"].stringValue());
    if (record["dataImageData"].isData()) row->setDataImageData(record["dataImageData"].data());
    // Preset rows are stored as read, so they never count as unread rows of a kind when the
    // Discover tab decides its red dots.
    row->setDataHasRead(true);
  }
  // The save runs once after all inserts, even when every record was skipped.
  NXCommDataController::saveDataToCoredataLock(context);
}

}  // namespace preset_articles
