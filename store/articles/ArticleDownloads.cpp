// The paged download of both article kinds (the morning health tips, then the blood-pressure knowledge), and
// the download of one article announced by a push.

#include "store/articles/ArticleDownloads.h"

#include <cmath>

#include "common/notifications/ArticleNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/articles/ArticleKinds.h"
#include "store/services/ObjectText.h"
#include "store/services/StoreServiceOperations.h"

namespace {

using platform::Value;

constexpr int kArticlesPageSize = 50;
constexpr int kArticlesQueueNub = 49;
constexpr int kArticleQueueNub = 52;

// The value under `key`; `initial` is written (and kept at once) when the key is missing.
std::string valueOrInitial(const char* key, const char* initial) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (auto kept = defaults.string(key)) return *kept;
  defaults.setString(key, initial);
  defaults.synchronize();
  return initial;
}

void setAndKeep(const char* key, const std::string& value) {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.setString(key, value);
  defaults.synchronize();
}

void postArticlesStored() {
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  const void* sender = NXCommDataController::classObject();
  center.post(kRefreshRedDotNotification, sender);
  center.post(kReshBadgeOnItemNotification, sender);
  center.post(kRefreshLearnTableViewNotification, sender);
}

void storeArticles(const Value& articles) {
  for (const Value& article : articles.array()) {
    NXCommDataController::saveAlertData(article, article["PaperType"].stringValue(), Value(0));
  }
}

// A page of the kind arrived: keep its stamp and articles, then ask for the next, older page; an empty page
// completes the kind and moves on to the other one, which pages from now on its own stamps (the last stamp
// of one kind says nothing about the other's articles).
void pageReceived(const Value& reply) {
  setAndKeep(articles::kDownloadStampKey, reply["EndTs"].description());
  const Value& page = reply["Data"];
  storeArticles(page);
  if (!page.array().empty()) {
    NXCommDataController::downloadBPKnowledgesData();
    return;
  }
  std::string kind = platform::UserDefaults::standard().string(articles::kPaperTypeKey).value_or("");
  if (kind == articles::kMorningTips) {
    setAndKeep(articles::kPaperTypeKey, articles::kBloodPressureKnowledge);
    setAndKeep(articles::kDownloadStampKey, "0");
    NXCommDataController::downloadBPKnowledgesData();
  } else if (kind == articles::kBloodPressureKnowledge) {
    setAndKeep(articles::kPaperTypeKey, articles::kMorningTips);
  }
  setAndKeep(articles::kDownloadStampKey, "0");
  postArticlesStored();
}

}  // namespace

void articles::downloadFromTheStart() {
  setAndKeep(kPaperTypeKey, kMorningTips);
  setAndKeep(kDownloadStampKey, "0");
}

void NXCommDataController::downloadBPKnowledgesData() {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::string kind = valueOrInitial(articles::kPaperTypeKey, articles::kMorningTips);
  std::string stamp = valueOrInitial(articles::kDownloadStampKey, "0");
  if (!holder) return;
  auto cloud = StoreServiceOperations::installed();
  if (!cloud) return;

  std::int64_t begin = stamp == "0"
                           ? static_cast<std::int64_t>(std::trunc(platform::Date::now().secondsSince1970))
                           : Value(stamp).integerValue() - 1;
  Value request = Value::makeDictionary(
      {{"BeginTS", begin}, {"EndTS", 0}, {"PageSize", kArticlesPageSize}, {"NewsType", kind}});
  cloud->cloudCommandDownloadManyFilesInfoWithUserName(
      holder->NuvexaCloud().value_or(""), objectText(holder->cloudSerialNumber()), request, pageReceived,
      [](const Value&) {}, Value(kArticlesQueueNub));
}

void NXCommDataController::downloadBPKnowledgeData(const Value& dataID) {
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  auto cloud = StoreServiceOperations::installed();
  if (!holder || !cloud) return;
  Value request = Value::makeDictionary({{"PaperKey", dataID}, {"fileID", dataID}});
  cloud->cloudCommandDownloadFileInfoUserName(
      holder->NuvexaCloud().value_or(""), objectText(holder->cloudSerialNumber()), request,
      [](const Value& article) {
        NXCommDataController::saveAlertData(article, article["PaperType"].stringValue(), Value(0));
        postArticlesStored();
      },
      [](const Value&) {}, Value(kArticleQueueNub));
}
