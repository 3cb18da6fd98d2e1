#pragma once
// The cloud facade configured as the application configures it, an account on a simulated cloud on loopback
// HTTPS and every account callback recorded, for end-to-end tests; with helpers that write down how a block
// call was answered ("result <value>", "error <type>").

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/Json.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/Cloud4Function/support/RecordingAccountDelegate.h"
#include "tests/support/TestEnvironment.h"
#include "tools/cloud-sim/SimStore.h"

namespace nxtest {

class ServiceCloudFixture : public TestEnvironment {
 protected:
  using Value = platform::Value;
  static constexpr const char* kName = "li.lei+1@example.com";
  static constexpr const char* kPassword = "s3cret&+";

  void SetUp() override {
    TestEnvironment::SetUp();
    sim = startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    useLoopbackCloud(sim->url());
    facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    facade->setConfigureInfoWithApp(6);
    facade->setConfigureInfoWithServerType(8);
    accountDelegate = RecordingAccountDelegate::attachTo(*facade);
    accountID = sim->store().createAccount(kName, Cloud4CommonToolClass::md5Digest(kPassword))->id;
  }
  void TearDown() override {
    runUntilIdle();
    sim->stop();
    TestEnvironment::TearDown();
  }

  std::string id() const { return std::to_string(accountID); }
  void signIn() {
    ASSERT_TRUE(facade->cloudCommandUserLogin(kName, std::string(kPassword), Value(0)));
    runUntilIdle();
    ASSERT_FALSE(facade->commandGetTokenForUser(id()).empty());
    accountDelegate->calls.clear();
  }
  std::string token() const { return facade->commandGetTokenForUser(id()); }

  // Blocks that write down how a call was answered into `answers`.
  NXCloud4CoreClass::ResultBlock result(const std::string& who = "") {
    return [this, who](const Value& value) { answers.push_back(who + "result " + describe(value)); };
  }
  NXCloud4CoreClass::FlagBlock flag(const std::string& who = "") {
    return [this, who](bool value) { answers.push_back(who + "result " + (value ? "YES" : "NO")); };
  }
  NXCloud4CoreClass::ErrorBlock error(const std::string& who = "") {
    return [this, who](const std::string& type) { answers.push_back(who + "error " + type); };
  }
  static std::string describe(const Value& value) {
    return value.isString() ? value.string() : platform::toJson(value).value_or(value.description());
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::shared_ptr<NXCloud4CoreClass> facade;
  std::shared_ptr<RecordingAccountDelegate> accountDelegate;
  std::int64_t accountID = 0;
  std::vector<std::string> answers;
};

}  // namespace nxtest
