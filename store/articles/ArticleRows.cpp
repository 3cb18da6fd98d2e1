// Health articles and festival activities as rows of the store: inserting a downloaded article or festival
// notice once per identifier, filling a row from a downloaded dictionary, and the plain reads and clean-up.

#include "common/dates/NXCommDateClass.h"
#include "store/NXCommDataController.h"
#include "store/StoreStack.h"
#include "store/articles/ArticleKinds.h"

namespace {

using objectstore::FetchRequest;
using objectstore::Predicate;
using platform::Value;

// Null gives no text; anything else gives its description, so a numeric field such as a
// "PaperType" of 1 is kept as "1".
std::optional<std::string> textOf(const Value& value) {
  if (value.isNull()) return std::nullopt;
  return value.description();
}

std::shared_ptr<objectstore::Context> context() {
  return StoreStack::shared().managedObjectContext();
}

// Matches on the integer form of the identifier and stops at the first row, since only presence
// matters.
bool isStored(const std::shared_ptr<objectstore::Context>& store, const Value& dataID) {
  FetchRequest request;
  request.predicate = Predicate::equal("dataID", dataID.integerValue());
  request.fetchLimit = 1;
  return !store->fetch<BPKnowledge>(request).empty();
}

}  // namespace

// Stores one downloaded article or festival notice as a row, once per "DataId", and saves the
// context at once.
void NXCommDataController::saveAlertData(const Value& article, const std::string& alertType,
                                         const Value& actCode) {
  bool articleKind = alertType == articles::kMorningTips || alertType == articles::kBloodPressureKnowledge ||
                     alertType == articles::kHealthyRecipes;
  bool festivalNotice = alertType == articles::kFestivalActivity;
  // Any other kind is dropped without a row.
  if (!articleKind && !festivalNotice) return;
  auto store = context();
  // With no context, because the store could not be opened, nothing is stored.
  if (!store) return;
  // An article already stored is never overwritten.
  if (isStored(store, article["DataId"])) return;
  auto row = store->insertNewObject<BPKnowledge>();
  if (articleKind) {
    modifyBPKnowledge(article, row, alertType);
  } else {
    modifyFABPKnowledge(article, row, actCode);
  }
  // One save per row; a failed save is logged and the row stays pending in the context.
  saveDataToCoredataLock(store);
}

// The type stored is the article's own "PaperType", not the kind passed in.
void NXCommDataController::modifyBPKnowledge(const Value& article, const std::shared_ptr<BPKnowledge>& row,
                                             const std::string& /*alertType*/) {
  if (!row) return;
  row->setDataID(article["DataId"].integerValue());
  row->setDataType(textOf(article["PaperType"]));
  const Value& created = article["CreateDate"];
  // A "CreateDate" that is not text leaves the time empty.
  row->setDataTime(created.isString() ? NXCommDateClass::getDateFromString(created.string()) : std::nullopt);
  row->setDataTitle(textOf(article["Title"]));
  row->setDataContent(textOf(article["PaperContent"]));
  row->setDataUrl(textOf(article["PaperUrl"]));
  row->setDataImageUrl(textOf(article["ImgUrl"]));
  // A new row has no picture name, no image data, and is unread.
  row->setDataPicName(std::nullopt);
  row->setDataImageData(std::nullopt);
  row->setDataHasRead(false);
}

void NXCommDataController::modifyFABPKnowledge(const Value& article, const std::shared_ptr<BPKnowledge>& row,
                                               const Value& actCode) {
  modifyBPKnowledge(article, row, articles::kFestivalActivity);
  // The activity code comes from the caller, not from the notice.
  if (row) row->setActCode(textOf(actCode));
}

std::vector<std::shared_ptr<BPKnowledge>> NXCommDataController::getBPKnowledge() {
  auto store = context();
  // Every row, unfiltered; empty when there is no context.
  return store ? store->fetch<BPKnowledge>(FetchRequest{}) : std::vector<std::shared_ptr<BPKnowledge>>{};
}

std::vector<std::shared_ptr<FestivalActivities>> NXCommDataController::getFestivalActivities() {
  auto store = context();
  return store ? store->fetch<FestivalActivities>(FetchRequest{})
               : std::vector<std::shared_ptr<FestivalActivities>>{};
}

// Deletes every festival activity and each article row that shares its code, then saves once for
// all of them.
void NXCommDataController::deleFestivalActivities() {
  auto store = context();
  if (!store) return;
  for (const auto& activity : store->fetch<FestivalActivities>(FetchRequest{})) {
    // An activity without a code has no pictures to find.
    if (auto code = activity->actCode()) {
      FetchRequest pictures;
      pictures.predicate = Predicate::equal("actCode", *code);
      for (const auto& picture : store->fetch<BPKnowledge>(pictures)) store->deleteObject(picture);
    }
    store->deleteObject(activity);
  }
  saveDataToCoredataLock(store);
}
