#pragma once
// A fresh facade per test, configured as the application configures it (app code "BP", server type 8), its
// requests carried by a scripted transport and every account callback recorded.

#include <memory>
#include <string>

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Json.h"
#include "tests/Cloud4Function/support/RecordingAccountDelegate.h"
#include "tests/Cloud4Function/support/ScriptedCloudTransport.h"
#include "tests/support/TestEnvironment.h"

namespace nxtest {

class CloudFacadeFixture : public TestEnvironment {
 protected:
  using Value = platform::Value;
  using Answer = ScriptedCloudTransport::Answer;

  void SetUp() override {
    TestEnvironment::SetUp();
    transport = ScriptedCloudTransport::install();
    facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    facade->setConfigureInfoWithApp(6);
    facade->setConfigureInfoWithServerType(8);
    delegate = RecordingAccountDelegate::attachTo(*facade);
  }

  // A reply envelope that echoes the request's queue number.
  static Answer reply(long long resultMessage, const Value& returnValue = {}, long long result = 1) {
    Value envelope = Value::makeDictionary(
        {{"ResultMessage", resultMessage}, {"Result", result}, {"QueueNum", "$QueueNum"}});
    if (!returnValue.isNull()) envelope.set("ReturnValue", returnValue);
    return ScriptedCloudTransport::reply(platform::toJson(envelope).value_or(""));
  }
  // A sign-in reply for the account `id` with the given tokens.
  static Answer signedIn(long long id, const std::string& access = "access-1",
                         const std::string& refresh = "refresh-1") {
    return reply(100, Value::makeDictionary({{"ID", id},
                                             {"AccessToken", access},
                                             {"RefreshToken", refresh},
                                             {"Expires", 1500000000},
                                             {"RegionHost", "https://127.0.0.1:9443"}}));
  }

  std::shared_ptr<ScriptedCloudTransport> transport;
  std::shared_ptr<NXCloud4CoreClass> facade;
  std::shared_ptr<RecordingAccountDelegate> delegate;
};

}  // namespace nxtest
