/*
 * Drives one external sign-in at a time through three stages. First the service's own sign-in
 * runs: a WeChat request with a random state, or the Xiaomi passport with its profile and open-id
 * requests. Next comes a "ThirdAuthen" post that carries the identity back to this object, and
 * then the cloud's external-account login. storeHandlers starts an attempt, and either failure or
 * the cloud's success ends it. Each of these empties both handlers with std::exchange, so a later
 * callback finds nothing to call.
 */
#include "User/thirdparty/NXThirdUserLogin.h"

#include "User/common/AccountCloud.h"
#include "User/thirdparty/ThirdPartyIdentity.h"
#include "common/notifications/AccountNotifications.h"
#include "common/notifications/ShellNotifications.h"
#include "common/thirdparty/WeChatOAuth.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/ui/app/Application.h"

using account_cloud::facade;

namespace {

using platform::Value;

constexpr char kWeChatScope[] = "snsapi_userinfo";
// The 16 random bytes become 32 lowercase hexadecimal characters.
constexpr std::size_t kStateBytes = 16;

std::string randomState() {
  static const char* digits = "0123456789abcdef";
  std::string state;
  // Each byte gives two digits, high nibble first; for example, byte 0xA3 gives "a3".
  for (std::uint8_t byte : platform::randomBytes(kStateBytes)) {
    state += digits[byte >> 4];
    state += digits[byte & 15];
  }
  return state;
}

std::optional<std::string> textOf(const Value& value) {
  // A null value gives nullopt rather than a text, so a missing nickname or image stays absent.
  if (value.isNull()) return std::nullopt;
  return value.description();
}

}  // namespace

std::shared_ptr<NXThirdUserLogin> NXThirdUserLogin::getInsnstance() {
  // The constructor is private, so reset(new …) is used. init runs only after the shared pointer
  // owns the object, because weak_from_this is empty before that.
  static platform::ProcessValue<std::shared_ptr<NXThirdUserLogin>> instance;
  std::shared_ptr<NXThirdUserLogin>& held = instance.get();
  if (!held) {
    held.reset(new NXThirdUserLogin());
    held->init();
  }
  return held;
}

NXThirdUserLogin::~NXThirdUserLogin() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void NXThirdUserLogin::init() {
  social::WeChatApi::shared().registerApp(platform::Configuration::shared().string("wechat.appId"));
  platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
  // Both observers capture a weak pointer, so a notification arriving after destruction does
  // nothing.
  std::weak_ptr<NXThirdUserLogin> weak = weak_from_this();
  center.addObserver(
      this, kThirdAuthenNotification,
      [weak](const platform::Notification& notification) {
        if (auto self = weak.lock()) self->thirdAuthenSuccess(notification);
      },
      this, weak);
  center.addObserver(
      this, kAppSelfLaunchNotification,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->AppLaunch();
      },
      nullptr, weak);
}

// ---- WeChat ----

void NXThirdUserLogin::weChatLoginWithInfo(SuccessBlock success, FailureBlock failed) {
  storeHandlers(std::move(success), std::move(failed));
  currentThirdLoginType = kWeChat;
  social::WeChatApi& wechat = social::WeChatApi::shared();
  // Without the WeChat app the attempt fails at once, and the install page opens if the system can
  // open it.
  if (!wechat.isWXAppInstalled()) {
    failure(kFailed);
    ui::Application& application = ui::Application::shared();
    std::string installPage = social::WeChatApi::getWXAppInstallUrl();
    if (application.canOpenURL(installPage)) application.openURL(installPage);
    return;
  }
  // A fresh state goes with each request, and onResp compares the answer against it.
  weChatState_ = randomState();
  awaitingIdentity_ = true;
  // A request that cannot be sent fails the attempt, which also clears the state and the waiting
  // flag.
  if (!wechat.sendReq({social::WeChatRequest::Kind::SignIn, kWeChatScope, weChatState_})) failure(kFailed);
}

void NXThirdUserLogin::onResp(const social::WeChatResponse& response) {
  // Answers of other kinds are ignored. So is any answer when no state is pending, either because
  // no WeChat attempt waits or because its answer was already handled.
  if (response.kind != social::WeChatResponse::Kind::SignIn || weChatState_.empty()) return;
  // The answer to the pending attempt's request carries that request's state back; any other fails the
  // attempt (WeChat hands back one answer per request, so the right one cannot follow).
  bool ours = response.state == weChatState_;
  // The state is cleared before the checks, so a second answer to the same request stops at the
  // test above.
  weChatState_.clear();
  if (!ours || response.errCode != 0) {
    postIdentity(third_party::failedWeChatIdentity());
    return;
  }
  exchangeWeChatCode(response.code);
}

void NXThirdUserLogin::exchangeWeChatCode(const std::string& code) {
  std::weak_ptr<NXThirdUserLogin> weak = weak_from_this();
  wechat_oauth::requestUserInfoForCode(code, [weak](const std::optional<Value>& answer) {
    auto self = weak.lock();
    if (!self) return;
    // A missing answer, or one the identity builder rejects, posts the failed WeChat identity
    // instead. Either way, the outcome still arrives as a "ThirdAuthen" post.
    std::optional<Value> identity = answer ? third_party::weChatIdentity(*answer) : std::nullopt;
    self->postIdentity(identity ? *identity : third_party::failedWeChatIdentity());
  });
}

// ---- Xiaomi ----

std::shared_ptr<social::MiAccount> NXThirdUserLogin::makeMiAccount() const {
  const platform::Configuration& configuration = platform::Configuration::shared();
  return std::make_shared<social::MiAccount>(configuration.string("xiaomi.appId"),
                                             configuration.string("xiaomi.redirectUrl"));
}

void NXThirdUserLogin::XiaoMiWithInfo(SuccessBlock success, FailureBlock failed) {
  // Each attempt gets a new account object, and callbacks compare against `account` to tell the
  // current one from older ones.
  account = makeMiAccount();
  account->setPassportDelegate(weak_from_this());
  account->loadState();
  storeHandlers(std::move(success), std::move(failed));
  currentThirdLoginType = kXiaomi;
  awaitingIdentity_ = true;
  account->login();
}

void NXThirdUserLogin::loadMiHomeSDK() {
  account = makeMiAccount();
  account->loadState();
}

void NXThirdUserLogin::passportDidLogin(social::MiAccount& signedIn) {
  // Passport callbacks from any account object other than the current one are ignored.
  if (&signedIn != account.get()) return;
  std::weak_ptr<NXThirdUserLogin> weak = weak_from_this();
  // The account is captured by value so that both requests keep it alive. Each callback compares
  // it with self->account, which drops answers once XiaoMiWithInfo or loadMiHomeSDK has replaced
  // it.
  std::shared_ptr<social::MiAccount> asked = account;
  asked->requestProfile([weak, asked](const std::optional<social::MiProfile>& profile, const std::string&) {
    auto self = weak.lock();
    if (!self || asked != self->account) return;
    if (!profile) {
      self->failure(kFailed);
      return;
    }
    asked->requestOpenId(
        [weak, asked, profile](const std::optional<std::string>& openId, const std::string&) {
          auto self = weak.lock();
          if (!self || asked != self->account) return;
          // The open id matters only by its presence; the identity is built from the profile's
          // user id, name and icon.
          std::optional<Value> identity =
              openId ? third_party::xiaomiIdentity(profile->userId, profile->name, profile->iconUrl)
                     : std::nullopt;
          if (identity) {
            self->postIdentity(*identity);
          } else {
            self->failure(kFailed);
          }
        });
  });
  // saveState runs right after the profile request is sent, before either answer arrives.
  asked->saveState();
}

void NXThirdUserLogin::passportDidFail(social::MiAccount& failed, const std::string&) {
  if (&failed == account.get()) failure(kFailed);
}

void NXThirdUserLogin::passportDidCancel(social::MiAccount& cancelled) {
  if (&cancelled == account.get()) failure(kCancelled);
}

void NXThirdUserLogin::passportAccessTokenInvalidOrExpired(social::MiAccount& expired) {
  if (&expired == account.get()) failure(kFailed);
}

// ---- Identity and the cloud ----

void NXThirdUserLogin::postIdentity(const Value& identity) {
  platform::NotificationCenter::defaultCenter().post(kThirdAuthenNotification, this, identity);
}

void NXThirdUserLogin::thirdAuthenSuccess(const platform::Notification& notification) {
  // The flag is cleared before anything else, so a duplicate post cannot start a second cloud
  // login.
  if (!awaitingIdentity_ || !isAttemptPending()) return;
  awaitingIdentity_ = false;
  const Value& identity = notification.userInfo;
  currentNickName = textOf(identity["NickName"]);
  currentImage = textOf(identity["iamgeString"]);
  // A null or empty ThirdID fails the attempt. Otherwise "ThirdName" goes on as the host from
  // which the account name and password are derived.
  std::string id = identity["ThirdID"].isNull() ? "" : identity["ThirdID"].description();
  if (id.empty()) {
    failure(kFailed);
    return;
  }
  loginToNuvexaCloudWithUserID(id, identity["ThirdName"].description());
}

void NXThirdUserLogin::loginToNuvexaCloudWithUserID(const std::string& id, const std::string& host) {
  // This object becomes the cloud's delegate before the command is sent. A command that cannot be
  // sent withdraws the delegate and fails the attempt.
  facade()->cloudUserThirdPartyLoginDelegate = shared_from_this();
  currentUserName = third_party::accountName(id, host);
  currentUserPassword = third_party::derivedPassword(id, host);
  if (!facade()->cloudCommandThirdPartyUserLogin(*currentUserName, currentUserPassword,
                                                 Value(kCloudQueueNub))) {
    facade()->cloudUserThirdPartyLoginDelegate = nullptr;
    failure(kFailed);
  }
}

void NXThirdUserLogin::cloudUserThirdPartyLoginSuccess(const Value& userID, const Value&) {
  facade()->cloudUserThirdPartyLoginDelegate = nullptr;
  Value result =
      third_party::signInResult(userID, currentUserName, currentUserPassword, currentNickName, currentImage);
  // The failure handler is taken out as well, so a later failure call finds no handler.
  FailureBlock dropped = std::exchange(blockError, {});
  if (SuccessBlock success = std::exchange(blockUserInfo, {})) success(result);
}

void NXThirdUserLogin::cloudUserThirdPartyLoginFailed(const std::string&, const Value&) {
  facade()->cloudUserThirdPartyLoginDelegate = nullptr;
  failure(kFailed);
}

void NXThirdUserLogin::cloudUserThirdPartyLoginNetWorkError(const std::string&, int, const Value&) {
  facade()->cloudUserThirdPartyLoginDelegate = nullptr;
  failure(kFailed);
}

void NXThirdUserLogin::AppLaunch() {
  // Acts only while a WeChat attempt still holds a failure handler. Because failure clears the
  // state, a WeChat answer that arrives afterwards is ignored.
  if (!blockError || currentThirdLoginType != kWeChat) return;
  currentThirdLoginType = kNone;
  failure(kFailed);
}

// The replaced attempt's handlers are dropped without being called.
void NXThirdUserLogin::storeHandlers(SuccessBlock success, FailureBlock failed) {
  blockUserInfo = std::move(success);
  blockError = std::move(failed);
  weChatState_.clear();
  awaitingIdentity_ = false;
}

// The flags are cleared and both handlers taken out before the failure handler runs. So a handler
// that starts a new attempt is not undone afterwards, and the success handler is dropped uncalled.
void NXThirdUserLogin::failure(std::int32_t flag) {
  awaitingIdentity_ = false;
  weChatState_.clear();
  SuccessBlock dropped = std::exchange(blockUserInfo, {});
  if (FailureBlock failed = std::exchange(blockError, {})) failed(flag);
}
