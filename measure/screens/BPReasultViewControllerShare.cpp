// Sharing the shown reading and the guest's way out: the share button opens the share-target sheet over the
// key window, and the chosen target gets the reading with one picture of the four cards as they show now;
// the guest card's sign-in button drops every Bluetooth connection and goes back to the sign-in screen.

#include <array>
#include <utility>

#include "BPHistory/share/CustomEditSheet.h"
#include "BPHistory/share/NXShareImageManager.h"
#include "BPHistory/share/NXSharing.h"
#include "common/statistics/StatisticsData.h"
#include "device/hub/BasicCommunicationObject.h"
#include "measure/screens/BPReasultViewController.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controllers/NavigationController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/User.h"

namespace {

constexpr char kShareEventCategory[] = "结果记录";
constexpr char kShareEventKey[] = "详情页面编辑点击";
constexpr char kSheetCancelTitle[] = "取消";
// The sheet's buttons are numbered from 1 in this order.
constexpr std::array<std::pair<const char*, NXShareTarget>, 6> kShareTargets{{
    {"QQ好友", NXShareTargetQQ},
    {"微信好友", NXShareTargetWX},
    {"微信朋友圈", NXShareTargetWXPengYouQuan},
    {"新浪微博", NXShareTargetSina},
    {"邮件", NXShareTargetEmail},
    {"短信", NXShareTargetMessage},
}};
// The sheet's fixed buttons: one closes it, the other would ask to delete the reading.
constexpr std::int64_t kCloseSheet = 0;
constexpr std::int64_t kAskToDelete = 100;
constexpr char kSignInScreen[] = "NXUserLogAndRegisterViewController";

NXShareTarget shareTargetFor(std::int64_t buttonIndex) {
  if (buttonIndex < 1 || buttonIndex > static_cast<std::int64_t>(kShareTargets.size())) return 0;
  return kShareTargets[static_cast<std::size_t>(buttonIndex - 1)].second;
}

}  // namespace

void BPReasultViewController::shareButtonPressed() {
  StatisticsData::getRecordCalculateEvent(kShareEventCategory, kShareEventKey);
  std::vector<std::string> titles;
  for (const auto& [title, target] : kShareTargets) titles.emplace_back(title);
  auto sheet =
      CustomEditSheet::initWithDelegate(weakAs<CustomEditSheetDelegate>(), kSheetCancelTitle, titles);
  if (sheet) sheet->showInView(ui::Application::shared().keyWindow());
}

void BPReasultViewController::editSheet(CustomEditSheet& sheet, std::int64_t buttonIndex) {
  sheet.dismissEditSheetWithClickedButtonIndex(buttonIndex, true);
  if (buttonIndex == kCloseSheet) return;
  if (buttonIndex == kAskToDelete) {
    delBPDataButton();
    return;
  }
  // The account holder's name, also under a family member's reading.
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  NXSharing::Readings readings;
  if (measureResult_) readings.push_back(measureResult_);
  NXSharing::getInstance()->bpShareTo(shareTargetFor(buttonIndex), readings,
                                      NXShareImageManager::getShareImageWithImageArr(getAllCardViewImage()),
                                      strongAs<ui::ViewController>(), holder ? holder->name() : std::nullopt,
                                      0);
}

std::vector<ui::ImagePtr> BPReasultViewController::getAllCardViewImage() {
  std::vector<ui::ImagePtr> images;
  for (const auto& card : {bpLevelView_, bpReasultView_, userMoodView_, takeMedicineView_}) {
    if (!card) continue;
    if (ui::ImagePtr image = NXShareImageManager::getRectImageWithView(*card))
      images.push_back(std::move(image));
  }
  return images;
}

void BPReasultViewController::guestLoginPressed() {
  if (auto central = BasicCommunicationObject::basicCommunicationObject()->btleController())
    central->cancelAllDevice();
  auto navigation = navigationController();
  if (!navigation) return;
  for (const auto& screen : navigation->viewControllers()) {
    if (screen->interfaceName() == kSignInScreen) {
      navigation->popToViewController(screen.get(), true);
      return;
    }
  }
}
