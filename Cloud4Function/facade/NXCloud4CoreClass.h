#pragma once
// The cloud facade: the one object through which the application talks to the cloud. It holds the
// signed-in account (name, password, cloud user id, app code, server type, user mode), the pools of request
// workers, the run lists and limits of the periodic loops, the anonymous-device registrations, the
// token-refresh bookkeeping and the delegates that receive results. Main thread only, except the host store.
//
// Its operations are split by concern: configuration and the account switch (NXCloud4CoreClass.cpp,
// AccountSwitch.cpp, AnonymousDevices.cpp), request addressing (RequestAddressing.cpp, CloudProfile.cpp),
// tokens and hosts (TokensAndHosts.cpp, TokenRefresh.cpp, TokenRecovery.cpp), the account operations and
// their result dispatcher (AccountOperations.cpp, AccountDispatcher.cpp), the download channel and its
// replies (DownloadChannel.cpp, DownloadReplies.cpp), the upload channel and its replies (UploadChannel.cpp,
// UploadReplies.cpp), the services other subsystems reach it through (FacadeServices.cpp), and the 63
// service operations with their dispatcher, error router and periodic loop (Cloud4Function/serviceops).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Cloud4Function/actionlog/ActionLogEntryPoints.h"
#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/facade/AccountDelegates.h"
#include "Cloud4Function/facade/DataDelegates.h"
#include "Cloud4Function/facade/LoopChains.h"
#include "Cloud4Function/serviceops/ServiceDelegates.h"
#include "Cloud4Function/services/CloudFacadeServices.h"
#include "Cloud4Function/timestamps/Cloud4RunLogClass.h"
#include "Cloud4Function/tokens/CloudHostStore.h"
#include "Cloud4Function/workers/WorkerDelegates.h"
#include "platform/foundation/Value.h"
#include "store/services/StoreCloudServices.h"

class Cloud4UserManagerClass;
class Cloud4SyncClass;
class DVXBPDeviceCloudSyncClass;
class Cloud4EqualSyncDataClass;
namespace ui {
class Image;
}
class Cloud4DownloadDataClass;
class Cloud4UploadDataClass;

class NXCloud4CoreClass : public CloudFacadeServices,
                          public StoreCloudServices,
                          public Cloud4UserManagerDelegate,
                          public Cloud4SyncDelegate,
                          public DVXBPDeviceCloudSyncDelegate,
                          public Cloud4EqualSyncDelegate,
                          public Cloud4DownloadDelegate,
                          public Cloud4UploadDelegate,
                          public std::enable_shared_from_this<NXCloud4CoreClass> {
 public:
  using Value = platform::Value;
  using ResultBlock = std::function<void(const Value& returnValue)>;
  using ErrorBlock = std::function<void(const std::string& errorType)>;
  using FlagBlock = std::function<void(bool)>;

  // The singleton, made on first use and kept until the process ends (or a test's process reset).
  static std::shared_ptr<NXCloud4CoreClass> getCloudCoreClassInstance();

 private:
  // Only the singleton's accessor makes one: make_shared needs a public constructor, and only this class
  // can name the key.
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit NXCloud4CoreClass(Key);
  ~NXCloud4CoreClass() override;

  // ---- Configuration and the account (userMode 2 an account, 1 the guest) ----
  // Switches to the account and restarts its work: NO, changing nothing, when any of the three is empty.
  bool setConfigureInfoWithUserName(const std::string& name, const std::string& password,
                                    const std::string& userID);
  void setConfigureInfoWithGuestUser();
  // Starts moving the previous cloud generation's pending uploads of the user into the upload queue, off the
  // main thread; the account switch asks for it every time.
  void commandConvertCloudCacheToCloud4ForUserID(const std::string& userID);
  // Cancels every pending loop pass, clears the data delegates, the account fields and the family members the
  // loops serve, and ends the waits for a token. Every request sent before it for the account is ended: the
  // answer to an account request, a service or Wi-Fi monitor request that carried the account's token, or a
  // download reaches no delegate, block or receiver, keeps no token and sends nothing more, and a token
  // refresh under way keeps nothing either. An upload batch's answer still takes what the cloud accepted out
  // of its owner's queue, and nothing else (UploadReplies.cpp).
  void clearConfigureUserInfo();
  // 1 "VT", 2 "BP", 3 "HS", 4 "BG", 5 "PO", 6 "BP"; answers whether an app code is set.
  bool setConfigureInfoWithApp(int app);
  // Always YES; server type 6 is ignored.
  bool setConfigureInfoWithServerType(int serverType);
  bool setConfigureInfoWithDownloadMode(int mode);
  bool startRunCloudModel() const;
  // An account with name, id, app code and password, in account mode, with an access token stored.
  bool configureInfoIsComplete() const;
  bool cloudCommandNetWorkIsExistence() const;
  std::string getAppName() const { return cloudAppName_; }
  int getServerType() const { return cloudServerType_; }
  int getDownloadMode() const { return downloadMode_; }
  int getUserMode() const { return userMode_; }
  const std::string& getDataOwnerName() const { return cloudDataOwnerName_; }
  const std::string& getDataOwnerID() const { return cloudDataOwnerID_; }

  // ---- Limits: setters answer NO and keep the old value outside their range ----
  bool setUploadNubMax(int value);           // 1..999, default 50
  bool setDownloadNubMax(int value);         // 1..999, default 50
  bool setUploadTimerinterval(int value);    // 1..99 s, default 2
  bool setDownloadTimerinterval(int value);  // 1..1199 s, default 900
  bool setSyncTimerinterval(int value);      // 1..99 s, default 30
  int getUploadNubMax() const { return cloudUploadNubMax_; }
  int getDownloadNubMax() const { return cloudDownloadNubMax_; }
  int getUploadTimerinterval() const { return cloudUploadTimerInterval_; }
  int getDownloadTimerinterval() const { return cloudDownloadTimerInterval_; }
  int getSyncTimerinterval() const { return cloudSyncTimerInterval_; }
  int getRupTimerinterval() const { return kCloudRupTimerInterval; }
  // The reduced upload batch of a data type ("ErrorDataNum<type>"); a null number changes nothing.
  void setErrorDataUploadNubMax(const Value& number, const Value& dataType);
  // The stored batch when it is 1 or more, else null.
  Value getErrorDataUploadNubWithType(const Value& dataType) const;

  // ---- Anonymous devices ("AnomityFlag") ----
  bool cloudCommandAddAnomityDataType(int dataType, const std::string& serialNub) override;

  // ---- Download channel: one loop per data type, each cycle one page for its owner. Loop information:
  // {"DataType", "DataOwnerID", "NeedContinue"} (2 after an owner's last page). ----
  // Starts the loop of a user data type for the signed-in account, or restarts a started one at once (its
  // pending cycle and any request in flight give way): YES when a request went out, and for a started type
  // also when the loop will go on by itself.
  bool cloudCommandDownloadUserDataWithType(int dataType);
  // Keeps the member entries {"OwnerId", "PageSize", "TS"[, "LeftNumber"]} asked for next
  // ("DVXUserFamilyDownloadData") and restarts the loop of `dataType` (74) for them.
  bool cloudCommandDownloadFamilyBPDataWithType(int dataType, const platform::Array& userArray) override;
  // A no-account type for one monitor serial, or "AnomityOwnerID" for every registered one.
  bool cloudCommandDownloadAnomityDataWithType(int dataType, const std::string& dataOwner);
  void cloudCommandCancelDownloadType(int dataType);
  void downloadDataWithInfo(const Value& info);
  // Sets up the type's worker and sends one request: NO when the type has no download, the owner's name,
  // password or serial is missing, or the timestamp gate holds.
  bool commandDownloadDataWithType(int dataType, const std::string& dataOwner, const std::string& name,
                                   const std::string& password);
  // The timestamp gate: YES holds the download. While the previous cloud generation's timestamp files of an
  // owner exist, it asks the cloud once for the owner's current timestamps (service operation 15 or 16).
  bool commandNeedUpdateTSForUser(const std::string& name, const std::string& password,
                                  const std::string& userID);
  bool commandNeedUpdateTSWithType(int dataType, const std::string& serial);

  // ---- Download replies ----
  void downloadReceivedError(int connectionCode, int dataType, std::int64_t queueNumber,
                             const std::string& dataOwnerID, std::uint64_t loopPass) override;
  void downloadReceivedData(Value reply, int dataType, std::int64_t queueNumber,
                            const std::string& dataOwnerID, std::uint64_t loopPass) override;
  void downloadNotSent(DataRequestNotSent why, int dataType, const std::string& dataOwnerID,
                       std::uint64_t loopPass) override;

  // ---- Upload channel: one loop per data type, each pass one batch of an owner's pending uploads, one
  // batch of a type in flight at a time. Loop information: {"DataType", "DataOwnerID", "NeedContinue"} (2
  // when the owner had nothing to send). ----
  // Starts the loop of an account data type once: YES when a request went out, or when the loop already
  // runs and can send (an account with a token, or the guest).
  bool cloudCommandUploadUserDataWithType(int dataType);
  // Keeps the members {"dataOwnerID", "dataOwnerName"} whose readings go up ("DVXFamilyMembersUploadArray")
  // and starts the loop of `dataType` (75).
  bool DVXCloudCommandUploadFamilyMembersData(const platform::Array& members, int dataType) override;
  bool cloudCommandUploadAnomityDataWithType(int dataType, const std::string& dataOwner);
  void uploadDataWithInfo(const Value& info);
  // Sets up the type's worker and runs it (or, with a batch of the type in flight, lets that one carry the
  // loop on): NO when the type has no upload or the owner, name or password it needs is missing.
  bool commandUploadDataWithType(int dataType, const std::string& dataOwner, const std::string& name,
                                 const std::string& password);

  // ---- Upload replies ----
  void uploadReceivedError(int connectionCode, int dataType, std::int64_t queueNumber,
                           const std::string& dataOwnerID, std::uint64_t loopPass) override;
  void uploadReceivedData(Value reply, int dataType, std::int64_t queueNumber,
                          const platform::Array& uploaded, const std::string& dataOwnerID,
                          std::uint64_t loopPass) override;
  void uploadNotSent(DataRequestNotSent why, int dataType, const std::string& dataOwnerID,
                     std::uint64_t loopPass) override;

  // ---- Data types ----
  static bool cloudCommandIsAnomityDataWithDataType(int dataType);
  static bool cloudCommandIsGuestDataWithDataType(int dataType);

  // ---- Request addressing ----
  // The request URL; nullopt when the operation has no word.
  std::optional<std::string> getWebsiteForPortType(int portType, int index, const Value& dataOwner) const;
  std::optional<std::string> getSVForPortType(int portType, int index) const;
  // The configure string that opens every body; nullopt without a service code or an app code.
  std::optional<std::string> getConfigureInfoForPortType(int portType, int index) const;
  // The cloud user record in the local profile keys.
  static Value getTotalUserInfoFromCloudInfo(const Value& cloudInfo);

  // ---- Tokens and hosts ----
  // Stores the tokens of a sign-in or refresh reply ("ReturnValue" {"ID", "AccessToken", "RefreshToken",
  // "Expires"}); the first token of the current account restarts its work.
  void commandSaveTokenWithInfo(const Value& reply);
  std::string commandGetTokenForUser(const std::string& userID) const;
  std::string commandGetRefreshTokenForUser(const std::string& userID) const;
  // Renews a refused access token: one refresh request per old token, every caller answered exactly once,
  // in the order they asked: `resultBlock` with the new "ReturnValue" (to send its request again), or
  // `errorBlock` with "104" when no refresh can be had.
  void commandRefreshUserTokenWithOldToken(const std::string& oldToken, const std::string& nuvexaID,
                                           const std::string& userID, ResultBlock resultBlock,
                                           ErrorBlock errorBlock);
  void commandReLaunchCloudModelAfterRefreshTokenForUser(const Value& userID);
  // Keeps a host the cloud handed out for an owner, only an https host on the allow-list; answers whether it
  // was kept.
  bool commandSaveServer(const std::string& host, const Value& dataOwner);
  std::optional<std::string> commandGetServerForDataOwner(const Value& dataOwner) const;
  bool commandSaveStoreServer(const std::string& host);
  std::optional<std::string> commandGetStoreServerForDataOwner() const;

  // ---- Workers ----
  // The account worker of operation `userType` set up for a request, or null (no such operation, no
  // configure string).
  std::shared_ptr<Cloud4UserManagerClass> getUserManagerInstanceForUserType(int userType,
                                                                            const Value& queueNub,
                                                                            const Value& dataOwner);
  // The service worker of operation `syncType` set up for a request whose address is chosen for
  // `dataOwner`, or null (no such operation, no configure string).
  std::shared_ptr<Cloud4SyncClass> getSyncInstanceForSyncType(int syncType, const Value& queueNub,
                                                              const Value& dataOwner);

  // ---- Account operations: YES when a request was started (its answer comes through the delegate), NO
  // when the arguments were refused (no answer will come). ----
  bool cloudCommandUserRegister(const std::string& name, const std::string& password, const Value& queueNub);
  bool cloudCommandUserLogin(const std::string& name, const std::optional<std::string>& password,
                             const Value& queueNub);
  bool cloudCommandUserIsExist(const std::string& name, const Value& queueNub);
  // `userInfo`: the local profile keys ("NuvexaCloud", "password", "cloudSerialNumber", "birthday" ...), or
  // exactly those three to send the record of the previous full upload again.
  bool cloudCommandUserUploadInfo(const Value& userInfo, const Value& queueNub);
  bool cloudCommandUserDownloadInfo(const std::string& name, const std::string& password,
                                    const std::string& userID, const Value& queueNub);
  // The same download answered to `receiver` alone, not to cloudUserDataDownloadDelegate: a screen that asks
  // for another person's profile hears that profile, and the account's own downloads meanwhile keep theirs.
  bool cloudCommandUserDownloadInfo(const std::string& name, const std::string& password,
                                    const std::string& userID, const Value& queueNub,
                                    std::shared_ptr<NXCloudUserDataDownloadDelegate> receiver);
  // Lets go of a receiver given to the download above whose asker stopped waiting (its own time limit, or
  // it went): the request still runs to its end, and its answer reaches nobody, neither the shared delegate
  // nor the receiver of a later download for the same person.
  void cloudCommandCancelUserDownloadInfo(const std::shared_ptr<NXCloudUserDataDownloadDelegate>& receiver);
  bool cloudCommandUserDownloadInfo(const std::string& name, const std::string& password,
                                    const Value& queueNub);
  bool cloudCommandThirdPartyUserLogin(const std::string& name, const std::optional<std::string>& password,
                                       const Value& queueNub);
  bool cloudCommandUserRegisterWithInfo(const Value& userInfo, const Value& queueNub);
  bool cloudCommandUserModifyPassWord(const std::string& name, const std::string& password,
                                      const std::string& newPassword, const Value& queueNub);
  bool cloudCommandUserFindPassWord(const std::string& name, const Value& queueNub);
  bool cloudCommandUserGetVerifyCode(const std::string& phoneNumber, const Value& queueNub);
  bool cloudCommandUserVerifyCode(const std::string& phoneNumber, const std::string& code,
                                  const Value& queueNub);
  bool cloudCommandUserFastVerify(const std::string& phoneNumber, const std::string& code,
                                  const Value& queueNub);
  // Signing out: forgets the account's local cloud state (app identifier, account, timestamps, pending
  // uploads, tokens); sends nothing. NO for an empty id.
  bool cloudCommandDelAllCloudDataForDataOwner(const std::string& userID);
  // The same, keeping the account's pending uploads: they go up at its next sign-in.
  bool cloudCommandForgetAccountOfDataOwner(const std::string& userID);

  // ---- Account result dispatcher ----
  void userReceivedError(int connectionCode, int userType, std::int64_t queueNumber,
                         std::uint64_t requestNumber) override;
  // `requestNumber`: the number the account request was given when it was asked for; for a profile download
  // it picks who hears the answer.
  void userReceivedErrorwithUserType(int userType, const std::string& errorType, const Value& queueNub,
                                     std::uint64_t requestNumber);
  void userManagerReceivedData(Value reply, int userType, std::int64_t queueNumber,
                               std::uint64_t requestNumber) override;

  // ---- Service operations answered through a delegate: YES when the request went out or waits for the
  // owner's access token, NO when it was refused (no answer follows). ----
  // Units: BP, BG, height and food 2 and weight 3 mean unchanged; all unchanged sends the previous units.
  bool cloudCommandSyncBPUnit(int bpUnit, int bgUnit, int heightUnit, int weightUnit, int foodUnit,
                              const std::string& user, const std::string& password,
                              const std::string& dataOwner, const Value& queueNub);
  bool cloudCommandQueryAppUpdateResultQueueNub(const Value& queueNub);
  bool cloudCommandQueryBinedAMListForUser(const std::string& user, const std::string& password,
                                           const std::string& dataOwner, const Value& queueNub);
  bool cloudCommandBinedDevice(const std::string& mac, const std::string& nuvexaID,
                               const std::string& password, const std::string& dataOwner,
                               const Value& queueNub);
  bool cloudCommandDisBinedDevice(const std::string& mac, const std::string& nuvexaID,
                                  const std::string& password, const std::string& dataOwner,
                                  const Value& queueNub);
  bool cloudCommandSendComment(const std::string& comment, const std::string& from, const Value& queueNub);
  // Signs in as the configured administrator ("cloud.administrator"); NO when none is configured.
  bool cloudCommandAdminDisbinedDevice(const std::string& mac, const Value& queueNub);
  bool cloudCommandBinedThirdPartyAccountName(const std::string& externalName, const std::string& nuvexaID,
                                              const std::string& password, const std::string& dataOwner,
                                              const Value& queueNub);
  bool cloudCommandQueryBottleNub(const std::string& bottleID, const Value& queueNub);
  bool cloudCommandQueryLowMachineTimeForDeviceMac(const std::string& mac, const std::string& deviceType,
                                                   const Value& queueNub);
  // {"Audio": path, "Image": path} of two files.
  bool cloudCommandSyncAudioImage(const Value& files, const Value& queueNub);

  // ---- Service operations answered through the caller's blocks. Every call is answered exactly once:
  // by its own request's outcome, or at once with "200" (content, family and push operations) or "105"
  // (devices, relations, doctors, store) when it cannot be sent; a call whose request carried the token of
  // an account that has signed out since is answered never (its blocks are let go). ----
  // Share upload: `paramentValidate` says at once whether the request went out.
  void cloudCommandShareText(const std::string& text, const std::shared_ptr<const ui::Image>& image,
                             FlagBlock paramentValidate, ResultBlock uploadResult, ErrorBlock uploadError);
  void cloudCommandGetHostList(ResultBlock result, ErrorBlock error, const Value& queueNub);
  // `ts`: a date (or seconds since 1970).
  void cloudCommandUserBinedQRDeviceForUser(const std::string& user, const std::string& dataOwner,
                                            const std::string& deviceID, const std::string& deviceType,
                                            const Value& ts, const Value& queueNub, ResultBlock binedResult,
                                            ErrorBlock binedError);
  void cloudCommandUserDisBinedQRDeviceForUser(const std::string& user, const std::string& dataOwner,
                                               const std::string& deviceID, const std::string& deviceType,
                                               const Value& ts, const Value& queueNub,
                                               ResultBlock disBinedResult, ErrorBlock disBinedError);
  void cloudCommandGetAllDeviceOnSaleState(ResultBlock result, ErrorBlock error, const Value& queueNub);
  // {"AccepterUn", "ShareDataItem", "FollowDataItem", "Note", "TS"}.
  void cloudCommandRequestCareFriendForUser(const std::string& user, const std::string& dataOwner,
                                            const Value& requestInfo, FlagBlock requestResult,
                                            ErrorBlock error, const Value& queueNub);
  void cloudCommandDelCareFriendForUser(const std::string& user, const std::string& dataOwner,
                                        const Value& requestInfo, FlagBlock requestResult, ErrorBlock error,
                                        const Value& queueNub);
  void cloudCommandGetUserDoctorInfoForUser(const std::string& user, const std::string& dataOwner,
                                            ResultBlock requestResult, ErrorBlock error,
                                            const Value& queueNub);
  void cloudCommandDownloadScienceForUser(const std::string& user, const std::string& dataOwner,
                                          const Value& pid, ResultBlock requestResult, ErrorBlock error,
                                          const Value& queueNub);
  void cloudCommandSumUploadForUser(const std::string& user, const std::string& dataOwner,
                                    const Value& dataArray, FlagBlock requestResult, ErrorBlock error,
                                    const Value& queueNub);
  // Pages: the result block gets every page of the account's patient cases, the last one included.
  void cloudCommandDownloadPatientcaseForUser(const std::string& user, const std::string& dataOwner,
                                              ResultBlock requestResult, ErrorBlock error,
                                              const Value& queueNub);
  void cloudCommandDownloadDoctorRequestForUser(const std::string& user, const std::string& dataOwner,
                                                ResultBlock requestResult, ErrorBlock error,
                                                const Value& queueNub);
  // Has no request of its own: answered "105" at once.
  void cloudCommandUploadTokenForUser(const std::string& user, const std::string& token,
                                      ResultBlock requestResult, ErrorBlock error, const Value& queueNub);

  // Store.
  void cloudStoreCommandGetWebSiteForResult(ResultBlock result, ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandGetProductListForResult(ResultBlock result, ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandGetProductInfoForProductID(const std::string& productID, ResultBlock requestResult,
                                                   ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandUpCartForUser(const std::string& user, const std::string& dataOwner,
                                      const Value& cartArray, FlagBlock requestResult, ErrorBlock error,
                                      const Value& queueNub);
  void cloudStoreCommandDownloadCartForUser(const std::string& user, const std::string& dataOwner,
                                            const std::string& couponcode, ResultBlock requestResult,
                                            ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandUpOrderForUser(const std::string& user, const std::string& dataOwner,
                                       const Value& orderDic, ResultBlock requestResult, ErrorBlock error,
                                       const Value& queueNub);
  // Pages: the result block gets every page of the account's orders, the last one included.
  void cloudStoreCommandDownloadOrderForUser(const std::string& user, const std::string& dataOwner,
                                             ResultBlock requestResult, ErrorBlock error,
                                             const Value& queueNub);
  // {"OrderTotal", "PriceUnit", "PaidDate", "TransactionId"}.
  void cloudStoreCommandPaymentForUser(const std::string& user, const std::string& dataOwner,
                                       const std::optional<std::string>& orderID, const Value& paymentDic,
                                       FlagBlock requestResult, ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandCancleOrderForUser(const std::optional<std::string>& user,
                                           const std::optional<std::string>& dataOwner,
                                           const std::optional<std::string>& orderID,
                                           const Value& orderStatue, const std::optional<std::string>& reason,
                                           const std::optional<std::string>& comments,
                                           FlagBlock requestResult, ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandReturnProductForUser(const std::optional<std::string>& user,
                                             const std::optional<std::string>& dataOwner,
                                             const std::optional<std::string>& orderID,
                                             const Value& orderArray, FlagBlock requestResult,
                                             ErrorBlock error, const Value& queueNub);
  void cloudStoreCommandUpAddressForUser(const std::optional<std::string>& user,
                                         const std::optional<std::string>& dataOwner,
                                         const Value& addressArray, FlagBlock requestResult, ErrorBlock error,
                                         const Value& queueNub);
  void cloudStoreCommandDownloadAddressForUser(const std::optional<std::string>& user,
                                               const std::optional<std::string>& dataOwner,
                                               ResultBlock requestResult, ErrorBlock error,
                                               const Value& queueNub);
  void cloudStoreCommandGetTrackingForOrderID(const std::optional<std::string>& orderID,
                                              ResultBlock requestResult, ErrorBlock error,
                                              const Value& queueNub);
  void cloudStoreCommandDownloadShippingMethodForUser(const std::optional<std::string>& user,
                                                      const std::optional<std::string>& dataOwner,
                                                      const std::optional<std::string>& adressID,
                                                      ResultBlock requestResult, ErrorBlock error,
                                                      const Value& queueNub);
  void cloudStoreCommandDownloadStateProviceRequestResult(ResultBlock requestResult, ErrorBlock error,
                                                          const Value& queueNub);
  void cloudStoreCommandDownloadServiceRequestResult(ResultBlock requestResult, ErrorBlock error,
                                                     const Value& queueNub);
  void cloudStoreCommandApplePayEncryptionForPayInfo(const std::string& payInfo, ResultBlock requestResult,
                                                     ErrorBlock error, const Value& queueNub);

  // Content, statistics, push, family and doctor services.
  void cloudCommandPushRecordClearedUserName(const std::string& userName, const std::string& userID,
                                             const Value& info, ResultBlock requestResult, ErrorBlock error,
                                             const Value& queueNub);
  void cloudCommandDownloadManyFilesInfoWithUserName(const std::string& userName, const std::string& userID,
                                                     const Value& downloadFilesInfoDic,
                                                     ResultBlock requestResult, ErrorBlock error,
                                                     const Value& queueNub);
  void cloudCommandVerifyDoctorPhoneWithPhoneNumberDic(const Value& phoneNumberDic, ResultBlock requestResult,
                                                       ErrorBlock error, const Value& queueNub);
  void cloudCommandFamilyDoctorTelephoneServiceWithUserName(const std::string& userName,
                                                            const std::string& userID,
                                                            const Value& serviceDic,
                                                            ResultBlock requestResult, ErrorBlock error,
                                                            const Value& queueNub);
  void cloudCommandDownloadFileInfoUserName(const std::string& userName, const std::string& userID,
                                            const Value& downloadFileInfoDic, ResultBlock requestResult,
                                            ErrorBlock error, const Value& queueNub);
  void cloudCommandUserNameUserIDPersonalityInterpretation(const std::string& userName,
                                                           const std::string& userID,
                                                           const Value& personalityInterpretation,
                                                           ResultBlock requestResult, ErrorBlock error,
                                                           const Value& queueNub);
  void cloudCommandUserNameUserIDFeedback(const std::string& userName, const std::string& userID,
                                          const Value& feedback, ResultBlock requestResult, ErrorBlock error,
                                          const Value& queueNub);
  void cloudCommandUserDeviceInformationUploadedWithUserName(const std::string& userName,
                                                             const std::string& userID,
                                                             const Value& deviceInfo,
                                                             ResultBlock requestResult, ErrorBlock error,
                                                             const Value& queueNub);
  void cloudCommandWelcomePageWithResult(ResultBlock result, ErrorBlock error, const Value& queueNub);
  // Answers "ReturnValue" {"createrId", "fId", "mbData"}; the members' tokens are kept.
  void cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(const std::string& userName,
                                                                      const std::string& userID,
                                                                      ResultBlock requestResult,
                                                                      ErrorBlock error,
                                                                      const Value& queueNub) override;
  void cloudCommandFamilyMembersUploadWithUserName(const std::string& userName, const std::string& userID,
                                                   const Value& familyMembersInfoDic,
                                                   ResultBlock requestResult, ErrorBlock error,
                                                   const Value& queueNub);
  void cloudCommandBPAgeWithUserName(const std::string& userName, const std::string& userID,
                                     const Value& bpAgeDictionary, ResultBlock requestResult,
                                     ErrorBlock error, const Value& queueNub);
  void cloudCommandSystemOfLoadingActivitiesWithUn(const std::string& un, const std::string& userID,
                                                   ResultBlock activitiesResult, ErrorBlock error,
                                                   const Value& queueNub);
  void cloudCOmmandPageRemainTimeWithUserName(const std::string& userName, const std::string& userID,
                                              const Value& pageDic, FlagBlock success, ErrorBlock error,
                                              const Value& queueNub);

  // ---- The periodic service-sync loop ----
  // Puts the operation on the loop's list and makes its first attempt; YES at once when it is listed.
  bool cloudCommandSyncWithDataType(int syncType);
  // One attempt for the given account; NO when nothing could be sent.
  bool commandSyncWithDataType(int syncType, const std::string& dataOwner, const std::string& dataOwnerName,
                               const std::string& dataOwnerPassword);
  // {"DataType": operation}: a scheduled attempt; while none can be made the next is scheduled.
  void syncDataWithInfo(const Value& info);

  // ---- Service result dispatcher and error router ----
  void syncReceivedError(int connectionCode, const ServiceRequest& request) override;
  void syncReceivedData(Value reply, const ServiceRequest& request) override;
  void syncReceivedErrorwithSyncType(const ServiceRequest& request, const std::string& errorType);

  // ---- What the upload queue and the store reach the facade for ----
  bool cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType, int changeType,
                                            const std::string& dataOwner) override;
  bool cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                 int changeType) override;
  bool cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                              int changeType) override;
  void prepareActionLogWithDataType(int dataType, const std::string& dataOwner) override;
  void cloudCommandXiaomiPushWithUn(const std::string& un, const std::string& userID, const Value& msgDic,
                                    std::function<void(bool)> xiaomiPushSuccess,
                                    std::function<void(const std::string&)> error,
                                    const Value& queueNub) override;
  void cloudCommandUserUploadInfo(const Value& userInfo, int queueNub) override;

  // ---- The Wi-Fi monitor's operations (Cloud4Function/wifimonitor). Each stores the caller's two blocks
  // for its operation at once, replacing those of an earlier call of the same operation; the blocks are
  // released as soon as one of them has been called, or at a sign-out, whose earlier requests are answered
  // to nobody. A call that cannot be sent (no configuration, an empty account, device or record list) is
  // answered "200" at once. ----
  // `operateFlag`: 0 "SetKey" ... 6 "DeleteRemind".
  void DVXBPMSetConfigurationInformationWithUserEmail(const std::string& userEmail, const std::string& userID,
                                                      const std::string& deviceId,
                                                      const std::string& deviceType, int operateFlag,
                                                      const Value& uploadData, FlagBlock result,
                                                      ErrorBlock resultError, const Value& queueNub);
  // `operateFlag`: 0 "getKey" ... 5 "getSystem"; the result block gets the whole reply.
  void DVXBPMGetConfigurationInformationWithUserEmail(const std::string& userEmail, const std::string& userID,
                                                      const std::string& deviceId,
                                                      const std::string& deviceType, int operateFlag,
                                                      ResultBlock result, ErrorBlock resultError,
                                                      const Value& queueNub);
  void DVXBPMCreateGroupWithUserEmail(const std::string& userEmail, const std::string& userID,
                                      const std::string& deviceId, const std::string& deviceType,
                                      int groupFlag, ResultBlock result, ErrorBlock resultError,
                                      const Value& queueNub);
  // Records {"MAC", "Model", "TS"} of the monitors to bind.
  void DVXBPMBindDeviceWithUserEmail(const std::string& userEmail, const std::string& userID,
                                     const Value& uploadData, ResultBlock result, ErrorBlock resultError,
                                     const Value& queueNub);
  void DVXBPMDataDownloadWithUserEmail(const std::string& userEmail, const std::string& userID,
                                       const Value& pageSize, const Value& ts, const Value& position,
                                       std::function<void(const Value&)> result,
                                       std::function<void(const std::string&)> resultError,
                                       const Value& queueNub) override;
  void DVXBPMDataModifyWithUserEmail(const std::string& userEmail, const std::string& userID,
                                     const Value& bpDataID, const Value& ts, const Value& uploadData,
                                     ResultBlock result, ErrorBlock resultError, const Value& queueNub);
  void DVXBPMUnBindDeviceWithUserEmail(const std::string& userEmail, const std::string& userID,
                                       const Value& uploadData, ResultBlock result, ErrorBlock resultError,
                                       const Value& queueNub);
  // The worker of device operation `deviceType` set up for a request addressed for `dataOwner`, or null.
  std::shared_ptr<DVXBPDeviceCloudSyncClass> DVXGetSyncInstanceForSyncType(int deviceType,
                                                                           const Value& queueNub,
                                                                           const Value& dataOwner);
  // The Wi-Fi monitor's result dispatcher and error route.
  void DVXBPDeviceCloudSyncReceivedError(int connectionCode, const ServiceRequest& request) override;
  void DVXBPDeviceCloudSyncReceivedData(Value reply, const ServiceRequest& request) override;
  void DVXSyncReceivedErrorwithSyncType(int deviceType, const std::string& errorType);

  // ---- The equal-sync loops (Cloud4Function/equalsync) ----
  // Puts the type on the run list and runs its first pass; YES at once when it is listed.
  bool cloudCommandEqualSyncWithDataType(int equalSyncType);
  // One pass; NO for a type outside 0..2 or without a configure string.
  bool commandEqualSyncWithDataType(int equalSyncType);
  // {"DataType": type}: a scheduled pass.
  void equalSyncDataWithInfo(const Value& info);
  void equalSyncReceivedError(int connectionCode, int equalSyncType, std::int64_t queueNumber) override;
  void equalSyncReceivedData(Value reply, int equalSyncType, std::int64_t queueNumber, int syncNub) override;
  void equalSyncFoundNothing(int equalSyncType) override;

  // ---- Flags and lists other channels read and write ----
  bool userDownloadTSFlag = false;
  bool deviceDownloadTSFlag = false;
  bool wrongTokenOfReLoginFlag = false;
  std::vector<std::string> equalKeyArray;
  std::vector<int> downloadRunLoopArray, uploadRunLoopArray, syncRunLoopArray, equalSyncRunLoopArray;
  // Registered serials per data type ("%d"), kept in "AnomityFlag".
  Value downloadAnomityRunLoopDic, uploadAnomityRunLoopDic;
  // Old access tokens for which a refresh has been sent in this process.
  std::vector<std::string> userTokenArray;

  // ---- Delegates (held strongly until replaced) ----
  std::shared_ptr<NXCloudInstanceDelegate> cloudInstanceDelegate;
  std::shared_ptr<NXCloudDownloadDelegate> cloudDownloadDelegate;
  std::shared_ptr<NXCloudUploadDelegate> cloudUploadDelegate;
  std::shared_ptr<NXCloudEqualSyncDelegate> cloudEqualSyncDelegate;
  std::shared_ptr<NXCloudUserRegisterDelegate> cloudUserRegisterDelegate;
  std::shared_ptr<NXCloudUserLoginDelegate> cloudUserLoginDelegate;
  std::shared_ptr<NXCloudUserExistDelegate> cloudUserExistDelegate;
  std::shared_ptr<NXCloudUserDataUploadDelegate> cloudUserDataUploadDelegate;
  std::shared_ptr<NXCloudUserDataDownloadDelegate> cloudUserDataDownloadDelegate;
  std::shared_ptr<NXCloudUserThirdPartyLoginDelegate> cloudUserThirdPartyLoginDelegate;
  std::shared_ptr<NXCloudUserRegisterWithInfoDelegate> cloudUserRegisterWithInfoDelegate;
  std::shared_ptr<NXCloudUserModifyPassWordDelegate> cloudUserModifyPassWordDelegate;
  std::shared_ptr<NXCloudUserFindPassWordDelegate> cloudUserFindPassWordDelegate;
  std::shared_ptr<NXCloudUserGetVerifyCodeDelegate> cloudUserGetVerifyCodeDelegate;
  std::shared_ptr<NXCloudUserVerifyCodeDelegate> cloudUserVerifyCodeDelegate;
  std::shared_ptr<NXCloudUserFastVerifyDelegate> cloudUserFastVerifyDelegate;
  std::shared_ptr<NXCloudSyncUnitDelegate> cloudSyncUnitDelegate;
  std::shared_ptr<NXCloudSyncQueryBinedAMDelegate> cloudSyncQueryBinedAMDelegate;
  std::shared_ptr<NXCloudSyncBinedAMDelegate> cloudSyncBinedAMDelegate;
  std::shared_ptr<NXCloudSyncDisbinedAMDelegate> cloudSyncDisbinedAMDelegate;
  std::shared_ptr<NXCloudSyncFeedbackDelegate> cloudSyncFeedbackDelegate;
  std::shared_ptr<NXCloudSyncModifyAMPlanDelegate> cloudSyncModifyAMPlanDelegate;
  std::shared_ptr<NXCloudSyncAdminDisbinedAMDelegate> cloudSyncAdminDisbinedAMDelegate;
  std::shared_ptr<NXCloudSyncBinedThirdPartyAccountDelegate> cloudSyncBinedThirdPartyAccountDelegate;
  std::shared_ptr<NXCloudSyncQueryUpdateDelegate> cloudSyncQueryUpdateDelegate;
  std::shared_ptr<NXCloudSyncQueryStripInfoDelegate> cloudSyncQueryStripInfoDelegate;
  std::shared_ptr<NXCloudSyncQueryDeviceSyncTSDelegate> cloudSyncQueryDeviceSyncTSDelegate;
  std::shared_ptr<NXCloudSyncUserBinedStripDelegate> cloudSyncUserBinedStripDelegate;
  std::shared_ptr<NXCloudSyncUserBinedDeviceDelegate> cloudSyncUserBinedDeviceDelegate;
  std::shared_ptr<NXCloudSyncUserPlanWeightDelegate> cloudSyncUserPlanWeightDelegate;
  std::shared_ptr<NXCloudSyncUserPlanSleepTimeDelegate> cloudSyncUserPlanSleepTimeDelegate;
  std::shared_ptr<NXCloudSyncAudioToCloudDelegate> cloudSyncAudioToCloudDelegate;
  // Empties every account delegate slot that `holder` fills (a screen leaving): the answers of its requests
  // reach nobody. A slot another fills stays as it is.
  void releaseAccountDelegateSlots(const NXCloudAccountDelegate& holder);

  static constexpr int kCloudRupTimerInterval = 5;
  // The owner that stands for every registered monitor serial of a no-account type.
  static constexpr const char* kAnomityOwnerID = "AnomityOwnerID";
  static constexpr int kUserPoolSize = 12;
  static constexpr int kSyncPoolSize = 63;
  static constexpr int kDevicePoolSize = 7;
  static constexpr int kEqualSyncPoolSize = 3;

 private:
  // The callers held for the refresh of one old access token.
  struct TokenRefresh {
    std::string owner;
    bool inFlight = false;
    // firstLiveAccountRequest_ when the refresh went out: another value now means a sign-out since.
    std::uint64_t liveFrom = 0;
    std::vector<std::pair<ResultBlock, ErrorBlock>> waiters;
  };
  // The rounds of one owner's loops that wait for a renewed token.
  struct TokenRecovery {
    int failedRounds = 0;
    bool refreshFailed = false;
    bool signInSent = false;
  };
  struct TokenWait {
    std::function<bool()> attempt;
    std::function<void()> giveUp;
    double deadline = 0;
  };

  void setDataDelegates(const std::shared_ptr<NXCloudInstanceDelegate>& delegate);
  // Forgets the family members whose readings the loops move (the signed-out account's).
  void forgetFamilyMembers();
  // Steps of the account switch that restart the loops: cancel the pending passes, restart every listed
  // type, restart the anonymous loops.
  void restartListedLoops();
  // "000000000000", the serial of a monitor that has none.
  static bool isPlaceholderSerial(const std::string& serial);
  // Cancels every pending pass of every loop (the delayed calls aimed at the facade).
  void cancelLoopPasses();
  // Hands the loop of `dataType` to a new holder, dropping the pass that was pending for it.
  LoopChains::PassNumber takeLoop(LoopChains& chains, const char* operation, int dataType,
                                  LoopChains::Holder holder, Value detail = {});
  // The next cycle or pass of a loop after `delay` seconds; it replaces what carried the type's loop.
  void scheduleDownloadCycle(const Value& info, double delay);
  void scheduleUploadPass(const Value& info, double delay);
  void schedulePass(LoopChains& chains, const char* operation, void (NXCloud4CoreClass::*pass)(const Value&),
                    const Value& info, double delay);
  // What the loops of no-account types need of their channel: they walk the type's registered serials, one
  // after another, and end after the last.
  struct AnonymousChannel {
    std::vector<int>& runList;
    const Value& serials;
    bool (NXCloud4CoreClass::*send)(int, const std::string&, const std::string&, const std::string&);
    void (NXCloud4CoreClass::*schedule)(const Value&, double);
    double retryDelay;  // after a request that could not be sent
    double roundDelay;  // before a new round after the last serial
  };
  AnonymousChannel anonymousDownloads();
  AnonymousChannel anonymousUploads();
  bool startAnonymousLoop(const AnonymousChannel& channel, int dataType, const std::string& dataOwner);
  void anonymousPass(const AnonymousChannel& channel, const Value& info);
  // After a token of `owner` was stored: the loops that stopped for it go on.
  void resumeLoopsAwaitingToken(const std::string& owner);
  // The loop of `dataType` stops until a token of `owner` is renewed: an expired token is refreshed, and a
  // refused one, or one whose refresh failed, makes the account sign in again. Either way the loops try
  // again after a backoff (TokenRecovery.cpp).
  void awaitToken(LoopChains& chains, int dataType, const std::string& owner, const Value& reply);
  // The renewal of `owner`'s token failed: sign in again and retry later.
  void tokenRenewalFailed(const std::string& owner);
  bool tokenRefreshFailedThisRound(const std::string& owner) const;
  // One refresh and one sign-in of the account with its stored credentials per round of retries (nobody
  // else's credentials are on the phone).
  void signInToRenewToken(const std::string& owner);
  // The loops restart after the round's delay: the retry interval, doubled each round that ends without a
  // token, at most the download interval.
  void armTokenRetry(const std::string& owner);
  void tokenRetryDue(const std::string& owner);
  // A token of `owner` arrived: its rounds end. Answers whether any were under way.
  bool endTokenRecovery(const std::string& owner);
  // Shortly, or at once when the round is due: every loop of the account restarts (only `owner`'s waiting
  // loops without an account).
  void scheduleLoopRestart(const std::string& owner);
  void restartLoopsAfterTokenRound(const std::string& owner);
  // The outcome of a download request ends its hold on the loop; answers whether it is still the loop's to
  // act on: false for a request that a restart replaced or that was sent before the account signed out.
  bool takeLiveDownloadOutcome(int dataType, std::uint64_t loopPass);
  // Stores the new timestamps of a page; for the relation and care downloads also works out how many
  // records are left.
  void storeDownloadTimestamps(int dataType, const std::string& owner, const Value& reply, long long& left);
  // Upload reply steps: trim what was delivered (off the main thread) and go on, or shrink the batch and
  // move the first reading to the back.
  void acceptUploadedBatch(int dataType, const std::string& owner, const std::string& name,
                           const platform::Array& uploaded, std::uint64_t loopPass);
  // Once the trim is done: the push records of the delivered readings and the delegate's news.
  void tellOfAcceptedBatch(int dataType, const std::string& owner, const std::string& name,
                           std::uint64_t loopPass, const Cloud4GenerateLogClass::DeliveredTrim& trim);
  void rejectUploadedBatch(int dataType, const std::string& owner);
  void reportUploadFailure(int dataType, const std::string& owner, const std::string& error);
  bool uploadChannelCanSend() const;
  bool reLaunchIfCurrentAccount(const Value& userID);
  // The automatic sign-in of a known account: the hashed login (queue number -1), or for an account of
  // another service ("@mi", "@weixin") that service's login with `externalQueueNub`.
  bool signInAgain(const std::string& name, const std::string& password, const Value& externalQueueNub);
  void answerTokenRefresh(const std::string& owner, const Value& reply);
  void failTokenRefreshWaiters(const std::string& oldToken);
  bool tokenRefreshUnderWay(const std::string& owner) const;
  // Runs `attempt` now and every 2 s until it stops asking (answers true when it is done), at most
  // "cloud.tokenWaitLimitSeconds"; `giveUp` runs when the limit passes or the account signs out.
  void waitForToken(std::function<bool()> attempt, std::function<void()> giveUp);
  void retryTokenWait(std::uint64_t id);
  void endTokenWaits();
  // The profile download of `userID` once its token is stored, its answer routed by `requestNumber`; false
  // when the arguments are refused.
  bool userDownloadInfoWhenTokenIsThere(const std::string& name, const std::string& password,
                                        const std::string& userID, const Value& queueNub,
                                        std::uint64_t requestNumber);
  bool userDownloadInfo(const std::string& name, const std::string& password, const std::string& userID,
                        const Value& queueNub, std::uint64_t requestNumber);
  bool userUploadInfo(const Value& userInfo, const Value& queueNub);
  // Runs the worker's request under a number of its own (one it was given, or the next); a profile download
  // asked for without a receiver of its own is answered to cloudUserDataDownloadDelegate.
  void runUserWorker(const std::shared_ptr<Cloud4UserManagerClass>& worker, int userType);
  std::uint64_t registerProfileDownload(std::shared_ptr<NXCloudUserDataDownloadDelegate> receiver);
  // Asked for before the last sign-out: its answer is for nobody.
  bool accountRequestEnded(std::uint64_t requestNumber) const;
  // Takes the account worker of `userType` (owner ""), gives it the name and passwords and runs it; false
  // when no worker could be taken.
  bool sendAccountRequest(int userType, const Value& queueNub, const std::string& name,
                          const std::optional<std::string>& password = std::nullopt,
                          const std::optional<std::string>& newPassword = std::nullopt);
  // Reply handling of the dispatcher.
  bool reissueAfterRedirect(int userType, const Value& reply, const Value& queueNub,
                            std::uint64_t requestNumber);
  void refreshAfterExpiry(int userType, const Value& reply, const Value& queueNub,
                          std::uint64_t requestNumber);
  // The one re-login after a refused token (218, 221), unless one has been started since the last sign-in;
  // never for another account than the one signed in when the answer comes.
  void reLoginIfTokenRefused(const Value& reply);
  void reLoginAfterRefusedToken(const Value& reply);
  void answerAccountReply(int userType, const Value& reply, std::int64_t queueNumber,
                          std::uint64_t requestNumber);
  void keepAccount(const Value& reply);
  void answerProfileDownload(const Value& reply, const Value& echo, const Value& saved,
                             std::uint64_t requestNumber);
  // Who hears the answer of profile download `requestNumber`: the receiver it was asked for with, or
  // cloudUserDataDownloadDelegate for a download asked for without one; nobody once it was withdrawn or
  // ended by a sign-out. Taking it ends the registration (the answer is final).
  std::shared_ptr<NXCloudUserDataDownloadDelegate> profileDownloadReceiver(std::uint64_t requestNumber) const;
  std::shared_ptr<NXCloudUserDataDownloadDelegate> takeProfileDownloadReceiver(std::uint64_t requestNumber);

  // Service operations (Cloud4Function/serviceops).
  // The worker of `syncType` for one call, its previous request forgotten; null, with the call answered
  // "200" or "105" by the operation's family, when there is none.
  std::shared_ptr<Cloud4SyncClass> serviceWorkerForCall(int syncType, const Value& queueNub,
                                                        const Value& hostOwner,
                                                        const std::shared_ptr<ServiceCall>& call);
  // Answers the call as refused before anything was sent ("200" or "105" by the operation's family).
  static void refuseServiceCall(int syncType, const std::shared_ptr<ServiceCall>& call);
  // One call of a block-answered operation: takes its worker for `hostOwner`, refuses the call when
  // `acceptable` is false, lets `fill` put the request values into the worker and runs it for
  // `requestOwner`.
  void issueServiceCall(int syncType, const Value& queueNub, const Value& hostOwner,
                        const std::string& requestOwner, const std::shared_ptr<ServiceCall>& call,
                        bool acceptable, const std::function<void(Cloud4SyncClass&)>& fill);
  // Sends the request again as it went out (after a region move or a renewed token, or for the next page).
  void sendServiceRequestAgain(const ServiceRequest& request, const Value& queueNub);
  // Shared by the service and Wi-Fi monitor dispatchers: a region move kept for the request's owners and
  // followed by `sendAgain` (false when the host is refused or the call was moved too often), and an expired
  // token renewed once per call, then `sendAgain`, or `fail` with the refresh's error.
  // Answers whether the reply may go on to its operation: false when it was a region move or an expired
  // token (handled here) or the cloud did not answer it (`fail` with the error type).
  bool passSharedReplyCodes(const Value& reply, const ServiceRequest& request,
                            std::function<void()> sendAgain, std::function<void(const std::string&)> fail);
  bool followRedirect(const Value& reply, const ServiceRequest& request,
                      const std::function<void()>& sendAgain);
  void refreshThenSendAgain(const Value& reply, const ServiceRequest& request,
                            std::function<void()> sendAgain, std::function<void(const std::string&)> fail);
  // Whether the account signed out since the request first went out.
  bool signedOutSinceRequest(const ServiceRequest& request) const;
  // Whether the request carried the token of an account that has signed out since: its answer is for
  // nobody.
  bool servedSignedOutAccount(const ServiceRequest& request) const;
  // The device-sync rows a request carried leave its owner's log once the cloud accepted them.
  void trimAcceptedDeviceRows(const Value& reply, const ServiceRequest& request);
  void answerServiceReply(const Value& reply, const ServiceRequest& request);
  void answerDelegateReply(const Value& reply, const ServiceRequest& request);
  void answerBlockReply(const Value& reply, const ServiceRequest& request);
  void answerTimestampReply(const Value& reply, const ServiceRequest& request);
  void answerHostListReply(const Value& reply, const ServiceRequest& request);
  void answerStoreHostReply(const Value& reply, const ServiceRequest& request);
  void answerPagedReply(const Value& reply, const ServiceRequest& request);
  void scheduleServiceSync(int syncType);
  // Sends a delegate-answered operation of the account once its access token is there.
  bool sendAccountServiceRequest(int syncType, const std::string& user, const std::string& password,
                                 const std::string& dataOwner, const Value& queueNub,
                                 const Value& parameters);
  // Wi-Fi monitor operations (Cloud4Function/wifimonitor).
  // Stores the blocks of `deviceType`, then sends the request `fill` describes, or answers "200".
  void issueDeviceCall(int deviceType, const Value& queueNub, const std::string& userEmail,
                       const std::string& userID, bool acceptable, ResultBlock result, ErrorBlock resultError,
                       const std::function<void(DVXBPDeviceCloudSyncClass&)>& fill);
  // Calls the result (`succeeded`) or error block of `deviceType` when set, then releases both.
  void answerDeviceCall(int deviceType, bool succeeded, const Value& value, const std::string& errorType);
  void sendDeviceRequestAgain(const ServiceRequest& request);
  // Equal-sync loops (Cloud4Function/equalsync).
  void scheduleEqualSync(int equalSyncType, double delay);
  void sendQRDeviceRequest(int syncType, const std::string& user, const std::string& dataOwner,
                           const std::string& deviceID, const std::string& deviceType, const Value& ts,
                           const Value& queueNub, const std::shared_ptr<ServiceCall>& call);

  Cloud4GenerateLogClass generateLogClass_;
  ActionLogEntryPoints entryPoints_{generateLogClass_};
  Cloud4RunLogClass runLogClass_;
  CloudHostStore hostStore_;
  std::vector<std::shared_ptr<Cloud4UserManagerClass>> userManagerClassArray_;
  std::vector<std::shared_ptr<Cloud4SyncClass>> syncClassArray_;
  std::vector<std::shared_ptr<DVXBPDeviceCloudSyncClass>> deviceSyncClassArray_;
  std::vector<std::shared_ptr<Cloud4EqualSyncDataClass>> equalSyncClassArray_;
  // The callers' blocks of the seven Wi-Fi monitor operations.
  struct DeviceBlocks {
    ResultBlock result;
    ErrorBlock error;
  };
  std::array<DeviceBlocks, kDevicePoolSize> deviceBlocks_;
  std::vector<std::shared_ptr<Cloud4DownloadDataClass>> downloadDataClassArray_;
  std::vector<std::shared_ptr<Cloud4UploadDataClass>> uploadDataClassArray_;
  LoopChains downloadChains_, uploadChains_;

  std::string cloudDataOwnerName_, cloudDataOwnerPassword_, cloudDataOwnerID_;
  std::string cloudAppName_;
  int cloudServerType_ = 0;
  int downloadMode_ = 2;
  int userMode_ = 2;
  int cloudUploadNubMax_ = 50;
  int cloudDownloadNubMax_ = 50;
  int cloudUploadTimerInterval_ = 2;
  int cloudDownloadTimerInterval_ = 900;
  int cloudSyncTimerInterval_ = 30;

  std::map<std::string, TokenRefresh> tokenRefreshes_;
  std::map<std::string, TokenRecovery> tokenRecoveries_;
  std::map<std::uint64_t, TokenWait> tokenWaits_;
  std::uint64_t nextTokenWait_ = 0;
  // The receivers of profile downloads, by the number each request was given, while the request is in
  // flight (a re-issue after a region move or a renewed token keeps its number); null stands for
  // cloudUserDataDownloadDelegate. A withdrawn one is gone: its request's answer finds no receiver.
  std::map<std::uint64_t, std::shared_ptr<NXCloudUserDataDownloadDelegate>> profileDownloadReceivers_;
  // Every account request is numbered from one counter; those below the first live one were asked for
  // before the last sign-out.
  std::uint64_t lastAccountRequest_ = 0;
  std::uint64_t firstLiveAccountRequest_ = 1;
};
