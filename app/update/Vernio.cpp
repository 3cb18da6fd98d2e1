/*
 * Runs the update check's schedule on the main thread. A single instance per process is made on
 * first use, subscribes to the return to the foreground, and queues the launch handling onto the
 * main queue. At launch it first deals with the installed version's own notes, then starts a store
 * lookup, as it also does on a return from the background, when the stored reminder or check dates
 * and the delegate allow it. The lookup runs on a named serial queue and its outcome comes back to
 * the main thread. There downloadedVersionsData picks the newest listed version and may hand off
 * to the cloud's update query. Each stored key is read from the user defaults, and setting it to
 * nothing removes the key.
 */
#include "app/update/Vernio.h"

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "app/update/StoreLookup.h"
#include "app/update/VernioDelegate.h"
#include "app/update/VersionComparison.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Application.h"

namespace {

constexpr double kSecondsPerDay = 86400;

// A single pointer for the process, returned by reference so that sharedInstance can fill it in
// place.
std::shared_ptr<Vernio>& heldInstance() {
  static platform::ProcessValue<std::shared_ptr<Vernio>> instance;
  return instance.get();
}

// One lookup at a time: the queue runs them one after another.
platform::SerialQueue& lookupQueue() {
  return platform::SerialQueue::named("Vernio store lookup");
}

platform::UserDefaults& defaults() {
  return platform::UserDefaults::standard();
}

platform::Date now() {
  return platform::RunLoop::main().wallNow();
}

// A value stored under the key that is not a date reads as none, the same as a missing key.
std::optional<platform::Date> storedDate(const char* key) {
  platform::Value value = defaults().object(key);
  if (!value.isDate()) return std::nullopt;
  return value.date();
}

// Nothing removes the key, so a later read gives none rather than an old date.
void storeDate(const char* key, std::optional<platform::Date> date) {
  if (date) {
    defaults().set(key, platform::Value(*date));
  } else {
    defaults().remove(key);
  }
}

void storeText(const char* key, const std::optional<std::string>& text) {
  if (text) {
    defaults().setString(key, *text);
  } else {
    defaults().remove(key);
  }
}

// Seconds from `since` to now are fewer than `days`; a clock standing before `since` counts as within.
bool within(platform::Date since, double days) {
  // With remindPeriod 1.0, a reminder 90000 s ago gives 90000 < 86400, which is false, so it is no
  // longer within the period.
  return now().secondsSince(since) < days * kSecondsPerDay;
}

}  // namespace

void Vernio::load() {
  // sharedInstance checks and fills the held pointer without a lock, so the first creation is left
  // to the main queue.
  platform::dispatchMain([] { sharedInstance(); });
}

std::shared_ptr<Vernio> Vernio::sharedInstance() {
  std::shared_ptr<Vernio>& instance = heldInstance();
  if (!instance) {
    // init runs after make_shared because weak_from_this is still empty inside the constructor.
    instance = std::make_shared<Vernio>(Key{});
    instance->init();
  }
  return instance;
}

Vernio::Vernio(Key) {}

Vernio::~Vernio() {
  // Undoes the registration made in init; the observer block captures the raw this.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void Vernio::init() {
  platform::NotificationCenter::defaultCenter().addObserver(
      this, ui::UIApplicationWillEnterForegroundNotification,
      [this](const platform::Notification&) { applicationWillEnterForeground(); }, nullptr, weak_from_this());

  const platform::DeviceFacts facts = platform::DeviceFacts::current();
  // Falls back to the build version when the application version is empty.
  settings_.applicationVersion = facts.appVersion.empty() ? facts.buildVersion : facts.appVersion;
  settings_.applicationBundleID = facts.bundleIdentifier;
  // Without a country in the locale the lookup goes without one.
  const std::string region = platform::Locale::regionCode(platform::Locale::current());
  settings_.appStoreCountry = region.empty() ? std::string() : appStoreCountryFor(region);

  // Deferred so that it runs after sharedInstance has returned; the weak pointer skips it if the
  // instance is gone.
  platform::dispatchMain([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->applicationLaunched();
  });
}

std::shared_ptr<VernioDelegate> Vernio::delegate() const {
  // delegate_ is weak; once it expires, one shared default listener answers every hook with its
  // default.
  if (auto set = delegate_.lock()) return set;
  // Nobody listens: every hook takes its default.
  static const auto kNobody = std::make_shared<VernioDelegate>();
  return kNobody;
}

// ---- Schedule ----

void Vernio::applicationLaunched() {
  // When checkAtLaunch is false, the foreground path at 122 also never checks.
  if (!settings_.checkAtLaunch) return;
  checkIfNewVersion();
  if (shouldCheckForNewVersion()) checkForNewVersion();
}

void Vernio::applicationWillEnterForeground() {
  // The will-enter-foreground notification arrives while the state is still Background; in any
  // other state this returns.
  if (ui::Application::shared().state() != ui::ApplicationState::Background) return;
  if (settings_.checkAtLaunch && shouldCheckForNewVersion()) checkForNewVersion();
}

void Vernio::checkIfNewVersion() {
  const std::optional<std::string> recorded = lastVersion();
  // On a first launch with no recorded version, only the version is recorded, unless
  // showOnFirstLaunch or previewMode is set.
  if (!recorded && !settings_.showOnFirstLaunch && !settings_.previewMode) {
    setLastVersion(settings_.applicationVersion);
    return;
  }
  // Only a strictly newer version goes on: "2.1" against "2.0" gives 1, while "2.0" against "2.0"
  // returns here. With no recorded version, the comparison is against "", and any non-empty
  // version counts as newer.
  if (compareVersion(settings_.applicationVersion, recorded.value_or("")) != 1 && !settings_.previewMode)
    return;
  // A new version drops an earlier "remind later", so shouldCheckForNewVersion falls back to the
  // last-checked date.
  setLastReminded(std::nullopt);
  const std::optional<std::string>& details = versionDetails();
  if (details && delegate()->VernioShouldDisplayCurrentVersionDetails(*details) && !visibleLocalAlert_ &&
      !visibleRemoteAlert_) {
    // lastVersion is not moved here; dismissing this alert records it through
    // setViewedVersionDetails.
    visibleLocalAlert_ = showAlertWithTitle(inThisVersionTitle(), *details, okButtonLabel(), {}, {});
  }
}

bool Vernio::shouldCheckForNewVersion() {
  if (!settings_.previewMode) {
    // While a reminder date exists, only remindPeriod counts and lastChecked is not consulted.
    // With the default checkPeriod of 0.0, secondsSince < 0 holds only for a clock set back, so a
    // check runs each time.
    if (std::optional<platform::Date> reminded = lastReminded()) {
      if (within(*reminded, settings_.remindPeriod)) return false;
    } else if (std::optional<platform::Date> checked = lastChecked()) {
      if (within(*checked, settings_.checkPeriod)) return false;
    }
  }
  return delegate()->VernioShouldCheckForNewVersion();
}

void Vernio::checkForNewVersion() {
  // Keeps lookups from overlapping; downloadedVersionsData clears the flag.
  if (checkingForNewVersion_) return;
  checkingForNewVersion_ = true;
  startLookup();
}

void Vernio::startLookup() {
  StoreLookupQuery query;
  query.lookupHost = platform::Configuration::shared().string(kAppStoreLookupHostSetting);
  query.country = settings_.appStoreCountry;
  query.appStoreID = appStoreID();
  query.bundleID = settings_.applicationBundleID;
  query.systemVersion = platform::DeviceFacts::current().systemVersion;
  // The query is captured by value, so the background task works only on its own copy of the
  // settings.
  lookupQueue().async([query, weak = weak_from_this()] {
    StoreLookupOutcome outcome = lookUpStoreVersion(query);
    platform::dispatchMain([weak, outcome = std::move(outcome)] {
      auto self = weak.lock();
      if (!self) return;
      if (outcome.appStoreID) self->setAppStoreID(*outcome.appStoreID);
      self->downloadError_ = outcome.error;
      self->remoteVersionsDict_ = outcome.versions;
      // Stamped even when the lookup failed, so a failure also waits out the check period.
      self->setLastChecked(now());
      self->downloadedVersionsData();
    });
  });
}

void Vernio::downloadedVersionsData() {
  // Results that arrive with no check pending are ignored.
  if (!checkingForNewVersion_) return;
  checkingForNewVersion_ = false;
  std::shared_ptr<VernioDelegate> listener = delegate();
  if (!remoteVersionsDict_) {
    // A null pointer reaches the hook when the lookup reported no versions and no error.
    listener->VernioVersionCheckDidFailWithError(downloadError_ ? &*downloadError_ : nullptr);
    return;
  }
  std::optional<std::string> details =
      versionDetailsSince(settings_.applicationVersion, *remoteVersionsDict_);
  const std::string latest = mostRecentVersionInDict(*remoteVersionsDict_);
  if (!details) {
    listener->VernioDidNotDetectNewVersion();
    return;
  }
  listener->VernioDidDetectNewVersion(latest, *details);
  // A set-aside version is shown only in preview mode. The delegate can still veto it, and an open
  // remote alert blocks a second query.
  bool show = ignoredVersion() != latest || settings_.previewMode;
  if (show) show = listener->VernioShouldDisplayNewVersion(latest, *details);
  if (show && !visibleRemoteAlert_) sendUpdateQuery();
}

// ---- Stored keys ----

std::int64_t Vernio::appStoreID() const {
  return defaults().integer(kVernioAppStoreIDKey);
}

void Vernio::setAppStoreID(std::int64_t identifier) {
  defaults().setInteger(kVernioAppStoreIDKey, identifier);
}

std::optional<platform::Date> Vernio::lastChecked() const {
  return storedDate(kVernioLastCheckedKey);
}

void Vernio::setLastChecked(std::optional<platform::Date> date) {
  storeDate(kVernioLastCheckedKey, date);
}

std::optional<platform::Date> Vernio::lastReminded() const {
  return storedDate(kVernioLastRemindedKey);
}

void Vernio::setLastReminded(std::optional<platform::Date> date) {
  storeDate(kVernioLastRemindedKey, date);
}

std::optional<std::string> Vernio::ignoredVersion() const {
  return defaults().string(kVernioIgnoreVersionKey);
}

void Vernio::setIgnoredVersion(std::optional<std::string> version) {
  storeText(kVernioIgnoreVersionKey, version);
}

std::optional<std::string> Vernio::lastVersion() const {
  return defaults().string(kVernioLastVersionCheckedKey);
}

void Vernio::setLastVersion(std::optional<std::string> version) {
  storeText(kVernioLastVersionCheckedKey, version);
}

bool Vernio::viewedVersionDetails() const {
  // True when the recorded version equals the installed one.
  return lastVersion() == settings_.applicationVersion;
}

void Vernio::setViewedVersionDetails(bool viewed) {
  setLastVersion(viewed ? std::optional<std::string>(settings_.applicationVersion) : std::nullopt);
}

// The cloud decides whether the update is offered or required; its answer comes back to this object.
void Vernio::sendUpdateQuery() {
  std::shared_ptr<NXCloud4CoreClass> cloud = NXCloud4CoreClass::getCloudCoreClassInstance();
  // shared_from_this needs the object to be owned by a shared_ptr, which sharedInstance provides.
  cloud->cloudSyncQueryUpdateDelegate = shared_from_this();
  cloud->cloudCommandQueryAppUpdateResultQueueNub(platform::Value(kVernioUpdateQueryQueueNumber));
}
