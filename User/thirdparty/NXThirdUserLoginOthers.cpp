// The services no screen offers and nothing here signs in with, and the Sina Weibo access token, which is
// a secret and so lives in the keychain.

#include "User/thirdparty/NXThirdUserLogin.h"
#include "platform/foundation/Keychain.h"

namespace {

constexpr char kSinaWeiboAccessTokenKey[] = "SinaWeiboAccessToken";

}  // namespace

void NXThirdUserLogin::facebookLoginWithInfo(SuccessBlock, FailureBlock) {}

void NXThirdUserLogin::sinaWeiboLoginWithInfo(SuccessBlock, FailureBlock) {}

void NXThirdUserLogin::evernoteLoginWithInfo(SuccessBlock, FailureBlock,
                                             const std::shared_ptr<ui::ViewController>&) {}

void NXThirdUserLogin::txwbLoginWithInfo(SuccessBlock, FailureBlock,
                                         const std::shared_ptr<ui::ViewController>&) {}

void NXThirdUserLogin::onSuccessLogin() {}

void NXThirdUserLogin::onFailureLogin(const std::string&) {
  failure(kFailed);
}

void NXThirdUserLogin::saveSinaWeiboAccessTokenWithToken(const std::string& token) {
  platform::Keychain::shared().set(kKeychainService, kSinaWeiboAccessTokenKey, token);
}

void NXThirdUserLogin::cleanSinaWeiboAccessToken() {
  // Removing a token that is not kept writes nothing.
  platform::Keychain::shared().remove(kKeychainService, kSinaWeiboAccessTokenKey);
}
