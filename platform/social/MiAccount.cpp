/*
 * Plays the phone's account for MiAccount. One Phone value, shared by every account object, holds
 * the script, the sign-in count and the saved state. login reads the script when called and
 * reports its outcome to the passport delegate after the scripted delay. Profile and open id
 * requests answer from the script only when the account is signed in, and every answer is posted
 * to the main run loop.
 */
#include "platform/social/MiAccount.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"

namespace social {
namespace {

struct Phone {
  MiAccountScript script;
  int logins = 0;
  // The state the library saved.
  bool loggedIn = false;
  std::string accessToken;
};

Phone& phone() {
  static platform::ProcessValue<Phone> value;
  return value.get();
}

}  // namespace

MiAccount::MiAccount(std::string appId, std::string redirectUrl)
    : appId_(std::move(appId)), redirectUrl_(std::move(redirectUrl)) {}

void MiAccount::script(MiAccountScript script) {
  phone().script = std::move(script);
}

const MiAccountScript& MiAccount::scripted() {
  return phone().script;
}

int MiAccount::loginCount() {
  return phone().logins;
}

// State passes between account objects only through loadState and saveState.
void MiAccount::loadState() {
  loggedIn_ = phone().loggedIn;
  accessToken_ = phone().accessToken;
}

void MiAccount::saveState() {
  phone().loggedIn = loggedIn_;
  phone().accessToken = accessToken_;
}

void MiAccount::login() {
  ++phone().logins;
  // The outcome and the delay are taken now, so changing the script while a sign-in is pending
  // does not change that sign-in.
  MiAccountScript::SignIn outcome = phone().script.signIn;
  platform::RunLoop::main().postAfter(phone().script.signInSeconds, [self = weak_from_this(), outcome] {
    auto account = self.lock();
    // An account destroyed before the delay ends gets no delegate call.
    if (!account) return;
    auto delegate = account->delegate_.lock();
    switch (outcome) {
      case MiAccountScript::SignIn::Succeed:
        // Only success changes the state, with a fresh token each time; fail, cancel or an invalid
        // token leave an earlier sign-in and token as they were.
        account->loggedIn_ = true;
        account->accessToken_ = platform::uuidString();
        if (delegate) delegate->passportDidLogin(*account);
        break;
      case MiAccountScript::SignIn::Fail:
        if (delegate) delegate->passportDidFail(*account, "sign-in failed");
        break;
      case MiAccountScript::SignIn::Cancel:
        if (delegate) delegate->passportDidCancel(*account);
        break;
      case MiAccountScript::SignIn::TokenInvalid:
        if (delegate) delegate->passportAccessTokenInvalidOrExpired(*account);
        break;
    }
  });
}

void MiAccount::requestProfile(ProfileAnswer answer) {
  // Whether the account is signed in is checked when asked, not when answered; the error is empty
  // exactly when a profile is given.
  std::optional<MiProfile> profile = loggedIn_ ? phone().script.profile : std::nullopt;
  platform::RunLoop::main().post(
      [answer = std::move(answer), profile] { answer(profile, profile ? "" : "profile request failed"); });
}

void MiAccount::requestOpenId(OpenIdAnswer answer) {
  std::optional<std::string> openId = loggedIn_ ? phone().script.openId : std::nullopt;
  platform::RunLoop::main().post(
      [answer = std::move(answer), openId] { answer(openId, openId ? "" : "open id request failed"); });
}

}  // namespace social
