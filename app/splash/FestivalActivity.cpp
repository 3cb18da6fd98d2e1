/*
 * Finds an activity's picture in the store, decides whether the splash offers its link, and builds
 * the visit record that a tap on the link produces.
 */
#include "app/splash/FestivalActivity.h"

#include "store/StoreStack.h"
#include "store/model/BPKnowledge.h"
#include "store/push/PageVisitRecord.h"

namespace {

constexpr char kPictureType[] = "1";
constexpr char kStoredAccountsOnly[] = "-1";
constexpr char kSplashVisit[] = "3";

}  // namespace

std::shared_ptr<BPKnowledge> festivalPicture(const std::string& code) {
  auto context = StoreStack::shared().managedObjectContext();
  // Without a context there is nothing to fetch, so the answer is null, as when nothing matches.
  if (!context) return nullptr;
  objectstore::FetchRequest request;
  request.predicate = objectstore::Predicate::equal("actCode", code) &&
                      objectstore::Predicate::equal("dataType", kPictureType);
  request.fetchLimit = 1;
  auto found = context->fetch<BPKnowledge>(request);
  return found.empty() ? nullptr : found.front();
}

std::optional<SplashLink> splashLink(const FestivalShow& show, bool accountStored) {
  // A missing picture and a picture without a URL both give an empty url, so both end in nullopt.
  std::string url = show.picture ? show.picture->dataUrl().value_or("") : "";
  if (url.empty()) return std::nullopt;
  // Only the limit "-1" with no stored account hides the link; any other limit value leaves it
  // offered.
  if (show.limit == kStoredAccountsOnly && !accountStored) return std::nullopt;
  return SplashLink{url, show.picture->dataTitle().value_or("")};
}

platform::Value splashVisitRecord(const std::string& url, const std::string& title) {
  return pageVisitRecord(url, title, kSplashVisit, platform::Value(0));
}
