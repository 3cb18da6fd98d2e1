/*
 * Places a doctor page's scroll view in a fixed frame, reads the hotline from configuration, and
 * finds the doctor-questions address from the account's stored chat page, falling back to the
 * configured host joined with a fixed path.
 */
#include "content/doctor/DoctorPages.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/scroll/ScrollView.h"

namespace {

constexpr double kScrollTop = 64;
constexpr double kShortScrollHeight = 416;
constexpr double kScrollHeight = 504;
constexpr char kQuestionsPath[] = "/ka10mh5/nX_DoctorQuestions.htm";

}  // namespace

void placeDoctorScrollView(ui::ScrollView& scrollView, ui::Size contentSize) {
  // The width is fixed at 320 points whatever the screen; only the height depends on the phone.
  scrollView.setFrame({0, kScrollTop, 320, ui::Screen::isShortPhone() ? kShortScrollHeight : kScrollHeight});
  scrollView.setContentSize(contentSize);
}

std::string familyDoctorHotline() {
  return platform::Configuration::shared().string("familyDoctor.hotline");
}

std::string doctorQuestionsAddress(const std::string& accountName) {
  const std::string chatKey = "myChatWeb" + accountName;
  // A stored value wins whenever one exists; e.g. account "abc" reads the key "myChatWebabc".
  if (std::optional<std::string> chat = platform::UserDefaults::standard().string(chatKey)) return *chat;
  return platform::Configuration::shared().string("familyDoctor.questionsHost") + kQuestionsPath;
}
