#pragma once
// The stateless store controller: class operations only, on the main thread, against the one context.
// Groups: saving the context; the current family member and reading queries; blood-pressure levels, reading
// identifiers and one day's readings; statistics, filters and share texts; health articles and festival
// activities; push topics, the phone identifier, solar terms and small reports to the cloud. The family
// operations of the store are a further group of this class. One layout helper for views stands beside them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/views/LayoutConstraint.h"
#include "store/model/BPKnowledge.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/FestivalActivities.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "store/objectstore/Context.h"

inline constexpr char kUploadMemberSuccessNotification[] = "UploadMemberSuccess";
inline constexpr char kCreatMemberSuccessNotification[] = "CreatMemberSuccess";

class NXCommDataController {
 public:
  using Date = platform::Date;
  using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

  // Object posted with the controller's notifications.
  static const void* classObject();

  // --- Saving ---------------------------------------------------------------------------------------------
  // Saves the context; true when everything reached the file (also when there was nothing to save). A failed
  // save leaves the changes pending for a later save.
  static bool saveDataToCoredataLock(const std::shared_ptr<objectstore::Context>& context);

  // --- Current family member and reading queries ----------------------------------------------------------
  // The family member chosen under "CurrentMemberUserID", or null when the account holder is the current
  // person (key absent, or the holder's own number) or no member matches.
  static std::shared_ptr<MemberUser> getMemberUser();
  // The current person's cloud account name: the member's memberGUID, else the holder's NuvexaCloud.
  static std::optional<std::string> getMemberUserUN();
  // The current person's readings from the start of `begin`'s day to the end of `end`'s day, unordered.
  static Readings getBPMInfoIntervalBeginDate(Date begin, Date end);
  // The account holder's own readings sorted by measurement time.
  static Readings getAllBPMInfoWithAscend(bool ascending);
  static Readings getAllBPMInfo();
  static Readings getAllBPMInfoWithAscend(bool ascending, const std::shared_ptr<User>& user);
  static std::shared_ptr<BPMeasureResult> getBPNewestInfo();
  // Oldest first, leaving out readings taken over from the health store (bpResultSource 4).
  static Readings getAllBPMInfoWithoutHealthKitData();
  static Readings getAllBPMInfoWithoutHealthKitDataWithContext(
      const std::shared_ptr<objectstore::Context>& context);
  // The account holder's readings between two exact instants (both included), unordered.
  static Readings getBPMInfoIntervalBeginDateWithHour(Date begin, Date end);
  // The given readings from `begin` up to, not including, `end`.
  static Readings getBPMInfoIntervalBeginDateWithHourFromArray(Date begin, Date end,
                                                               const Readings& readings);
  static Readings getBPMeasureResultFromDate(Date from, Date to, bool ascending,
                                             const std::shared_ptr<User>& user);
  // Oximeter and scale rows: the object model has neither entity, so both answer an empty list.
  static std::vector<std::shared_ptr<objectstore::ManagedObject>> getPOMeasureResultFromDate(
      Date from, Date to, bool ascending, const std::shared_ptr<User>& user);
  static std::vector<std::shared_ptr<objectstore::ManagedObject>> getWeightMeasureResultFromDate(
      Date from, Date to, bool ascending, const std::shared_ptr<User>& user);
  // The application identifier under "AppUUID", made once.
  static std::string fetchUUID();
  static std::string obtainManualUniquenessDataIDViaBooldPressure(const platform::Value& pressure,
                                                                  Date timeStamp);

  // --- Levels and identifiers ---------------------------------------------------------------------------
  // WHO level 6 (optimal) to 1 (grade 3); the worse of the systolic and diastolic levels.
  static std::int32_t getBPWHOHightPressure(std::int64_t systolic, std::int64_t diastolic);
  // JNC 7 level 10 (normal) to 7 (stage 2).
  static std::int32_t getBPJNC7ValueWithHightPressure(std::int32_t systolic, std::int32_t diastolic);
  // JNC 7 in the regions "US" and "CA", WHO elsewhere.
  static std::int32_t getBPClassifyValueWithSYS(std::int32_t systolic, std::int32_t diastolic);
  // The 32-character reading identifier: the device identifier cut or padded to 12 characters, the
  // measurement time in whole seconds since 1970, the last two digits of the pulse and "00000000".
  static std::string obtainSingleMeasureUniquenessDataIDViaDeviceID(const std::string& deviceID,
                                                                    const platform::Value& pulse,
                                                                    Date timeStamp);
  // The weight identifier; `deviceID` prints as "%@" would ("(null)" when absent).
  static std::string obtainSingleMeasureUniquenessDataIDViaDeviceID(const platform::Value& deviceID,
                                                                    float weight, Date timeStamp);
  static std::string obtainThirdPartHealthUniquenessDataIDViaBundleIDWeightTimeStamp(
      const std::string& bundleID, float weight, Date timeStamp);
  static std::string obtainThirdPartHealthUniquenessDataIDViaBundleIDBloodOxygenValueTimeStamp(
      const std::string& bundleID, double bloodOxygen, Date timeStamp);
  static std::string obtainAmUniquenessDataIDViaDeviceMac(const platform::Value& deviceMac, float steps,
                                                          Date timeStamp);
  static std::string obtainAmUniquenessDateDataID(const platform::Value& identifier,
                                                  std::optional<Date> timeStamp);
  // The account holder's readings of the date's local day, newest first; nullopt (not an empty list) when
  // there are none.
  static std::optional<Readings> getOneDayBPInfoByDay(Date date);
  // The current person's readings of the date's local day, newest first.
  static Readings obtainBPInfoDate(Date date);
  // Weight in kg over the square of the current user's height in metres.
  static float getBMICurrentUserViaWeight(float weight);
  // 32 lower-case hexadecimal digits of the text's UTF-8 bytes (up to a first zero byte).
  static std::string md5Digest(std::string_view text);

  // --- Family members -------------------------------------------------------------------------------------
  // Asks the cloud for the signed-in account holder's family. When the account holder created it, the answer
  // brings the local members in step with the cloud's and tells the cloud client whose readings to upload and
  // to download. Every answer ends in "UploadMemberSuccess" and then "CreatMemberSuccess" (also another's
  // family and no answer at all, so a waiting screen stops waiting). A request that gets no answer is sent
  // again, later each time, while its account holder stays signed in.
  static void downloadMemberInfo();
  // Asks the cloud for the first readings of one member (its cloud user number, as text or number).
  static void downloadMemberBPDataWithUserID(const platform::Value& userID);

  // --- Share texts ----------------------------------------------------------------------------------------
  // One text per reading, in order: time, systolic and diastolic in the display unit, pulse, each line
  // ending in "\r\n".
  static std::vector<std::string> obtainBPShareInformation(const Readings& readings);
  // The text's display width: the non-zero bytes of its UTF-16 form (a Latin letter 1, a Chinese character
  // 2).
  static int convertToInt(std::string_view text);
  // Activity entries {"Date", "Steps", "Distance", "ActiveTime", "SleepTime", "ActiveCalories"}: one text
  // each, and one dictionary of display texts each under the English labels.
  static std::vector<std::string> obtainLW10SShareInformation(const platform::Array& activities);
  static platform::Array getAMShareDicInformationWithDataArray(const platform::Array& activities);

  // --- Statistics over a list of readings (nullopt for an empty list) --------------------------------------
  static std::optional<std::int64_t> getTheLargestSYS(const Readings& readings);
  static std::optional<std::int64_t> getTheLowestSYS(const Readings& readings);
  static std::optional<std::int64_t> getTheLargestDIA(const Readings& readings);
  static std::optional<std::int64_t> getTheLowestDIA(const Readings& readings);
  // [largest, lowest] pulse.
  static std::optional<std::array<std::optional<std::int64_t>, 2>> getTheLargeAndLowestPulse(
      const Readings& readings);
  // [mean systolic, mean diastolic], unrounded.
  static std::optional<std::array<double, 2>> getTheAverageSysAndDia(const Readings& readings);

  // --- Filters and look-ups
  // --------------------------------------------------------------------------------- Always empty; the dates
  // are not used.
  static Readings filterBpInfoWithBeginDate(Date begin, Date end);
  // The current person's readings of the day range whose time of day lies between that of `startTime` and
  // that of `endTime`, both included.
  static Readings obtainBPDataFilterViaStartDate(Date beginDay, Date endDay, Date startTime, Date endTime);
  // The time of day in seconds, by a formatter made on first use in the zone of that moment and kept.
  static int obtainSecondsTime(Date date);
  static bool isToday(Date date);
  static std::shared_ptr<BPMeasureResult> getBPMeasureResultWithDataID(const std::string& dataID,
                                                                       const std::shared_ptr<User>& user);
  // The user's readings measured at or before the date.
  static Readings getBPMeasureResultBeforeDate(Date date, bool ascending, const std::shared_ptr<User>& user);
  // k + 1 for the first day k (0 to 6 days back from the date) without a reading of the account holder; 0
  // when all seven have one.
  static int daysOfContinousMeasurement(Date date);

  // --- Target data identifiers: whole seconds, then the padded values -------------------------------------
  static std::string obtainTargetBPUniquenessDataIDViaTargetSYS(int targetSYS, int targetDIA, Date timeStamp);
  static std::string obtainTargetScaleUniquenessDataIDViaTargetWeight(float targetWeight, Date timeStamp);
  static std::string obtainTargetActivityUniquenessDataIDViaTargetStep(int targetStep, Date timeStamp);

  // --- Device, locale and phone identifiers
  // ------------------------------------------------------------------- The first "OnSellDevice" entry whose
  // "DeviceType" matches the name ("*" and "?" as wildcards) has "Status" 1.
  static bool checkOnSellDeviceWithDeviceName(const std::string& deviceName);
  static bool isUSAOrCanada();
  // The application identifier under "AppUUID", made once.
  static std::string macAddress();
  // The phone's first preferred language, read once for the process.
  static std::string GetCurrentLanguage();

  // --- Layout ---------------------------------------------------------------------------------------------
  // Sets `view`'s attribute equal to the same attribute of `item` plus `constant`, through a constraint added
  // to the view's superview (which applies it when it lays out); a view without a superview holds it nowhere.
  static std::shared_ptr<ui::LayoutConstraint> addConstraintWithView(const std::shared_ptr<ui::View>& view,
                                                                     ui::LayoutAttribute attribute,
                                                                     double constant,
                                                                     const std::shared_ptr<ui::View>& item);

  // --- Health articles and festival activities ------------------------------------------------------------
  // Starts or continues the paged download of the article kind under "PaperType" ("养生早8点", then
  // "血压知识"), each page asked from the paging stamp "DownloadBPKnowledges"; when a kind is complete the
  // article notifications are posted (common/notifications/ArticleNotifications.h). Nothing is asked without
  // an account holder; a failed request is dropped, leaving the stamp and kind where they were.
  static void downloadBPKnowledgesData();
  // Downloads the one article a push announced, stores it and posts the article notifications.
  static void downloadBPKnowledgeData(const platform::Value& dataID);
  // Stores the article of kind "养生早8点", "血压知识" or "健康食谱", or the notice of a festival activity
  // (kind "节日活动", with the activity's code), as a new unread row unless its "DataId" is stored already;
  // any other kind is not stored.
  static void saveAlertData(const platform::Value& article, const std::string& alertType,
                            const platform::Value& actCode);
  // Fill the row from an article dictionary; the second also sets the activity code.
  static void modifyBPKnowledge(const platform::Value& article, const std::shared_ptr<BPKnowledge>& row,
                                const std::string& alertType);
  static void modifyFABPKnowledge(const platform::Value& article, const std::shared_ptr<BPKnowledge>& row,
                                  const platform::Value& actCode);
  static std::vector<std::shared_ptr<BPKnowledge>> getBPKnowledge();
  static std::vector<std::shared_ptr<FestivalActivities>> getFestivalActivities();
  // Deletes every festival activity with the articles that carry its code.
  static void deleFestivalActivities();

  // --- Push topics, the phone identifier, solar terms and small reports -----------------------------------
  // Subscribes (unsubscribes) the push service to the current person's topic: the member's cloud account
  // name, else the holder's; form 8 the name itself, form 9 "T_" and the name (the shipping application
  // always uses the name itself); nothing for an empty name or another form.
  static void registerPushTopic(int form);
  static void logoutPushTopic(int form);
  // The signed-in account name ("myCurrentUN") in the same forms; "" when none is stored.
  static std::string getCurrentUserUN(int form);
  // The phone identifier under "PhoneUUID", made once.
  static std::string getPhoneGuid();
  // Tells the cloud that the push messages were seen, for the current person.
  static void clearBadgeNumber();
  // The name of the solar term on that day ("小寒" ... "冬至"), or "" (also outside 1901 to 2050).
  static std::string getLunarSpecialDate(int year, int month, int day);
  // Finds the city, then uploads the phone's device and application facts.
  static void uploadDeviceInfo();
  // Sends a page-visit record unchanged for the current person: a chosen member named by cloud user number,
  // the account holder by account name.
  static void uploadPageRemainTime(const platform::Value& page);
};
