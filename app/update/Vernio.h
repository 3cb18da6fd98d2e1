#pragma once
// The application-update check: one object for the process that, after start-up and at every return to the
// foreground, asks the application store's lookup for the store's version of the application and, when it
// is newer than the installed one, not set aside by the user and no prompt is up, asks the cloud whether
// the update is offered or required (VernioPrompt.cpp shows the answer's prompt and records the choice).
//
// The lookup runs on a background queue of its own, one at a time; everything else on the main thread. Its
// schedule and the user's choices live in the user defaults under the "Vernio..." keys.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/serviceops/ServiceDelegates.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/ui/alerts/AlertView.h"

class VernioDelegate;

inline constexpr char kVernioAppStoreIDKey[] = "VernioAppStoreID";
inline constexpr char kVernioLastCheckedKey[] = "VernioLastChecked";
inline constexpr char kVernioLastRemindedKey[] = "VernioLastReminded";
inline constexpr char kVernioIgnoreVersionKey[] = "VernioIgnoreVersion";
inline constexpr char kVernioLastVersionCheckedKey[] = "VernioLastVersionChecked";

// The cloud's update query carries this queue number.
inline constexpr int kVernioUpdateQueryQueueNumber = 11;

// Where the store's lookup and its page live.
inline constexpr char kAppStoreLookupHostSetting[] = "appStore.lookupHost";
inline constexpr char kAppStorePageHostSetting[] = "appStore.pageHost";

class Vernio : public NXCloudSyncQueryUpdateDelegate,
               public ui::AlertViewDelegate,
               public std::enable_shared_from_this<Vernio> {
  struct Key {};

 public:
  // Fixed when the object is made; tests may change them.
  struct Settings {
    std::string applicationVersion;
    std::string applicationBundleID;
    std::string appStoreCountry;
    bool checkAtLaunch = true;
    // Days.
    double checkPeriod = 0.0;
    double remindPeriod = 1.0;
    bool showOnFirstLaunch = false;
    bool groupNotesByVersion = false;
    // Ignores the periods and the set-aside version; every listed version counts as new.
    bool previewMode = false;
    bool useAllAvailableLanguages = true;
    // A release-notes list among the application's resources; none when empty.
    std::string localVersionsPlistPath;
    // The store page; the link by the store identifier when empty.
    std::string updateURL;
  };

  // Queues the making of the instance on the main queue (the application does so as it finishes launching).
  static void load();
  static std::shared_ptr<Vernio> sharedInstance();

  explicit Vernio(Key);
  ~Vernio() override;
  Vernio(const Vernio&) = delete;
  Vernio& operator=(const Vernio&) = delete;

  Settings& settings() { return settings_; }
  std::shared_ptr<VernioDelegate> delegate() const;
  void setDelegate(std::weak_ptr<VernioDelegate> delegate) { delegate_ = std::move(delegate); }

  // ---- Schedule and check (Vernio.cpp) ----
  void applicationLaunched();
  void applicationWillEnterForeground();
  void checkIfNewVersion();
  bool shouldCheckForNewVersion();
  void checkForNewVersion();
  // Ends a lookup on the main thread: hooks, and the cloud's update query when the user is to be asked.
  void downloadedVersionsData();
  bool checkingForNewVersion() const { return checkingForNewVersion_; }
  const std::optional<platform::Error>& downloadError() const { return downloadError_; }
  const std::optional<platform::Dictionary>& remoteVersionsDict() const { return remoteVersionsDict_; }

  // ---- Release notes (VernioReleaseNotes.cpp) ----
  static std::optional<std::string> versionDetailsInDict(const std::string& version,
                                                         const platform::Dictionary& versions);
  std::optional<std::string> versionDetailsSince(const std::string& version,
                                                 const platform::Dictionary& versions);
  static std::string mostRecentVersionInDict(const platform::Dictionary& versions);
  // The local notes for the what's-new alert, computed once.
  const std::optional<std::string>& versionDetails();
  const platform::Dictionary& localVersionsDict();

  // ---- Stored keys ----
  std::int64_t appStoreID() const;
  void setAppStoreID(std::int64_t identifier);
  std::optional<platform::Date> lastChecked() const;
  void setLastChecked(std::optional<platform::Date> date);
  std::optional<platform::Date> lastReminded() const;
  void setLastReminded(std::optional<platform::Date> date);
  std::optional<std::string> ignoredVersion() const;
  void setIgnoredVersion(std::optional<std::string> version);
  std::optional<std::string> lastVersion() const;
  void setLastVersion(std::optional<std::string> version);
  bool viewedVersionDetails() const;
  void setViewedVersionDetails(bool viewed);

  // ---- The cloud's answer and the prompts (VernioPrompt.cpp) ----
  void cloudSyncQueryUpdateSuccess(const platform::Value& returnValue,
                                   const platform::Value& queueNub) override;
  void cloudSyncQueryUpdateFailed(const std::string& code, const platform::Value& queueNub) override;
  void cloudSyncQueryUpdateNetWorkError(const std::string& errorType, int syncType,
                                        const platform::Value& queueNub) override;
  // Shows an alert with the download button first, then the ignore and the remind buttons when given.
  std::shared_ptr<ui::AlertView> showAlertWithTitle(const std::string& title, const std::string& details,
                                                    const std::string& defaultButton,
                                                    const std::optional<std::string>& ignoreButton,
                                                    const std::optional<std::string>& remindButton);
  void didDismissAlert(ui::AlertView& alert, int buttonIndex);
  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int index) override;
  bool openAppPageInAppStore();
  std::string updateURL() const;
  const std::shared_ptr<ui::AlertView>& visibleRemoteAlert() const { return visibleRemoteAlert_; }
  const std::shared_ptr<ui::AlertView>& visibleLocalAlert() const { return visibleLocalAlert_; }

  // ---- Labels (VernioLabels.cpp) ----
  std::string localizedStringForKey(const std::string& key, const std::string& defaultText);
  std::string inThisVersionTitle();
  std::string versionLabelFormat();
  std::string okButtonLabel();

 private:
  void init();
  void startLookup();
  void sendUpdateQuery();
  // The label bundle's folder of the chosen language, chosen once; empty for the bundle itself.
  const std::string& labelLanguage();

  Settings settings_;
  std::weak_ptr<VernioDelegate> delegate_;
  bool checkingForNewVersion_ = false;
  std::optional<platform::Error> downloadError_;
  std::optional<platform::Dictionary> remoteVersionsDict_;
  std::optional<std::optional<std::string>> versionDetails_;
  std::optional<platform::Dictionary> localVersionsDict_;
  std::optional<std::string> labelLanguage_;
  std::shared_ptr<ui::AlertView> visibleRemoteAlert_;
  std::shared_ptr<ui::AlertView> visibleLocalAlert_;
};
