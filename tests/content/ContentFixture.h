#pragma once
// The application started with the account holder signed in, its service operations reaching the loopback
// cloud through the facade (so the articles the cloud publishes are downloaded at start and page visits
// reach it), and the content screens a tap away.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/articles/ImageScrollViewController.h"
#include "content/discover/BPLearnViewController.h"
#include "store/NXCommDataController.h"
#include "store/model/BPKnowledge.h"
#include "tests/Cloud4Function/support/CloudFamilyMember.h"
#include "tests/app/ShellFixture.h"
#include "tools/cloud-sim/SimContent.h"

namespace contenttest {

inline constexpr std::int64_t kNow = static_cast<std::int64_t>(nxtest::kTestStartSeconds);

class ContentFixture : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    useFacadeOperations();
  }

  // An account with its last session's tokens, the application started and past its splash.
  void startSignedIn() {
    holder = keepSignedInAccount();
    launch();
    passSplash();
    runUntilIdle();
  }
  std::int64_t holderNumber() const { return holder->cloudSerialNumber().value_or(0); }

  // A member of the holder's family at the cloud and on the phone, chosen as the current person.
  std::int64_t chooseMember() {
    std::int64_t number =
        nxtest::keepCloudFamilyMember(sim->store(), *holder, "妈妈")->memberCloudSerialNumber().value_or(0);
    platform::UserDefaults::standard().setString("CurrentMemberUserID", std::to_string(number));
    return number;
  }

  // An article the cloud publishes, its page and picture on the loopback cloud.
  nlohmann::json publish(std::int64_t id, const std::string& kind, std::int64_t published) {
    const std::string name = "article-" + std::to_string(id);
    nlohmann::json article = {{"DataId", id},
                              {"PaperType", kind},
                              {"CreateDate", "2015-06-14-08-30-00"},
                              {"Title", "文章 " + std::to_string(id)},
                              {"PaperContent", "内容 " + std::to_string(id)},
                              {"PaperUrl", sim->url() + "/articles/" + name + "?id=" + std::to_string(id)},
                              {"ImgUrl", sim->url() + "/pictures/" + name + ".png"}};
    cloudsim::publishArticle(sim->store(), article, published);
    return article;
  }

  void tapModule(HomePageModule module) {
    driver.tap(*home()->tabBar()->viewForItem(home()->itemFor(module).get()));
    driver.settle();
  }
  std::shared_ptr<BPLearnViewController> openDiscover() {
    tapModule(HomePageModuleLearn);
    return std::dynamic_pointer_cast<BPLearnViewController>(home()->moduleController(HomePageModuleLearn));
  }
  // The Discover tab's entry tapped; the list it opens.
  std::shared_ptr<ImageScrollViewController> openList(const std::string& entry) {
    openDiscover();
    // The tap lands on the row (its title label takes no touches).
    driver.tapText(entry);
    driver.settle();
    runUntilIdle();
    return std::dynamic_pointer_cast<ImageScrollViewController>(topScreen());
  }
  // Taps row `row` of the list's table, as it lies on the screen.
  void tapListRow(const ImageScrollViewController& list, int row) {
    auto table = list.myTableView();
    ui::Rect rect = table->rectForRowAtIndexPath({0, row});
    list.rootScrollView()->scrollRectToVisible(table->convertRectTo(rect, list.rootScrollView().get()),
                                               false);
    driver.tapAt(table->convertPointTo({rect.midX(), rect.midY()}, nullptr));
    driver.settle();
    runUntilIdle();
  }

  // Runs the clock on in small steps until `done` (at most `limitSeconds`); whether it came true.
  bool runUntil(const std::function<bool()>& done, double limitSeconds = 10) {
    for (double waited = 0; !done() && waited < limitSeconds; waited += 0.1) {
      runUntilIdle();
      advance(0.1);
    }
    runUntilIdle();
    return done();
  }

  void render(const std::string& name) {
    std::filesystem::create_directories(NX_CONTENT_RENDERS);
    driver.screenshot(std::string(NX_CONTENT_RENDERS) + "/" + name + ".png", 2);
  }

  std::shared_ptr<User> holder;
};

}  // namespace contenttest
