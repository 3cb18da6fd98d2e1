#include "tools/cloud-sim/SimContent.h"

#include "tools/cloud-sim/SimStore.h"

namespace cloudsim {
namespace {

constexpr std::int64_t kNobody = 0;
constexpr char kArticleKind[] = "article";
constexpr char kActivityKind[] = "activity";

struct BuiltInArticle {
  std::int64_t id;
  const char* kind;
  std::int64_t published;
  const char* createDate;
  const char* title;
  const char* content;
};

// Published before the tests' virtual start (2015-06-15), so that a download from "now" finds them.
constexpr BuiltInArticle kBuiltIn[] = {
    {1001, "养生早8点", 1434240000, "2015-06-14-08-00-00", "晨起一杯温水",
     "起床后先喝一杯温水，再慢慢活动。"},
    {1002, "养生早8点", 1434153600, "2015-06-13-08-00-00", "早餐清淡，血压平稳",
     "少盐少油，多吃蔬菜和全谷物。"},
    {1003, "养生早8点", 1434067200, "2015-06-12-08-00-00", "清晨锻炼别太急", "先热身，运动量循序渐进。"},
    {2001, "血压知识", 1434189600, "2015-06-13-18-00-00", "正确测量血压的方法",
     "静坐五分钟后测量，袖带与心脏同高。"},
    {2002, "血压知识", 1434016800, "2015-06-11-18-00-00", "高血压的早期信号",
     "头晕、头痛、耳鸣时请及时测量。"},
    {3001, "健康食谱", 1433930400, "2015-06-10-18-00-00", "芹菜拌木耳", "芹菜、木耳焯水后凉拌，少放盐。"},
};

}  // namespace

void publishArticle(SimStore& store, nlohmann::json article, std::int64_t publishedSeconds) {
  article["TS"] = publishedSeconds;
  store.addItem(kNobody, kArticleKind, article);
}

void publishActivity(SimStore& store, const nlohmann::json& activity) {
  store.addItem(kNobody, kActivityKind, activity);
}

std::vector<nlohmann::json> publishedArticles(SimStore& store, const std::string& selfUrl) {
  std::vector<nlohmann::json> articles;
  for (const BuiltInArticle& a : kBuiltIn) {
    std::string name = "article-" + std::to_string(a.id);
    articles.push_back({{"DataId", a.id},
                        {"PaperType", a.kind},
                        {"CreateDate", a.createDate},
                        {"Title", a.title},
                        {"PaperContent", a.content},
                        {"PaperUrl", selfUrl + "/articles/" + name},
                        {"ImgUrl", selfUrl + "/pictures/" + name + ".png"},
                        {"TS", a.published}});
  }
  for (nlohmann::json& article : store.items(kNobody, kArticleKind)) articles.push_back(std::move(article));
  return articles;
}

std::vector<nlohmann::json> publishedActivities(SimStore& store) {
  return store.items(kNobody, kActivityKind);
}

}  // namespace cloudsim
