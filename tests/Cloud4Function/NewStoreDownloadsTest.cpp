// A store that starts empty, its file missing or set aside, has the downloads that filled the one before it
// begin again from the start: the account holders' readings of every account and the articles. A store
// that opens as it was keeps them where they were.

#include <gtest/gtest.h>

#include <fstream>

#include "Cloud4Function/datadelegate/DownloadsForStore.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/UserDefaults.h"
#include "store/StoreStack.h"
#include "store/articles/ArticleKinds.h"
#include "store/model/User.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Value;

constexpr char kMidWalkStamp[] = "1434326400";

class NewStoreDownloadsTest : public nxtest::TestEnvironment {
 protected:
  static std::filesystem::path storeFile() {
    return platform::AppDirectories::documents() / StoreStack::kStoreFileName;
  }
  // Where the downloads stood when the last process ended.
  void downloadsCameThisFar() {
    for (const char* owner : {"100001", "100002"})
      ASSERT_TRUE(log.setDownloadTimestamp(Value(1700), 0, owner));
    ASSERT_TRUE(log.setDownloadTimestamp(Value(1700), 2, "100001"));
    ASSERT_TRUE(log.setDownloadTimestamp(Value(1700), Cloud4RunLogClass::kShareKey, "100001"));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setString(articles::kPaperTypeKey, articles::kBloodPressureKnowledge);
    defaults.setString(articles::kDownloadStampKey, kMidWalkStamp);
    defaults.synchronize();
    platform::runProcessResets();
    StoreDownloadServices::install(std::make_shared<DownloadsForStore>());
  }

  Cloud4RunLogClass log;
};

TEST_F(NewStoreDownloadsTest, AStoreThatStartsEmptyDownloadsItsReadingsAndArticlesFromTheStart) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    bool startsEmpty;
  };
  const Case cases[] = {
      {"the store file missing", [] {}, true},
      {"an empty file", [] { std::ofstream(storeFile(), std::ios::binary); }, true},
      {"garbage over the file",
       [] { std::ofstream(storeFile(), std::ios::binary) << std::string(8192, 'x'); }, true},
      {"a store that opens",
       [] {
         auto context = StoreStack::shared().managedObjectContext();
         context->insertNewObject<User>()->setNuvexaCloud("li.lei@example.com");
         ASSERT_TRUE(context->save());
         StoreStack::shared().close();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(platform::AppDirectories::documents());
    std::filesystem::create_directories(platform::AppDirectories::documents());
    c.leave();
    downloadsCameThisFar();

    ASSERT_NE(StoreStack::shared().managedObjectContext(), nullptr);
    const std::int64_t readingsFrom = c.startsEmpty ? 0 : 1700;
    EXPECT_EQ(log.getTimestampWithDataType(0, "100001"), readingsFrom);
    EXPECT_EQ(log.getTimestampWithDataType(0, "100002"), readingsFrom);
    // What the store does not keep downloads on from where it was.
    EXPECT_EQ(log.getTimestampWithDataType(2, "100001"), 1700);
    EXPECT_EQ(log.getTimestampWithDataType(Cloud4RunLogClass::kShareKey, "100001"), 1700);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.string(articles::kPaperTypeKey),
              c.startsEmpty ? articles::kMorningTips : articles::kBloodPressureKnowledge);
    EXPECT_EQ(defaults.string(articles::kDownloadStampKey), c.startsEmpty ? "0" : kMidWalkStamp);
    platform::runProcessResets();
  }
}

}  // namespace
