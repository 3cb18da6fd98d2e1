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
//
// No screen offers the other services. QQ signs the person in through its authorisation object and the open
// id goes straight to the cloud sign-in as "<open id>@Tencent". Twitter is asked for a request token with
// an OAuth 1.0 signed request, and the sign-in stops once the answer is kept. Facebook, Sina Weibo,
// Evernote and Tencent Weibo do nothing. The Twitter answer and the Sina Weibo access token are secrets and
// live in the keychain.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Cloud4Function/facade/AccountDelegates.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/oauth/OAuthFetcher.h"
#include "platform/social/MiAccount.h"
#include "platform/social/QQAuthorization.h"
#include "platform/social/WeChatApi.h"

namespace ui {
class ViewController;
}

class NXThirdUserLogin : public NXCloudUserThirdPartyLoginDelegate,
                         public social::WeChatResponder,
                         public social::MiPassportDelegate,
                         public social::QQSessionDelegate,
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

  // QQ: authorises "get_user_info" and "add_t" in the QQ application.
  void QQLoginWithInfo(SuccessBlock success, FailureBlock failure);
  void qqDidSignIn() override;
  void qqDidNotSignIn() override;
  void qqHasNoNetwork() override;

  // Twitter: asks for a request token, signed with the application's consumer key and secret; the
  // attempt stays pending.
  void twitterLoginWithInfo(SuccessBlock success, FailureBlock failure);
  void requestTokenTicket(const oauth::Ticket& ticket, const net::HttpError& error);
  void requestTokenTicket(const oauth::Ticket& ticket, const std::string& data);
  // A new UUID's text.
  std::string _generateNonce() const;
  // Whole seconds since 1970 as decimal text.
  std::string _generateTimestamp() const;

  // The services no screen offers and nothing here signs in with: they do nothing.
  void facebookLoginWithInfo(SuccessBlock success, FailureBlock failure);
  void sinaWeiboLoginWithInfo(SuccessBlock success, FailureBlock failure);
  void evernoteLoginWithInfo(SuccessBlock success, FailureBlock failure,
                             const std::shared_ptr<ui::ViewController>& rootViewController);
  void txwbLoginWithInfo(SuccessBlock success, FailureBlock failure,
                         const std::shared_ptr<ui::ViewController>& rootViewController);
  void onSuccessLogin();
  // Fails the pending attempt (0).
  void onFailureLogin(const std::string& error);

  // The Sina Weibo access token, kept in the keychain as "SinaWeiboAccessToken".
  void saveSinaWeiboAccessTokenWithToken(const std::string& token);
  void cleanSinaWeiboAccessToken();

  bool isAttemptPending() const { return blockUserInfo || blockError; }

  SuccessBlock blockUserInfo;
  FailureBlock blockError;
  std::int32_t currentThirdLoginType = kNone;
  std::optional<std::string> currentNickName;
  std::optional<std::string> currentImage;
  std::optional<std::string> currentUserName;
  std::optional<std::string> currentUserPassword;
  std::shared_ptr<social::MiAccount> account;
  std::shared_ptr<social::QQAuthorization> qqAuthorization;
  // Where the person would authorise Twitter's request token; the sign-in goes no further.
  std::string twitterAuthorizeAddress;

  // The keychain service of the secrets kept here.
  static constexpr char kKeychainService[] = "NuvexaThirdPartySignIn";

 private:
  NXThirdUserLogin() = default;
  void init();
  void thirdAuthenSuccess(const platform::Notification& notification);
  void AppLaunch();
  // Posts "ThirdAuthen" from this object.
  void postIdentity(const Value& identity);
  void exchangeWeChatCode(const std::string& code);
  void failure(std::int32_t flag);
  // A new attempt's handlers, in place of an unfinished one's: the WeChat answer and the identity that
  // one waited for are not this attempt's.
  void storeHandlers(SuccessBlock success, FailureBlock failure);
  std::shared_ptr<social::MiAccount> makeMiAccount() const;

  // The state the pending WeChat attempt sent; its answer must carry it back.
  std::string weChatState_;
  // An identity is awaited: set when an attempt starts, cleared when "ThirdAuthen" is taken.
  bool awaitingIdentity_ = false;
};
