#pragma once
// The cloud's published content, the same for every account: health articles and festival activities. A few
// articles are built in; tests (or an operator) publish more, kept in the store as records of nobody.
// Articles carry their publish time "TS" (seconds since 1970), which orders the article pages and is not
// handed out.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cloudsim {

class SimStore;

// `article` as the cloud hands it out: "DataId", "PaperType", "CreateDate", "Title", "PaperContent",
// "PaperUrl", "ImgUrl".
void publishArticle(SimStore& store, nlohmann::json article, std::int64_t publishedSeconds);
// `activity` as the cloud hands it out: "ActCode", "ActIsView", "ActLimit", "ActState", "EndTime" and its
// articles under "Data".
void publishActivity(SimStore& store, const nlohmann::json& activity);

// The built-in articles (their addresses under `selfUrl`) and the published ones, each with its "TS".
std::vector<nlohmann::json> publishedArticles(SimStore& store, const std::string& selfUrl);
std::vector<nlohmann::json> publishedActivities(SimStore& store);

}  // namespace cloudsim
