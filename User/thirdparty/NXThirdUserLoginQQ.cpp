// The QQ sign-in: the person authorises this application in QQ, and the open id QQ gives is the external
// id of the cloud sign-in.

#include "User/thirdparty/NXThirdUserLogin.h"
#include "platform/foundation/Configuration.h"

namespace {

constexpr char kQQService[] = "Tencent";

}  // namespace

void NXThirdUserLogin::QQLoginWithInfo(SuccessBlock success, FailureBlock failed) {
  storeHandlers(std::move(success), std::move(failed));
  qqAuthorization = std::make_shared<social::QQAuthorization>(
      platform::Configuration::shared().string("qq.signInAppId"), weak_from_this());
  qqAuthorization->authorize({"get_user_info", "add_t"}, false);
}

void NXThirdUserLogin::qqDidSignIn() {
  if (qqAuthorization->openId().empty()) {
    failure(kFailed);
    return;
  }
  // QQ tells no name or portrait: the result carries none rather than those of an earlier identity.
  currentNickName.reset();
  currentImage.reset();
  loginToNuvexaCloudWithUserID(qqAuthorization->openId(), kQQService);
}

void NXThirdUserLogin::qqDidNotSignIn() {
  failure(kFailed);
}

void NXThirdUserLogin::qqHasNoNetwork() {
  failure(kFailed);
}
