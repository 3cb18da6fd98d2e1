// The cloud's answer to the update query: the offered or the required update prompt, the choice its buttons
// record, and the store page the download choice opens.

#include "app/update/Vernio.h"
#include "app/update/VernioDelegate.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"

namespace {

enum UpdateAnswer { kUpdateOffered = 1, kUpdateRequired = 2 };

}  // namespace

void Vernio::cloudSyncQueryUpdateSuccess(const platform::Value& returnValue,
                                         const platform::Value& /*queueNub*/) {
  using platform::localized;
  switch (returnValue.intValue()) {
    case kUpdateOffered:
      visibleRemoteAlert_ = showAlertWithTitle(
          localized("New Version"), localized("Do you want to download the latest version of this app?"),
          localized("Yes"), std::nullopt, localized("No"));
      break;
    case kUpdateRequired:
      visibleRemoteAlert_ = showAlertWithTitle(
          localized("New Version"), localized("You must download the latest version of this app to proceed."),
          localized("OK"), std::nullopt, std::nullopt);
      break;
    default:
      break;
  }
}

// A failed query shows nothing and keeps nothing: the next lookup that finds the version asks again.
void Vernio::cloudSyncQueryUpdateFailed(const std::string& /*code*/, const platform::Value& /*queueNub*/) {}

void Vernio::cloudSyncQueryUpdateNetWorkError(const std::string& /*errorType*/, int /*syncType*/,
                                              const platform::Value& /*queueNub*/) {}

std::shared_ptr<ui::AlertView> Vernio::showAlertWithTitle(const std::string& title,
                                                          const std::string& details,
                                                          const std::string& defaultButton,
                                                          const std::optional<std::string>& ignoreButton,
                                                          const std::optional<std::string>& remindButton) {
  auto alert = std::make_shared<ui::AlertView>(title, details, weak_from_this(), std::nullopt,
                                               std::vector<std::string>{defaultButton});
  if (ignoreButton) alert->setCancelButtonIndex(alert->addButtonWithTitle(*ignoreButton));
  if (remindButton) alert->addButtonWithTitle(*remindButton);
  alert->show();
  return alert;
}

void Vernio::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int index) {
  didDismissAlert(alert, index);
}

void Vernio::didDismissAlert(ui::AlertView& alert, int buttonIndex) {
  const std::string latest =
      remoteVersionsDict_ ? mostRecentVersionInDict(*remoteVersionsDict_) : std::string();
  if (&alert == visibleLocalAlert_.get()) {
    setViewedVersionDetails(true);
    visibleLocalAlert_.reset();
    return;
  }

  // The roles follow how the alert was built: download first, then ignore (the cancel button) when it has
  // one, then remind later when it has one.
  const bool hasIgnore = alert.cancelButtonIndex() >= 0;
  const int remindIndex = hasIgnore ? 2 : 1;
  const bool hasRemind = alert.numberOfButtons() > remindIndex;
  std::shared_ptr<VernioDelegate> listener = delegate();
  if (buttonIndex == 0) {
    setLastReminded(std::nullopt);
    listener->VernioUserDidAttemptToDownloadUpdate(latest);
    if (listener->VernioShouldOpenAppStore()) openAppPageInAppStore();
  } else if (hasIgnore && buttonIndex == 1) {
    setIgnoredVersion(latest);
    setLastReminded(std::nullopt);
    listener->VernioUserDidIgnoreUpdate(latest);
  } else if (hasRemind && buttonIndex == remindIndex) {
    setLastReminded(platform::RunLoop::main().wallNow());
    listener->VernioUserDidRequestReminderForUpdate(latest);
  }
  visibleRemoteAlert_.reset();
}

std::string Vernio::updateURL() const {
  if (!settings_.updateURL.empty()) return settings_.updateURL;
  return "itms-apps://" + platform::Configuration::shared().string(kAppStorePageHostSetting) + "/app/id" +
         std::to_string(appStoreID());
}

bool Vernio::openAppPageInAppStore() {
  if (settings_.updateURL.empty() && appStoreID() == 0) return false;
  ui::Application::shared().openURL(updateURL());
  return true;
}
