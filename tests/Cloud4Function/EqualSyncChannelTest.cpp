// The equal-sync loops against the simulated cloud: device rows go up in batches, one device at a time, and
// leave their file only once the cloud accepted them.

#include <gtest/gtest.h>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "tests/Cloud4Function/support/ServiceCloudFixture.h"

namespace {

using cloudsim::SimFault;
using platform::Value;

// Checks the facade's equal-sync loop against a simulated cloud. Rows saved through
// Cloud4GenerateLogClass go up in batches of at most 50, one BottleId at a time, and leave the
// action log only after an accepted reply. Each test queues rows, may script a fault on this word,
// starts type 0, then moves the clock with wait. It then inspects the recorded requests and the
// rows left in the log.
constexpr const char* kWord = "BgBottle_leftnumber_sync";

class EqualSyncChannelTest : public nxtest::ServiceCloudFixture {
 protected:
  static Value row(const std::string& bottle, int number) {
    // TS grows with number, so every row differs from the others.
    return Value::makeDictionary({{"BottleId", bottle}, {"LeftNumber", number}, {"TS", 1434326400 + number}});
  }
  void queue(const platform::Array& rows) { ASSERT_TRUE(logs.saveActionLogWithEqualSyncData(rows, 0)); }
  // Rows still waiting in the action log for type 0.
  std::size_t left() { return logs.readActionLogWithEqualSyncDataType(0).size(); }
  // The rows each request carried, in the order they came.
  std::vector<std::size_t> batches(const cloudsim::CloudSim& cloud) {
    std::vector<std::size_t> sizes;
    for (const cloudsim::SimRecordedRequest& request : cloud.requestsFor(kWord))
      sizes.push_back(nlohmann::json::parse(request.form.at("UploadData")).size());
    return sizes;
  }
  // Advances, then drains, so replies due within the window are handled before the checks.
  void wait(double seconds) {
    advance(seconds);
    runUntilIdle();
  }
  Cloud4GenerateLogClass logs;
};

// The HTML error on the first batch leaves all 120 rows in place. The retry comes 2 s later, and
// each later batch follows 0.5 s after the previous one: 50, 50 and 20 are accepted, leaving none,
// and nothing follows in the next 60 s.
TEST_F(EqualSyncChannelTest, ManyRowsGoUpInBatchesAndLeaveTheFileOnlyOnceAccepted) {
  platform::Array rows;
  for (int i = 0; i < 120; ++i) rows.push_back(row("12", i));
  queue(rows);
  sim->script(kWord, SimFault::htmlError());

  ASSERT_TRUE(facade->cloudCommandEqualSyncWithDataType(0));
  runUntilIdle();
  EXPECT_EQ(batches(*sim), (std::vector<std::size_t>{50}));
  EXPECT_EQ(left(), 120u);  // the cloud did not accept them

  wait(2);  // the upload interval
  EXPECT_EQ(batches(*sim), (std::vector<std::size_t>{50, 50}));
  EXPECT_EQ(left(), 70u);
  wait(0.4);
  EXPECT_EQ(batches(*sim).size(), 2u);
  wait(0.1);
  EXPECT_EQ(batches(*sim), (std::vector<std::size_t>{50, 50, 50}));
  EXPECT_EQ(left(), 20u);
  wait(0.5);
  EXPECT_EQ(batches(*sim), (std::vector<std::size_t>{50, 50, 50, 20}));
  EXPECT_EQ(left(), 0u);
  wait(60);
  EXPECT_EQ(batches(*sim).size(), 4u);
  EXPECT_EQ(sim->store().items(0, kWord).size(), 120u);

  auto sent = sim->requestsFor(kWord);
  // For type 0 the equal-sync form carries QueueNum 6000 and neither a user name nor a token.
  EXPECT_EQ(sent[1].form["QueueNum"], "6000");
  EXPECT_EQ(sent[1].form.count("Un"), 0u);
  EXPECT_EQ(sent[1].form.count("VerifyToken"), 0u);
}

TEST_F(EqualSyncChannelTest, TheFirstRowsDeviceGoesFirstAndTheOthersFollow) {
  // The rows alternate between bottles A and B. The first request carries A's three rows in queued
  // order, and B's two follow 0.5 s later.
  queue({row("A", 1), row("B", 2), row("A", 3), row("B", 4), row("A", 5)});
  ASSERT_TRUE(facade->cloudCommandEqualSyncWithDataType(0));
  // A second start while the loop runs still returns true but adds no request: two in all.
  EXPECT_TRUE(facade->cloudCommandEqualSyncWithDataType(0));
  runUntilIdle();
  wait(0.5);
  auto sent = sim->requestsFor(kWord);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(sent[0].form["UploadData"]),
            nlohmann::json::parse(
                platform::toJson(Value::makeArray({row("A", 1), row("A", 3), row("A", 5)})).value()));
  EXPECT_EQ(nlohmann::json::parse(sent[1].form["UploadData"]),
            nlohmann::json::parse(platform::toJson(Value::makeArray({row("B", 2), row("B", 4)})).value()));
  EXPECT_EQ(left(), 0u);
}

// An accepted reply with an empty row list removes nothing. The same single row goes again 2 s
// later and is removed then.
TEST_F(EqualSyncChannelTest, AnAcceptedReplyWithoutRowsTrimsNothingAndTheBatchGoesAgain) {
  queue({row("12", 1)});
  sim->script(kWord, SimFault::code(100, 1, nlohmann::json::array()));
  // commandEqualSyncWithDataType refuses type 3.
  EXPECT_FALSE(facade->commandEqualSyncWithDataType(3));
  ASSERT_TRUE(facade->cloudCommandEqualSyncWithDataType(0));
  runUntilIdle();
  EXPECT_EQ(left(), 1u);
  wait(2);
  EXPECT_EQ(batches(*sim), (std::vector<std::size_t>{1, 1}));
  EXPECT_EQ(left(), 0u);
}

// The redirect's host is recorded as the server for data owner equal0-12. The batch is resent to
// the new region in the same pass, which empties the log.
TEST_F(EqualSyncChannelTest, ARegionMoveIsKeptForThePassAndFollowedAtOnce) {
  auto region = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
  ASSERT_TRUE(region);
  queue({row("12", 1)});
  sim->script(kWord, SimFault::regionRedirect(region->url("localhost")));
  ASSERT_TRUE(facade->cloudCommandEqualSyncWithDataType(0));
  runUntilIdle();
  EXPECT_EQ(facade->commandGetServerForDataOwner(Value("equal0-12")), region->url("localhost"));
  EXPECT_EQ(batches(*region), (std::vector<std::size_t>{1}));
  EXPECT_EQ(left(), 0u);
  region->stop();
}

}  // namespace
