// The download worker: the body of each form it sends, and what it hands the channel back.

#include <gtest/gtest.h>

#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/workers/Cloud4DownloadDataClass.h"
#include "tests/Cloud4Function/support/DataChannelFixture.h"

namespace {

using platform::Value;

// The worker's outcomes as lines, with the reply kept.
struct RecordingDownloads : Cloud4DownloadDelegate {
  // Every outcome in call order, one line each, so a test compares the whole sequence at once.
  std::vector<std::string> calls;
  // The last reply passed on, so tests can inspect the keys the worker added or removed.
  Value lastReply;
  void downloadReceivedError(int code, int type, std::int64_t queue, const std::string& owner,
                             std::uint64_t pass) override {
    calls.push_back("error " + std::to_string(code) + " type=" + std::to_string(type) +
                    " q=" + std::to_string(queue) + " owner=" + owner + " pass=" + std::to_string(pass));
  }
  void downloadReceivedData(Value reply, int type, std::int64_t queue, const std::string& owner,
                            std::uint64_t pass) override {
    lastReply = reply;
    // A null reply is recorded as "no reply", which is how the HTML answer below shows up.
    calls.push_back(std::string(reply.isNull() ? "no reply" : "reply") + " type=" + std::to_string(type) +
                    " q=" + std::to_string(queue) + " owner=" + owner + " pass=" + std::to_string(pass));
  }
  // The pass argument is unnamed and left out of the line.
  void downloadNotSent(DataRequestNotSent why, int type, const std::string& owner, std::uint64_t) override {
    calls.push_back(std::string(why == DataRequestNotSent::NoCareFriend ? "no care friend" : "not opened") +
                    " type=" + std::to_string(type) + " owner=" + owner);
  }
};

class DownloadWorkerTest : public nxtest::DataChannelFixture {
 protected:
  // Runs one request of `type` for `owner` on a worker of its own.
  void run(int type, const std::string& owner, const std::string& word,
           std::optional<std::string> name = kName, std::optional<std::string> password = "pw") {
    // Sets every field the worker reads before each call. The queue number 5000 plus type is what
    // the forms show as QueueNum.
    worker.configureStr = "sc=code";
    worker.webSite = "https://127.0.0.1:8443/api5/" + word + ".htm";
    worker.queueNumber = 5000 + type;
    worker.dataOwnerName = std::move(name);
    worker.dataOwnerPassword = std::move(password);
    // Pass 7 is echoed back in every delegate call, as the expected lines show.
    worker.loopPass = 7;
    worker.cloudDownloadDelegate = downloads;
    worker.downloadDataWithDataType(type, owner);
    // Lets the reply arrive, so body and delegate checks see the finished request.
    runUntilIdle();
  }
  // The body of the latest request to this word.
  std::string lastBody(const std::string& word) { return transport->sentTo(word).back().body; }

  Cloud4DownloadDataClass worker;
  std::shared_ptr<RecordingDownloads> downloads = std::make_shared<RecordingDownloads>();
};

// Stores timestamps for the owner and for care friend 55, plus a family list and care data kinds,
// first. This way each body shows where a stored timestamp is used: 1700 for BP, 0 for weight,
// which has none.
TEST_F(DownloadWorkerTest, EachFormCarriesItsFieldsInOrder) {
  Cloud4RunLogClass log;
  log.setDownloadTimestamp(Value(1700), 0, kOwner);
  log.setDownloadTimestamp(Value("1650"), Cloud4RunLogClass::kShareKey, kOwner);
  log.setDownloadTimestamp(Value(37), Cloud4RunLogClass::kCareBPKey, "55");
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  defaults.set("DVXUserFamilyDownloadData",
               Value::makeArray({Value::makeDictionary({{"OwnerId", "7"}, {"PageSize", "5"}, {"TS", "0"}})}));
  defaults.setString("CareFriendKey", "55");
  defaults.setString("55CareDataType", "bp|sleep|shoes");

  struct Case {
    int type;
    const char* word;
    std::string owner;
    std::string tail;  // the body after the configure string
  };
  // Signed forms carry the URL-encoded user name and the token access-1.
  const std::string signedBy = "&Un=li.lei%40example.com&VerifyToken=access-1";
  const Case cases[] = {
      {0, "bp_download", kOwner, "&QueueNum=5000" + signedBy + "&PageSize=50&TS=1700"},
      {2, "weight_download", kOwner, "&QueueNum=5002" + signedBy + "&PageSize=50&TS=0"},
      {3, "anonymousweight_download", "A1B2C3D4E5F6",
       "&QueueNum=5003&MechineDeviceID=A1B2C3D4E5F6&PageSize=50&TS=0"},
      {50, "doctorRequest_download", kOwner, "&QueueNum=5050" + signedBy + "&StatusChangeTime=0"},
      {64, "user_feedback_download", kOwner, "&QueueNum=5064" + signedBy + "&PageSize=50&TS=0&Type=0"},
      {65, "appVersion_download", kOwner, "&QueueNum=5065&userID=100001"},
      {66, "DownloadCart", kOwner,
       "&QueueNum=5066&UserEmail=li.lei%40example.com&VerifyToken=access-1&PageSize=50&TS=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    transport->script(c.word, reply(100));
    // For anonymous type 3 the serial is passed as the owner name. The body then carries
    // MechineDeviceID and no user name or token.
    run(c.type, c.owner, c.word, c.type == 3 ? std::optional<std::string>(c.owner) : kName);
    // The whole body is compared, so the order of fields counts as well as their values.
    EXPECT_EQ(lastBody(c.word), "sc=code" + c.tail);
  }

  // The JSON parts: the members asked for, and the kinds of the relation and care downloads, each with its
  // own time stamp (the care friend's for the care download).
  transport->script("bpfamily_download", reply(100));
  // The family body carries the saved member list, as JSON, in TargetUsers.
  run(74, kOwner, "bpfamily_download");
  auto family = transport->sentTo("bpfamily_download").back();
  EXPECT_TRUE(family.body.starts_with("sc=code&QueueNum=5074" + signedBy + "&TargetUsers=")) << family.body;
  EXPECT_EQ(platform::parseJson(family.field("TargetUsers")), defaults.object("DVXUserFamilyDownloadData"));

  transport->script("relation_download", reply(100));
  run(36, kOwner, "relation_download");
  // Share uses the kShareKey timestamp, stored as the string "1650" and sent as the number 1650.
  // Follow has none stored and sends 0.
  EXPECT_EQ(platform::parseJson(transport->sentTo("relation_download").back().field("TypePageSizeTS")),
            platform::parseJson(R"({"data": [{"type": "share", "pgSize": 50, "TS": 1650},
                                             {"type": "follow", "pgSize": 50, "TS": 0}]})"));

  transport->script("vud_data_download", reply(100));
  run(37, kOwner, "vud_data_download");
  auto care = transport->sentTo("vud_data_download").back();
  EXPECT_EQ(care.field("AccepterUn"), "55");
  // The care kinds come from 55CareDataType. bp uses care friend 55's kCareBPKey timestamp of 37,
  // sleep yields both sleep5 and sleep, and shoes is not sent.
  EXPECT_EQ(platform::parseJson(care.field("TypePageSizeTS")),
            platform::parseJson(R"({"data": [{"type": "bp", "pgSize": 50, "TS": 37},
                                             {"type": "sleep5", "pgSize": 50, "TS": 0},
                                             {"type": "sleep", "pgSize": 50, "TS": 0}]})"));
}

// Without CareFriendKey in the defaults nothing is sent, and the delegate hears NoCareFriend for
// type 37.
TEST_F(DownloadWorkerTest, TheCareDownloadAsksNothingWithoutACareFriend) {
  run(37, kOwner, "vud_data_download");
  EXPECT_TRUE(transport->sentTo("vud_data_download").empty());
  EXPECT_EQ(downloads->calls, std::vector<std::string>{"no care friend type=37 owner=100001"});
}

// Keys the worker fills itself are taken from the request, not the reply: OldTokenKey becomes
// access-1, user name and password are set, and CareFriendKey and TargetUsersKey are removed.
TEST_F(DownloadWorkerTest, TheReplySpeaksForTheRequestAndFailuresComeBackAsSuch) {
  transport->script("bp_download",
                    nxtest::ScriptedCloudTransport::reply(
                        R"({"ResultMessage": 100, "Result": 1, "OldTokenKey": "forged", "UserNameKey": "x",
                            "CareFriendKey": "y", "TargetUsersKey": []})"));
  run(0, kOwner, "bp_download");
  ASSERT_EQ(downloads->calls, std::vector<std::string>{"reply type=0 q=5000 owner=100001 pass=7"});
  EXPECT_EQ(downloads->lastReply["OldTokenKey"], Value("access-1"));
  EXPECT_EQ(downloads->lastReply["UserNameKey"], Value(kName));
  EXPECT_EQ(downloads->lastReply["UserPasswordKey"], Value("pw"));
  EXPECT_FALSE(downloads->lastReply.contains("CareFriendKey"));
  EXPECT_FALSE(downloads->lastReply.contains("TargetUsersKey"));

  downloads->calls.clear();
  // An HTML answer is passed on as a null reply rather than an error. An unanswered request
  // becomes error 102 once 60 s pass. An unusable URL is reported as not opened, without a pass
  // number.
  transport->script("bp_download", nxtest::ScriptedCloudTransport::reply("<html>busy</html>"));
  run(0, kOwner, "bp_download");
  transport->script("bp_download", nxtest::ScriptedCloudTransport::never());
  run(0, kOwner, "bp_download");
  advance(60);
  worker.webSite = "not a url";
  worker.downloadDataWithDataType(0, kOwner);
  runUntilIdle();
  EXPECT_EQ(downloads->calls, (std::vector<std::string>{"no reply type=0 q=5000 owner=100001 pass=7",
                                                        "error 102 type=0 q=5000 owner=100001 pass=7",
                                                        "not opened type=0 owner=100001"}));
}

}  // namespace
