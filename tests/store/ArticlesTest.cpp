// Health articles in the store: the paged download of both kinds, one pushed article, rows inserted once
// per identifier, and festival activities removed with their pictures only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/notifications/ArticleNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "tests/store/RecordingServiceOperations.h"
#include "tests/store/StoreFixture.h"

namespace {

using platform::Value;
using storetest::RecordingServiceOperations;
using ::testing::ElementsAre;

// Builds one cloud article dictionary in which only the identifier, the kind and the title vary.
// The title defaults so that only the insertion test has to pass its own. "CreateDate" uses the
// "yyyy-MM-dd-HH-mm-ss" form whose parsed value that test checks.
Value article(std::int64_t id, const std::string& kind, const std::string& title = "标题") {
  return Value::makeDictionary({{"DataId", id},
                                {"PaperType", kind},
                                {"CreateDate", "2015-06-14-08-30-00"},
                                {"Title", title},
                                {"PaperContent", "内容"},
                                {"PaperUrl", "https://127.0.0.1/a"},
                                {"ImgUrl", "https://127.0.0.1/a.png"}});
}

// Wraps articles in a page with its "EndTs" stamp. When a page has articles, the next request
// starts one second before this stamp: 1434000000 gives a BeginTS of 1433999999, as the first test
// checks.
Value page(std::int64_t endTs, platform::Array articles) {
  return Value::makeDictionary({{"EndTs", endTs}, {"Data", Value(std::move(articles))}});
}

class ArticlesTest : public storetest::StoreFixture {
 protected:
  // The recording cloud is installed before any download, so each request is captured and answered
  // by hand rather than sent. Each observer appends the name of the notification, which keeps the
  // order of posting checkable.
  void SetUp() override {
    StoreFixture::SetUp();
    StoreServiceOperations::install(cloud);
    for (const char* name :
         {kRefreshRedDotNotification, kReshBadgeOnItemNotification, kRefreshLearnTableViewNotification}) {
      platform::NotificationCenter::defaultCenter().addObserver(
          this, name, [this](const platform::Notification& n) { posted.push_back(n.name); });
    }
  }
  // Saves a user with the phone number "13800000000" and the number 4711, then makes that user
  // current. Downloads send these two values as userName and the text userID "4711".
  void signIn() {
    makeUser("13800000000", 4711);
    save();
    NXUserDatabaseControllerYQ::setCurrentUser("13800000000");
  }
  // An absent key reads as "<missing>", so an assertion can tell a key that was never written from
  // an empty one.
  std::string defaultsText(const char* key) {
    return platform::UserDefaults::standard().string(key).value_or("<missing>");
  }
  // Each recorded call keeps its request and its result and error callbacks. A follow-up request
  // appears only after a test invokes one of these callbacks.
  std::shared_ptr<RecordingServiceOperations> cloud = std::make_shared<RecordingServiceOperations>();
  std::vector<std::string> posted;
};

TEST_F(ArticlesTest, BothKindsArePagedToTheirEndAndTheKindReturnsToMorningTips) {
  signIn();
  NXCommDataController::downloadBPKnowledgesData();
  // Without a kept stamp, the first request starts at the test's start time with EndTS 0 and the
  // tips kind.
  ASSERT_EQ(cloud->calls.size(), 1u);
  const auto& first = cloud->calls[0];
  EXPECT_EQ(first.userName, "13800000000");
  EXPECT_EQ(first.userID, "4711");
  EXPECT_EQ(first.queueNub, Value(49));
  EXPECT_EQ(first.data,
            Value::makeDictionary({{"BeginTS", static_cast<std::int64_t>(nxtest::kTestStartSeconds)},
                                   {"EndTS", 0},
                                   {"PageSize", 50},
                                   {"NewsType", "养生早8点"}}));

  // A full page asks for the next, older one from its stamp, and posts nothing yet.
  first.result(page(1434000000, {article(1, "养生早8点"), article(2, "养生早8点")}));
  ASSERT_EQ(cloud->calls.size(), 2u);
  EXPECT_EQ(cloud->calls[1].data["BeginTS"], Value(1433999999));
  EXPECT_TRUE(posted.empty());
  // The two articles are stored before the next page is answered, so each page is saved as it
  // arrives.
  EXPECT_EQ(NXCommDataController::getBPKnowledge().size(), 2u);

  // The empty page ends the tips: the knowledge kind starts from now on its own stamps (not from the tips'
  // last one), the stamp goes back to "0" and the three notifications are posted once, in order.
  cloud->calls[1].result(page(1433000000, {}));
  ASSERT_EQ(cloud->calls.size(), 3u);
  EXPECT_EQ(cloud->calls[2].data["NewsType"], Value("血压知识"));
  EXPECT_EQ(cloud->calls[2].data["BeginTS"], Value(static_cast<std::int64_t>(nxtest::kTestStartSeconds)));
  EXPECT_EQ(defaultsText("DownloadBPKnowledges"), "0");
  EXPECT_THAT(posted, ElementsAre("RefreshRedDot", "ReshBadgeOnItem", "RefreshLearnTableView"));

  // The empty knowledge page ends the run with the tips kind again and starts nothing further.
  cloud->calls[2].result(page(1432000000, {}));
  // Still three calls: an empty page of the second kind starts no fourth request.
  EXPECT_EQ(cloud->calls.size(), 3u);
  EXPECT_EQ(defaultsText("PaperType"), "养生早8点");
  EXPECT_EQ(defaultsText("DownloadBPKnowledges"), "0");
  // The end of each kind posts the same three notifications again, 3 + 3 = 6.
  EXPECT_EQ(posted.size(), 6u);
}

TEST_F(ArticlesTest, AKeptStampContinuesOneSecondBeforeItAndNoHolderAsksNothing) {
  // With no current user no request is made, yet the kind and the stamp are still reset to their
  // defaults.
  NXCommDataController::downloadBPKnowledgesData();
  EXPECT_TRUE(cloud->calls.empty());
  EXPECT_EQ(defaultsText("PaperType"), "养生早8点");
  EXPECT_EQ(defaultsText("DownloadBPKnowledges"), "0");

  signIn();
  platform::UserDefaults::standard().setString("DownloadBPKnowledges", "1430000000");
  platform::UserDefaults::standard().setString("PaperType", "血压知识");
  NXCommDataController::downloadBPKnowledgesData();
  ASSERT_EQ(cloud->calls.size(), 1u);
  // The kept stamp less one second, 1430000000 − 1 = 1429999999, together with the kept kind.
  EXPECT_EQ(cloud->calls[0].data["BeginTS"], Value(1429999999));
  EXPECT_EQ(cloud->calls[0].data["NewsType"], Value("血压知识"));
  // A failed page leaves the stamp and the kind as they were.
  cloud->calls[0].error(Value("101"));
  EXPECT_EQ(defaultsText("DownloadBPKnowledges"), "1430000000");
  EXPECT_EQ(defaultsText("PaperType"), "血压知识");
}

TEST_F(ArticlesTest, APushedArticleIsStoredAndAnnounced) {
  signIn();
  // The key 77 of the pushed article is sent under both "PaperKey" and "fileID".
  NXCommDataController::downloadBPKnowledgeData(Value(77));
  ASSERT_EQ(cloud->calls.size(), 1u);
  EXPECT_EQ(cloud->calls[0].data, Value::makeDictionary({{"PaperKey", 77}, {"fileID", 77}}));
  EXPECT_EQ(cloud->calls[0].queueNub, Value(52));
  // The answer is a single article dictionary, not a page with "Data".
  cloud->calls[0].result(article(77, "血压知识"));
  ASSERT_EQ(NXCommDataController::getBPKnowledge().size(), 1u);
  EXPECT_THAT(posted, ElementsAre("RefreshRedDot", "ReshBadgeOnItem", "RefreshLearnTableView"));
}

TEST_F(ArticlesTest, RowsAreInsertedOncePerIdentifierForTheStoredKindsOnly) {
  struct Case {
    std::string kind;
    bool stored;
  };
  // Four kinds are stored, while "1" and the empty kind are not. The identifier 100 + before
  // differs in each case, so no insertion is skipped as a duplicate.
  for (const Case& c : {Case{"养生早8点", true}, Case{"血压知识", true}, Case{"健康食谱", true},
                        Case{"节日活动", true}, Case{"1", false}, Case{"", false}}) {
    std::size_t before = NXCommDataController::getBPKnowledge().size();
    NXCommDataController::saveAlertData(article(100 + static_cast<int>(before), c.kind), c.kind, Value("A1"));
    EXPECT_EQ(NXCommDataController::getBPKnowledge().size(), before + (c.stored ? 1 : 0)) << c.kind;
  }

  // The same identifier 5 is saved twice. The second save is skipped rather than applied as an
  // update, so the first title survives. The restart reloads the rows from the persisted store.
  NXCommDataController::saveAlertData(article(5, "养生早8点", "原标题"), "养生早8点", Value(0));
  NXCommDataController::saveAlertData(article(5, "养生早8点", "新标题"), "养生早8点", Value(0));
  restart();
  std::shared_ptr<BPKnowledge> row;
  for (const auto& candidate : NXCommDataController::getBPKnowledge())
    if (candidate->dataID() == 5) row = candidate;
  ASSERT_TRUE(row);
  EXPECT_EQ(row->dataTitle(), "原标题");
  EXPECT_EQ(row->dataType(), "养生早8点");
  EXPECT_EQ(row->dataUrl(), "https://127.0.0.1/a");
  EXPECT_EQ(row->dataImageUrl(), "https://127.0.0.1/a.png");
  // For this kind and a third argument of Value(0), the new row is unread and has no activity
  // code.
  EXPECT_EQ(row->dataHasRead(), false);
  EXPECT_EQ(row->actCode(), std::nullopt);
  // "yyyy-MM-dd-HH-mm-ss" in the device's zone (Shanghai).
  EXPECT_EQ(row->dataTime(), platform::Date{nxtest::kTestStartSeconds - 86400 + 30 * 60});
}

TEST_F(ArticlesTest, FestivalActivitiesGoWithTheirPicturesAndNothingElse) {
  // Articles saved under the festival kind with the code "SPRING" belong to this activity.
  auto activity = context()->insertNewObject<FestivalActivities>();
  activity->setActCode("SPRING");
  // An activity without a code owns no pictures; removing it must not take the articles without a code.
  context()->insertNewObject<FestivalActivities>();
  save();
  NXCommDataController::saveAlertData(article(1, "1"), "节日活动", Value("SPRING"));
  NXCommDataController::saveAlertData(article(2, "养生早8点"), "养生早8点", Value(0));
  // No stored activity has "AUTUMN", so article 3 has no owner to be removed with.
  NXCommDataController::saveAlertData(article(3, "1"), "节日活动", Value("AUTUMN"));

  // Each activity is deleted together with the articles whose code matches it. Article 1 goes,
  // while 2 (no code) and 3 ("AUTUMN") stay.
  NXCommDataController::deleFestivalActivities();
  restart();
  EXPECT_TRUE(NXCommDataController::getFestivalActivities().empty());
  std::vector<std::int64_t> left;
  // A row without an identifier would show up as −1 rather than stopping the test.
  for (const auto& row : NXCommDataController::getBPKnowledge()) left.push_back(row->dataID().value_or(-1));
  std::sort(left.begin(), left.end());
  EXPECT_THAT(left, ElementsAre(2, 3));
  // Nothing stored: the call still runs and removes nothing.
  NXCommDataController::deleFestivalActivities();
  EXPECT_EQ(NXCommDataController::getBPKnowledge().size(), 2u);
}

}  // namespace
