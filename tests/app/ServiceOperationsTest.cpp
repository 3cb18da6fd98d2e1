// The service operations the shell and the store call reach the loopback cloud through the facade: at a
// start with a stored account, the pushes-seen record, the festival activities and the article pages; a
// page visit when the splash's link is tapped.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "app/services/FacadeServiceOperations.h"
#include "app/splash/FestivalActivity.h"
#include "store/NXCommDataController.h"
#include "tests/app/ShellFixture.h"

namespace {

class ServiceOperationsTest : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The facade's own operations, not the recording ones.
    auto operations = std::make_shared<FacadeServiceOperations>();
    StoreServiceOperations::install(operations);
    ShellServiceOperations::install(operations);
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

}  // namespace
