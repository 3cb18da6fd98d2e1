// The tour stops of the service pages: the question-and-answer page with an answer open; from the Me page
// the feedback form sent, the family-doctor guide, the service page of an account that has the service and
// its question page, and the about page with the call prompt of its contact button.

#include "common/shell/HomeScreen.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/tour/TourStops.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/testing/UiDriver.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

void openMePage(TourGuide& tour) {
  tour.backToHome();
  tour.driver().tapText("我的");
  tour.settle();
}

void openRow(TourGuide& tour, const std::string& row) {
  tour.driver().tapText(row);
  tour.settle();
}

const TourStopRegistration kQuestions(450, "questions", [](TourGuide& tour) {
  tour.backToHome();
  pushPage(ScreenRegistry::make("AskAndQuestionViewController"));
  tour.settle();
  tour.snap("discover-questions");
  openRow(tour, "3、肥胖和高血压相关吗？");
  tour.snap("discover-questions-answer-3");
});

const TourStopRegistration kFeedback(545, "feedback", [](TourGuide& tour) {
  openMePage(tour);
  openRow(tour, "意见反馈");
  if (auto text = tour.driver().find("feedbackTextField")) tour.driver().tap(*text);
  tour.driver().type("测量时袖带应该绑在哪个位置？");
  openRow(tour, "完成");
  tour.snap("me-feedback");
  openRow(tour, "提交");
  tour.wait(1);
  tour.snap("me-feedback-sent");
  tour.driver().pressAlertButton("确定");
  tour.settle();
});

const TourStopRegistration kFamilyDoctor(550, "family doctor", [](TourGuide& tour) {
  openMePage(tour);
  openRow(tour, "家庭医生服务");
  tour.snap("me-doctor-guide");

  // An account the cloud confirmed for the service, as the measuring screen's check leaves it.
  std::shared_ptr<User> user = NXUserDatabaseControllerYQ::getCurrentUser();
  const std::string flag = "MyDoctor" + (user ? user->NuvexaCloud().value_or("") : std::string());
  platform::UserDefaults::standard().setString(flag, "YES");
  openMePage(tour);
  openRow(tour, "家庭医生服务");
  tour.snap("me-doctor");
  openRow(tour, "常见问题");
  tour.wait(2);
  tour.snap("me-doctor-questions");
  platform::UserDefaults::standard().remove(flag);
});

const TourStopRegistration kAbout(555, "about", [](TourGuide& tour) {
  openMePage(tour);
  openRow(tour, "关于Domivara");
  tour.snap("me-about");
  openRow(tour, "联系我们");
  tour.snap("me-about-call");
  tour.driver().pressAlertButton("取消");
  tour.settle();
});

}  // namespace
