// The service operations the shell and the store call reach the loopback cloud through the facade: at a
// start with a stored account, the pushes-seen record, the festival activities and the article pages; a
// page visit when the splash's link is tapped. What the cloud answers is stored and shown: the splash's
// activity, every article page of both kinds, a pushed article; the cloud keeps the page visits of the
// account holder and of a chosen member.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/splash/FestivalActivity.h"
#include "app/views/LaunchScreenView.h"
#include "common/images/ImageViewWebImage.h"
#include "store/NXCommDataController.h"
#include "tests/Cloud4Function/support/CloudFamilyMember.h"
#include "tests/app/ShellFixture.h"
#include "tools/cloud-sim/SimContent.h"

namespace {

using platform::Value;

constexpr std::int64_t kNow = static_cast<std::int64_t>(nxtest::kTestStartSeconds);

nlohmann::json article(std::int64_t id, const std::string& kind) {
  return {{"DataId", id},
          {"PaperType", kind},
          {"CreateDate", "2015-06-14-08-30-00"},
          {"Title", "文章 " + std::to_string(id)},
          {"PaperContent", "内容"},
          {"PaperUrl", "https://127.0.0.1/articles/" + std::to_string(id)},
          {"ImgUrl", "https://127.0.0.1/pictures/" + std::to_string(id) + ".png"}};
}

// An activity running for another day, with its one article.
nlohmann::json runningActivity(const std::string& code, int isView, const nlohmann::json& notice) {
  return {{"ActCode", code}, {"ActIsView", isView},     {"ActLimit", "0"},
          {"ActState", 1},   {"EndTime", kNow + 86400}, {"Data", {notice}}};
}

std::vector<std::int64_t> storedArticleIds() {
  std::vector<std::int64_t> ids;
  for (const auto& row : NXCommDataController::getBPKnowledge()) ids.push_back(row->dataID().value_or(0));
  std::sort(ids.begin(), ids.end());
  return ids;
}

class ServiceOperationsTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    useFacadeOperations();
  }
  nlohmann::json sent(const cloudsim::SimRecordedRequest& request, const char* key) {
    auto found = request.form.find(key);
    return found == request.form.end() ? nlohmann::json()
                                       : nlohmann::json::parse(found->second, nullptr, false);
  }
};

TEST_F(ServiceOperationsTest, AStartWithAStoredAccountReachesTheCloudsServiceOperations) {
  auto holder = keepAccount();
  launch();
  passSplash();
  runUntilIdle();

  auto seen = sim->requestsFor("pushLog_Update");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().form.at("QueueNum"), "33");
  nlohmann::json message = sent(seen.front(), "Data");
  EXPECT_EQ(message["UserID"], std::to_string(holder->cloudSerialNumber().value_or(0)));
  EXPECT_EQ(message["Token"], shelltest::kHolderName);
  EXPECT_EQ(message["OS"], "0");

  auto activities = sim->requestsFor("v2/actsonline_download");
  ASSERT_EQ(activities.size(), 1u);
  EXPECT_EQ(activities.front().form.at("QueueNum"), "423");
  auto articles = sim->requestsFor("news_batch_download");
  ASSERT_FALSE(articles.empty());
  EXPECT_EQ(articles.front().form.at("QueueNum"), "49");

  NXCommDataController::uploadPageRemainTime(splashVisitRecord("https://127.0.0.1/moon", "中秋活动"));
  runUntilIdle();
  auto visits = sim->requestsFor("statisH5StayTimes");
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits.front().form.at("surl"), "https://127.0.0.1/moon");
  EXPECT_EQ(visits.front().form.at("stype"), "3");
}

TEST_F(ServiceOperationsTest, TheSplashStoresAndShowsTheActivityTheCloudAnswers) {
  nlohmann::json shown = article(9001, "1"), hidden = article(9002, "1");
  shown["PaperUrl"] = "https://127.0.0.1/moon";
  cloudsim::publishActivity(sim->store(), runningActivity("MOON", 1, shown));
  cloudsim::publishActivity(sim->store(), runningActivity("SPRING", 0, hidden));
  keepSignedInAccount();
  launch();
  EXPECT_TRUE(std::dynamic_pointer_cast<LaunchScreenView>(root()));  // still the splash

  auto activities = NXCommDataController::getFestivalActivities();
  ASSERT_EQ(activities.size(), 2u);
  auto moon = activities[0]->actCode() == "MOON" ? activities[0] : activities[1];
  EXPECT_EQ(moon->actIsView(), Value(1));
  EXPECT_EQ(moon->actLimit(), "0");
  EXPECT_EQ(moon->endTime(), platform::Date::fromSeconds(static_cast<double>(kNow + 86400)));
  std::map<std::int64_t, std::string> pictures;
  for (const auto& row : NXCommDataController::getBPKnowledge())
    if (row->dataType() == "1") pictures[row->dataID().value_or(0)] = row->actCode().value_or("");
  EXPECT_EQ(pictures, (std::map<std::int64_t, std::string>{{9001, "MOON"}, {9002, "SPRING"}}));

  EXPECT_EQ(sd_imageURL(delegate->zView), shown["ImgUrl"].get<std::string>());
  EXPECT_EQ(defaultsText("ImgLinkUrl"), "https://127.0.0.1/moon");
  EXPECT_EQ(defaultsText("ImgLinkUrlTitle"), "文章 9001");
}

TEST_F(ServiceOperationsTest, EveryArticlePageOfBothKindsIsStoredOncePerArticle) {
  // More knowledge articles than a page holds; the 50th and 51st newest share their time, where the first
  // page ends.
  for (std::int64_t i = 0; i < 52; ++i) {
    std::int64_t published = kNow - 60 * (i == 50 ? 50 : i + 1);
    cloudsim::publishArticle(sim->store(), article(7000 + i, "血压知识"), published);
  }
  cloudsim::publishArticle(sim->store(), article(8000, "健康食谱"), kNow - 60);
  std::vector<std::int64_t> published;
  for (const nlohmann::json& a : cloudsim::publishedArticles(sim->store(), sim->url()))
    if (a["PaperType"] == "养生早8点" || a["PaperType"] == "血压知识") published.push_back(a["DataId"]);
  std::sort(published.begin(), published.end());

  keepSignedInAccount();
  launch();
  passSplash();
  runUntilIdle();
  EXPECT_EQ(storedArticleIds(), published);
  EXPECT_EQ(defaultsText("PaperType"), "养生早8点");
  EXPECT_EQ(defaultsText("DownloadBPKnowledges"), "0");

  // Downloaded again: nothing twice.
  NXCommDataController::downloadBPKnowledgesData();
  runUntilIdle();
  EXPECT_EQ(storedArticleIds(), published);

  // A pushed article comes on its own, also of a kind the pages leave out.
  NXCommDataController::downloadBPKnowledgeData(Value(8000));
  runUntilIdle();
  published.push_back(8000);
  EXPECT_EQ(storedArticleIds(), published);
}

TEST_F(ServiceOperationsTest, APageVisitIsKeptByTheCloudForTheHolderAndForTheChosenMember) {
  auto holder = keepSignedInAccount();
  std::int64_t holderId = holder->cloudSerialNumber().value_or(0);
  std::int64_t memberId =
      nxtest::keepCloudFamilyMember(sim->store(), *holder, "妈妈")->memberCloudSerialNumber().value_or(0);
  launch();
  passSplash();
  runUntilIdle();

  NXCommDataController::uploadPageRemainTime(splashVisitRecord("https://127.0.0.1/holder", "A"));
  runUntilIdle();
  // A member's visit names the member by number and carries the member's token as its account name.
  platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(memberId));
  NXCommDataController::uploadPageRemainTime(splashVisitRecord("https://127.0.0.1/member", "B"));
  runUntilIdle();

  auto kept = [&](std::int64_t person) {
    std::vector<std::string> pages;
    for (const nlohmann::json& visit : sim->store().items(person, "pageStay")) pages.push_back(visit["surl"]);
    return pages;
  };
  EXPECT_EQ(kept(holderId), std::vector<std::string>{"https://127.0.0.1/holder"});
  EXPECT_EQ(kept(memberId), std::vector<std::string>{"https://127.0.0.1/member"});
}

}  // namespace
