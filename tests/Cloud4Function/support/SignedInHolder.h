#pragma once
// The account holder as the sign-in screens leave one: registered at the loopback cloud, signed in through
// the facade (so the cloud knows its token), kept on the phone as the current user with its cloud user
// number, and the cloud client set up for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/User.h"
#include "tools/cloud-sim/CloudSim.h"
#include "tools/cloud-sim/SimStore.h"

namespace nxtest {

inline std::shared_ptr<User> signInHolder(cloudsim::CloudSim& sim, const std::string& name,
                                          const std::string& password, const std::string& nickname) {
  constexpr int kShippingServerType = 8;
  constexpr int kAppBloodPressure = 6;
  const std::int64_t number = sim.store().createAccount(name, Cloud4CommonToolClass::md5Digest(password))->id;
  auto facade = NXCloud4CoreClass::getCloudCoreClassInstance();
  facade->setConfigureInfoWithApp(kAppBloodPressure);
  facade->setConfigureInfoWithServerType(kShippingServerType);
  EXPECT_TRUE(facade->cloudCommandUserLogin(name, password, platform::Value(0)));
  platform::RunLoop::main().runUntilIdle();
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud(name);
  holder->setName(nickname);
  holder->setPassword(password);
  holder->setCloudSerialNumber(number);
  EXPECT_TRUE(context->save());
  NXUserDatabaseControllerYQ::setCurrentUser(name);
  platform::UserDefaults::standard().setString("myCurrentUN", name);
  CloudMode::setCloudModel(kShippingServerType, holder);
  platform::RunLoop::main().runUntilIdle();
  return holder;
}

}  // namespace nxtest
