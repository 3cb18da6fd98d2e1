// The profile editor's logout, after a confirmation: the account signed out, its row, readings, stored
// password and pending uploads kept for its next sign-in.

#include "User/common/AccountAlerts.h"
#include "User/edit/NXUserEditViewController.h"
#include "User/signout/AccountSignOut.h"
#include "common/statistics/StatisticsData.h"
#include "common/statistics/StatisticsVocabulary.h"
#include "platform/ui/alerts/AlertController.h"

using account_alerts::L;

// The statistics event is recorded before the sheet appears, so a cancelled logout is counted too.
void NXUserEditViewController::logoutButtonPressed() {
  StatisticsData::getRecordCalculateEvent(statistics_vocabulary::kCategoryMe,
                                          statistics_vocabulary::kEventSignOut);
  auto sheet = std::make_shared<ui::AlertController>("", "", ui::AlertControllerStyle::ActionSheet);
  // The sheet's action holds the editor weakly, so a dismissed editor is not kept alive and the
  // action then does nothing.
  std::weak_ptr<NXUserEditViewController> weak = weakAs<NXUserEditViewController>();
  sheet->addAction({L("取消"), ui::AlertActionStyle::Cancel, nullptr});
  sheet->addAction({L("退出当前账户"), ui::AlertActionStyle::Default, [weak](const ui::AlertAction&) {
                      if (auto screen = weak.lock()) screen->processLogout();
                    }});
  presentViewController(sheet, true);
}

void NXUserEditViewController::processLogout() {
  // The strong reference keeps the editor alive until this method returns, since sign-out and
  // removing the view can drop the other references.
  auto keepAlive = strongAs<NXUserEditViewController>();
  account_sign_out::signOut(myUser, {.forgetFirstDownloads = true, .stopDeviceSearch = true});
  // The view is taken out directly rather than through `account_screens::pop`.
  view()->removeFromSuperview();
}
