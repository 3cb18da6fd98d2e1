#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "tests/Cloud4Function/support/RecordingCloudFacadeServices.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Value;

class ActionLogConcurrencyTest : public nxtest::TestEnvironment {};

// Savers append from several threads while the upload reply queue trims and rotates the same file and
// measurements starting have it checked in the background. Every
// entry must end up either delivered (its push record went out) or still queued, exactly once.
TEST_F(ActionLogConcurrencyTest, ConcurrentAppendsAndTrimsNeitherLoseNorDuplicateEntries) {
  auto facade = nxtest::RecordingCloudFacadeServices::install();
  constexpr int kWriters = 4, kAppendsPerWriter = 60;

  std::atomic<int> writersLeft = kWriters;
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([w, &writersLeft] {
      Cloud4GenerateLogClass logs;
      for (int i = 0; i < kAppendsPerWriter; ++i) {
        std::string id = std::to_string(w) + "-" + std::to_string(i);
        Value entry = Value::makeDictionary(
            {{"PhoneDataID", id}, {"ChangeType", 1}, {"HP", 120 + w}, {"LP", 80}, {"HR", i}});
        EXPECT_TRUE(logs.saveActionLogWithData({entry}, 0, "52341"));
      }
      --writersLeft;
    });
  }
  threads.emplace_back([&writersLeft] {
    Cloud4GenerateLogClass logs;
    for (int round = 0; writersLeft > 0; ++round) {
      logs.deleteActionLogWithDataType(0, "52341", 1 + round % 4);
      logs.moveActionLogWithDataType(0, "52341", 1);
      // A measurement starting: the file checked on the preparation queue meanwhile.
      logs.prepareActionLogWithDataType(0, "52341");
    }
  });
  for (std::thread& t : threads) t.join();
  runUntilIdle();

  std::map<std::string, int> seen;
  for (const auto& push : facade->pushes) ++seen[push.message["dataid"].stringValue()];
  for (const Value& entry : Cloud4GenerateLogClass().readActionLogWithDataType(0, "52341"))
    ++seen[entry["PhoneDataID"].stringValue()];

  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kAppendsPerWriter));
  for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << id;
  EXPECT_FALSE(facade->pushes.empty()) << "the trims ran while the writers appended";
}

}  // namespace
