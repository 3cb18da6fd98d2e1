#pragma once
// Sign-in with a WeChat or Xiaomi account. The service says who the person is (WeChat: an authorisation
// code handed back through a URL, exchanged for the user's information at WeChat's OAuth API; Xiaomi: the
// account object's profile); the identity is posted as "ThirdAuthen", made into a cloud account name and a
// derived password, and signed in at the cloud with the external-account login. One attempt at a time: it
// ends with exactly one call of its success handler (the sign-in result) or its failure handler (0 failed,
// 1 cancelled by the person); a new attempt replaces the handlers of an unfinished one.
//
// Each WeChat attempt sends a random state, and an answer that does not carry it back fails the attempt;
// "ThirdAuthen" is taken only from this object's own post while an attempt waits for it. The process-wide
// singleton; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/social/MiAccount.h"
#include "platform/social/WeChatApi.h"

class NXThirdUserLogin : public NXCloudUserThirdPartyLoginDelegate,
                         public social::WeChatResponder,
                         public social::MiPassportDelegate,
                         public std::enable_shared_from_this<NXThirdUserLogin> {
 public:
  using Value = platform::Value;
  using SuccessBlock = std::function<void(const Value& result)>;
  using FailureBlock = std::function<void(std::int32_t flag)>;

  static constexpr int kCloudQueueNub = 10001;
  static constexpr std::int32_t kFailed = 0;
  static constexpr std::int32_t kCancelled = 1;
  enum LoginType : std::int32_t { kNone = 0, kWeChat = 1, kXiaomi = 2 };

  static std::shared_ptr<NXThirdUserLogin> getInsnstance();
  ~NXThirdUserLogin() override;

  void weChatLoginWithInfo(SuccessBlock success, FailureBlock failure);
  void XiaoMiWithInfo(SuccessBlock success, FailureBlock failure);
  // Creates and loads the Xiaomi account object without signing in.
  void loadMiHomeSDK();

  // WeChat's answer, handed back through the application's URL.
  void onResp(const social::WeChatResponse& response) override;
  // Xiaomi's passport.
  void passportDidLogin(social::MiAccount& account) override;
  void passportDidFail(social::MiAccount& account, const std::string& error) override;
  void passportDidCancel(social::MiAccount& account) override;
  void passportAccessTokenInvalidOrExpired(social::MiAccount& account) override;
  // The cloud's external-account login.
  void cloudUserThirdPartyLoginSuccess(const Value& userID, const Value& queueNub) override;
  void cloudUserThirdPartyLoginFailed(const std::string& code, const Value& queueNub) override;
  void cloudUserThirdPartyLoginNetWorkError(const std::string& errorType, int userType,
                                            const Value& queueNub) override;

  void loginToNuvexaCloudWithUserID(const std::string& id, const std::string& host);

  bool isAttemptPending() const { return blockUserInfo || blockError; }

  SuccessBlock blockUserInfo;
  FailureBlock blockError;
  std::int32_t currentThirdLoginType = kNone;
  std::optional<std::string> currentNickName;
  std::optional<std::string> currentImage;
  std::optional<std::string> currentUserName;
  std::optional<std::string> currentUserPassword;
  std::shared_ptr<social::MiAccount> account;

 private:
  NXThirdUserLogin() = default;
  void init();
  void thirdAuthenSuccess(const platform::Notification& notification);
  void AppLaunch();
  // Posts "ThirdAuthen" from this object.
  void postIdentity(const Value& identity);
  void exchangeWeChatCode(const std::string& code);
  void failure(std::int32_t flag);
  std::shared_ptr<social::MiAccount> makeMiAccount() const;

  // The state the pending WeChat attempt sent; its answer must carry it back.
  std::string weChatState_;
  // An identity is awaited: set when an attempt starts, cleared when "ThirdAuthen" is taken.
  bool awaitingIdentity_ = false;
};
