#pragma once
// The facade signed in to the account 100001 ("li.lei@example.com", token "access-1") on a scripted
// transport, with a recording data delegate, for the tests of the download and upload channels.

#include <string>
#include <vector>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/tokens/CloudTokenStore.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/Cloud4Function/support/CloudFacadeFixture.h"
#include "tests/Cloud4Function/support/LocalReadings.h"

namespace nxtest {

// Writes down every data callback as a line ("download 0 owner=100001 left=40 records=50",
// "uploaded 0 owner=100001 left=2", "uploadFailed 0 owner=100001 left=5 103").
class RecordingDataDelegate : public NXCloudInstanceDelegate {
 public:
  std::vector<std::string> calls;
  std::vector<platform::Array> pages;

  using NXCloudInstanceDelegate::runCloudActionLogForDataArray;
  void runCloudActionLogForDataArray(const platform::Array& data, int dataType, const std::string& owner,
                                     int left) override {
    pages.push_back(data);
    calls.push_back("download " + std::to_string(dataType) + " owner=" + owner +
                    " left=" + std::to_string(left) + " records=" + std::to_string(data.size()));
  }
  void cloudUploadDataSuccessWithDataType(int dataType, const std::string& owner, int left) override {
    calls.push_back("uploaded " + std::to_string(dataType) + " owner=" + owner +
                    " left=" + std::to_string(left));
  }
  void cloudUploadDataFailedWithDataType(int dataType, const std::string& owner, int left,
                                         const std::string& error) override {
    calls.push_back("uploadFailed " + std::to_string(dataType) + " owner=" + owner +
                    " left=" + std::to_string(left) + " " + error);
  }
};

class DataChannelFixture : public CloudFacadeFixture {
 protected:
  static constexpr const char* kOwner = "100001";
  static constexpr const char* kName = "li.lei@example.com";

  void SetUp() override {
    CloudFacadeFixture::SetUp();
    data = std::make_shared<RecordingDataDelegate>();
    facade->cloudInstanceDelegate = data;
    CloudTokenStore::save(kOwner, Value::makeDictionary({{"Token", "access-1"}, {"ReToken", "refresh-1"}}));
    transport->script("verify", signedIn(100001));
    // Each delivered new reading tells the family with a push message.
    transport->script("msg_push", reply(100, Value(1)), 1000);
    ASSERT_TRUE(facade->setConfigureInfoWithUserName(kName, "pw", kOwner));
    runUntilIdle();
  }

  // An envelope with fields beside it (a download's "TS").
  static Answer replyWith(long long resultMessage, const Value& returnValue, const Value& besides,
                          long long result = 1) {
    Value envelope = besides.isDictionary() ? besides : Value::makeDictionary();
    envelope.set("ResultMessage", resultMessage);
    envelope.set("Result", result);
    envelope.set("QueueNum", "$QueueNum");
    if (!returnValue.isNull()) envelope.set("ReturnValue", returnValue);
    return ScriptedCloudTransport::reply(platform::toJson(envelope).value_or(""));
  }
  // A page of `count` records of the owner with `left` more to come and the new time stamp `ts`.
  static Answer page(const std::string& owner, int count, long long left, long long ts) {
    platform::Array records;
    for (int i = 0; i < count; ++i)
      records.push_back(
          Value::makeDictionary({{"PhoneDataID", "reading-" + std::to_string(i)}, {"ChangeType", 1}}));
    return replyWith(
        100, Value::makeDictionary({{"OwnerId", owner}, {"LeftNumber", left}, {"Data", Value(records)}}),
        Value::makeDictionary({{"TS", ts}}));
  }
  static Answer accepted(const std::string& owner = kOwner) {
    return reply(100, Value::makeDictionary({{"OwnerId", owner}}));
  }

  // Queues readings "r<first>" ... of the account holder (or of `owner`) with a change type.
  static void queue(int count, int first = 0, int changeType = 1, const std::string& owner = kOwner,
                    int dataType = 0) {
    platform::Array readings;
    for (int i = first; i < first + count; ++i) readings.push_back(localReading("r" + std::to_string(i)));
    ASSERT_TRUE(Cloud4GenerateLogClass().addActionLogWithData(readings, dataType, changeType, owner));
  }
  static std::vector<std::string> queued(const std::string& owner = kOwner, int dataType = 0) {
    std::vector<std::string> ids;
    for (const Value& entry : Cloud4GenerateLogClass().readActionLogWithDataType(dataType, owner))
      ids.push_back(entry["PhoneDataID"].string() + "/" + entry["ChangeType"].stringValue());
    return ids;
  }
  // The readings a request carried, in order ("r0/1", "r1/1" ...).
  static std::vector<std::string> carried(const ScriptedCloudTransport::Sent& request) {
    std::vector<std::string> ids;
    Value batch = platform::parseJson(request.field("UploadData")).value_or(Value());
    for (const Value& entry : batch.array())
      ids.push_back(entry["PhoneDataID"].string() + "/" + entry["ChangeType"].stringValue());
    return ids;
  }

  std::shared_ptr<RecordingDataDelegate> data;
};

}  // namespace nxtest
