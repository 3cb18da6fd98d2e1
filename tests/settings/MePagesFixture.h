#pragma once
// The home screen with a signed-in account kept on the phone (its nickname, account name and portrait), the
// Me module shown, and the pages its rows push read off the navigation stack.

#include <memory>
#include <string>
#include <vector>

#include "app/me/BPSettingViewController.h"
#include "platform/statistics/StatisticsService.h"
#include "platform/ui/tables/TableView.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/User.h"
#include "tests/app/HomeScreenFixture.h"

namespace settingstest {

class MePagesFixture : public shelltest::HomeScreenFixture {
 protected:
  std::shared_ptr<User> keepAccount(const std::string& accountName, const std::string& nickname = "小王") {
    auto context = StoreStack::shared().managedObjectContext();
    auto user = context->insertNewObject<User>();
    user->setNuvexaCloud(accountName);
    user->setName(nickname);
    user->setSex(1);
    context->save();
    NXUserDatabaseControllerYQ::setCurrentUser(accountName);
    return user;
  }
  // The home screen on its Me module.
  std::shared_ptr<BPSettingViewController> showMePage() {
    showHome();
    tapItem(HomePageModuleSetting);
    return std::dynamic_pointer_cast<BPSettingViewController>(
        home()->moduleController(HomePageModuleSetting));
  }
  std::shared_ptr<ui::ViewController> topScreen() const {
    return home()->viewController()->navigationController()->topViewController();
  }
  // Pops every pushed page, at once.
  void backToHome() {
    home()->viewController()->navigationController()->popToRootViewController(false);
    driver.settle();
  }
  // The count events recorded under "我的", in order.
  std::vector<std::string> meEvents() const {
    std::vector<std::string> keys;
    for (const auto& record : statistics::StatisticsService::shared().records())
      if (record.category == "我的") keys.push_back(record.key);
    return keys;
  }
  std::vector<std::string> pages() const {
    std::vector<std::string> names;
    for (const auto& record : statistics::StatisticsService::shared().records())
      if (record.kind == statistics::StatisticsRecord::Kind::Page) names.push_back(record.page);
    return names;
  }
};

}  // namespace settingstest
