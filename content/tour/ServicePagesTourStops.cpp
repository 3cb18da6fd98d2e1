// The tour stops of the service pages: the question-and-answer page with an answer open; from the Me page
// the feedback form sent, the family-doctor guide, the service page of an account that has the service and
// its question page, and the about page; and the code scanner panel, which no screen opens, shown as its
// host would show it, sweeping and then reading the service card's code.

#include "common/shell/HomeScreen.h"
#include "common/shell/PushedPage.h"
#include "common/shell/ScreenRegistry.h"
#include "common/tour/TourStops.h"
#include "content/scanner/QRCodePanelHost.h"
#include "platform/camera/CaptureDevice.h"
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
});

const TourStopRegistration kScanner(590, "code scanner", [](TourGuide& tour) {
  tour.backToHome();
  camera::CaptureDevice::pointAt(nullptr);
  if (!showQRCodePanel()) return;
  // Settling lets the sweep run for its limit of 5 s, and the picture settles again: one second more
  // catches the line half-way down.
  tour.settle();
  tour.wait(1);
  tour.snap("scanner");
  camera::CaptureDevice::pointAt(ui::Image::named("服务卡二维码.png"));
  tour.wait(0.5);
  tour.snap("scanner-read");
  tour.driver().pressAlertButton("好");
  tour.settle();
});

}  // namespace
