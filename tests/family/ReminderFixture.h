#pragma once
// The home screen in a key window with the account holder 李雷 signed in at the loopback cloud, his family
// member 妈妈 known to the cloud (with her own account and token) and to the phone, and the reminders'
// monitor set to "A1B2C3D4E5F6". The reminder pages are pushed over the home screen as the picker opens them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Cloud4Function/bootstrap/CloudMode.h"
#include "Cloud4Function/core/Cloud4CommonToolClass.h"
#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "common/shell/PushedPage.h"
#include "family/reminders/record/ReminderConfiguration.h"
#include "family/reminders/screens/MearningRemindViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "tests/Cloud4Function/support/CloudFamilyMember.h"
#include "tests/Cloud4Function/support/LoopbackCloud.h"
#include "tests/app/HomeScreenFixture.h"
#include "tools/cloud-sim/SimStore.h"

namespace familytest {

inline constexpr char kHolderName[] = "li.lei@example.com";
inline constexpr char kHolderPassword[] = "secret-1";
inline constexpr char kDeviceId[] = "A1B2C3D4E5F6";
constexpr int kShippingServerType = 8;
constexpr int kAppBloodPressure = 6;

class ReminderFixture : public shelltest::HomeScreenFixture {
 protected:
  void SetUp() override {
    HomeScreenFixture::SetUp();
    sim = nxtest::startLoopbackCloud(dataDirectory() / "cloud-sim");
    ASSERT_TRUE(sim);
    nxtest::useLoopbackCloud(sim->url());
    platform::Configuration::shared().set(reminders::kDeviceIdSetting, kDeviceId);
    signIn();
    member = addMember("妈妈");
    // The measuring screen asks the cloud for the family as the home screen loads; the tests change the
    // phone's family after that answer is in.
    showHome();
    runUntilIdle();
  }
  void TearDown() override {
    runUntilIdle();
    if (window) window->setHidden(true);
    window.reset();
    sim->stop();
    HomeScreenFixture::TearDown();
  }

  void signIn() {
    holderNumber =
        sim->store().createAccount(kHolderName, Cloud4CommonToolClass::md5Digest(kHolderPassword))->id;
    auto facade = NXCloud4CoreClass::getCloudCoreClassInstance();
    facade->setConfigureInfoWithApp(kAppBloodPressure);
    facade->setConfigureInfoWithServerType(kShippingServerType);
    EXPECT_TRUE(facade->cloudCommandUserLogin(kHolderName, std::string(kHolderPassword), platform::Value(0)));
    runUntilIdle();
    auto context = StoreStack::shared().managedObjectContext();
    holder = context->insertNewObject<User>();
    holder->setNuvexaCloud(kHolderName);
    holder->setName("李雷");
    holder->setCloudSerialNumber(holderNumber);
    EXPECT_TRUE(context->save());
    NXUserDatabaseControllerYQ::setCurrentUser(kHolderName);
    CloudMode::setCloudModel(kShippingServerType, holder);
    runUntilIdle();
  }

  std::shared_ptr<MemberUser> addMember(const std::string& name) {
    return nxtest::keepCloudFamilyMember(sim->store(), *holder, name);
  }

  void addHolderReading() {
    auto context = StoreStack::shared().managedObjectContext();
    auto reading = context->insertNewObject<BPMeasureResult>();
    reading->setSys(120);
    reading->setDia(80);
    reading->setPulse(70);
    holder->addBpMeasureResultObject(reading);
    EXPECT_TRUE(context->save());
  }

  // The picker pushed over the home screen, as it stands when it opens.
  std::shared_ptr<MearningRemindViewController> openPicker() {
    if (!window) showHome();
    auto picker = std::make_shared<MearningRemindViewController>();
    pushPage(picker);
    driver.settle();
    return picker;
  }
  void backToHome() {
    home()->viewController()->navigationController()->popToViewController(home()->viewController().get(),
                                                                          false);
    driver.settle();
  }
  std::shared_ptr<ui::ViewController> topScreen() const {
    return home()->viewController()->navigationController()->topViewController();
  }
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    return std::dynamic_pointer_cast<Screen>(topScreen());
  }
  // Writes the screen to <build>/tests/family/renders/<name>.png for a look.
  void render(const std::string& name) {
    driver.screenshot(std::string(NX_FAMILY_RENDERS) + "/" + name + ".png", 2);
  }

  std::unique_ptr<cloudsim::CloudSim> sim;
  std::int64_t holderNumber = 0;
  std::shared_ptr<User> holder;
  std::shared_ptr<MemberUser> member;
};

}  // namespace familytest
