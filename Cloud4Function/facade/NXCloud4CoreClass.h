#pragma once
// The cloud facade: the one object through which the application talks to the cloud. It holds the
// signed-in account (name, password, cloud user id, app code, server type, user mode), the pools of request
// workers, the run lists and limits of the periodic loops, the anonymous-device registrations, the
// token-refresh bookkeeping and the delegates that receive results. Main thread only, except the host store.
//
// Its operations are split by concern: configuration and the account switch (NXCloud4CoreClass.cpp,
// AccountSwitch.cpp, AnonymousDevices.cpp), request addressing (RequestAddressing.cpp, CloudProfile.cpp),
// tokens and hosts (TokensAndHosts.cpp, TokenRefresh.cpp), the account operations and their result
// dispatcher (AccountOperations.cpp, AccountDispatcher.cpp), and the services other subsystems reach it
// through (FacadeServices.cpp).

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
#include "Cloud4Function/services/CloudFacadeServices.h"
#include "Cloud4Function/tokens/CloudHostStore.h"
#include "Cloud4Function/workers/WorkerDelegates.h"
#include "platform/foundation/Value.h"
#include "store/services/StoreCloudServices.h"

class Cloud4UserManagerClass;
class Cloud4SyncClass;

class NXCloud4CoreClass : public CloudFacadeServices,
                          public StoreCloudServices,
                          public Cloud4UserManagerDelegate,
                          public Cloud4SyncDelegate,
                          public std::enable_shared_from_this<NXCloud4CoreClass> {
 public:
  using Value = platform::Value;
  using ResultBlock = std::function<void(const Value& returnValue)>;
  using ErrorBlock = std::function<void(const std::string& errorType)>;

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
  // Cancels every pending loop pass, clears the data delegates and the account fields and ends the waits
  // for a token.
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

  // ---- Run lists of the periodic loops; each operation puts its type on its list. The loop passes
  // themselves belong to the data and service channels. ----
  void cloudCommandDownloadUserDataWithType(int dataType);
  void cloudCommandUploadUserDataWithType(int dataType);
  void cloudCommandSyncWithDataType(int syncType);
  void cloudCommandEqualSyncWithDataType(int equalSyncType);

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

  // ---- Account result dispatcher ----
  void userReceivedError(int connectionCode, int userType, std::int64_t queueNumber) override;
  void userReceivedErrorwithUserType(int userType, const std::string& errorType, const Value& queueNub);
  void userManagerReceivedData(Value reply, int userType, std::int64_t queueNumber) override;

  // ---- Service worker answers (the token refresh) ----
  void syncReceivedError(int connectionCode, int syncType, std::int64_t queueNumber,
                         const std::string& dataOwnerID) override;
  void syncReceivedData(Value reply, int syncType, std::int64_t queueNumber, int uploadNub,
                        const std::string& dataOwnerID) override;

  // ---- What the upload queue and the store reach the facade for ----
  bool cloudCommandAddActionLogWithUserData(const platform::Array& data, int dataType, int changeType,
                                            const std::string& dataOwner) override;
  bool cloudCommandAddActionLogWithGuestUserData(const platform::Array& data, int dataType,
                                                 int changeType) override;
  bool cloudCommandAddActionLogWithDeviceData(const platform::Array& data, int dataType,
                                              int changeType) override;
  void cloudCommandXiaomiPushWithUn(const std::string& un, const std::string& userID, const Value& msgDic,
                                    std::function<void(bool)> xiaomiPushSuccess,
                                    std::function<void(const std::string&)> error,
                                    const Value& queueNub) override;
  void cloudCommandUserUploadInfo(const Value& userInfo, int queueNub) override;
  void DVXBPMDataDownloadWithUserEmail(const std::string& userEmail, const std::string& userID,
                                       const Value& pageSize, const Value& ts, const Value& position,
                                       std::function<void(const Value&)> result,
                                       std::function<void(const std::string&)> resultError,
                                       const Value& queueNub) override;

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

  static constexpr int kCloudRupTimerInterval = 5;
  static constexpr int kUserPoolSize = 12;
  static constexpr int kSyncPoolSize = 63;

 private:
  // The callers held for the refresh of one old access token.
  struct TokenRefresh {
    std::string owner;
    bool inFlight = false;
    std::vector<std::pair<ResultBlock, ErrorBlock>> waiters;
  };
  struct TokenWait {
    std::function<bool()> attempt;
    std::function<void()> giveUp;
    double deadline = 0;
  };

  void setDataDelegates(const std::shared_ptr<NXCloudInstanceDelegate>& delegate);
  // Steps of the account switch that restart the loops: cancel the pending passes, restart every listed
  // type, restart the anonymous loops.
  void restartListedLoops();
  bool reLaunchIfCurrentAccount(const Value& userID);
  // The automatic sign-in of a known account: the hashed login (queue number -1), or for an account of
  // another service ("@mi", "@weixin") that service's login with `externalQueueNub`.
  bool signInAgain(const std::string& name, const std::string& password, const Value& externalQueueNub);
  void answerTokenRefresh(const std::string& owner, const Value& reply);
  void failTokenRefreshWaiters(const std::string& oldToken);
  // Runs `attempt` now and every 2 s until it stops asking (answers true when it is done), at most
  // "cloud.tokenWaitLimitSeconds"; `giveUp` runs when the limit passes or the account signs out.
  void waitForToken(std::function<bool()> attempt, std::function<void()> giveUp);
  void retryTokenWait(std::uint64_t id);
  void endTokenWaits();
  bool userDownloadInfo(const std::string& name, const std::string& password, const std::string& userID,
                        const Value& queueNub);
  bool userUploadInfo(const Value& userInfo, const Value& queueNub);
  void runUserWorker(const std::shared_ptr<Cloud4UserManagerClass>& worker, int userType);
  // Takes the account worker of `userType` (owner ""), gives it the name and passwords and runs it; false
  // when no worker could be taken.
  bool sendAccountRequest(int userType, const Value& queueNub, const std::string& name,
                          const std::optional<std::string>& password = std::nullopt,
                          const std::optional<std::string>& newPassword = std::nullopt);
  // Reply handling of the dispatcher.
  bool reissueAfterRedirect(int userType, const Value& reply, const Value& queueNub);
  void refreshAfterExpiry(int userType, const Value& reply, const Value& queueNub);
  void reLoginAfterRefusedToken(const Value& reply);
  void answerAccountReply(int userType, const Value& reply, std::int64_t queueNumber);
  void keepAccount(const Value& reply);
  void answerProfileDownload(const Value& reply, const Value& echo, const Value& saved);

  Cloud4GenerateLogClass generateLogClass_;
  ActionLogEntryPoints entryPoints_{generateLogClass_};
  CloudHostStore hostStore_;
  std::vector<std::shared_ptr<Cloud4UserManagerClass>> userManagerClassArray_;
  std::vector<std::shared_ptr<Cloud4SyncClass>> syncClassArray_;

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
  std::map<std::uint64_t, TokenWait> tokenWaits_;
  std::uint64_t nextTokenWait_ = 0;
};
