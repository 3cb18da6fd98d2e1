// What the account screens offer the rest of the application, installed at start-up: the account prompts
// (a stale password or a deleted account) to the store and the shell, and the WeChat and Xiaomi sign-in to
// the shell (WeChat's answers handed back through a URL, the Xiaomi account loaded after a silent sign-in).

#include "User/prompts/NXPoPPasswordWrong.h"
#include "User/thirdparty/NXThirdUserLogin.h"
#include "common/shell/ThirdPartySignIn.h"
#include "common/startup/StartupServices.h"
#include "store/services/StoreAccountPrompts.h"

namespace {

class AccountPrompts : public StoreAccountPrompts {
 public:
  void disposeDeleteUserCallBackMessageErrorID(const std::string& errorID, std::int64_t appUserID,
                                               std::int64_t userID) override {
    NXPoPPasswordWrong::share()->disposeDeleteUserCallBackMessageErrorID(errorID, platform::Value(appUserID),
                                                                         platform::Value(userID));
  }
};

class ExternalSignIn : public ThirdPartySignIn {
 public:
  std::shared_ptr<social::WeChatResponder> weChatResponder() override {
    return NXThirdUserLogin::getInsnstance();
  }
  void loadMiHomeSDK() override { NXThirdUserLogin::getInsnstance()->loadMiHomeSDK(); }
};

const StartupServicesRegistration kAccountServices([] {
  StoreAccountPrompts::install(std::make_shared<AccountPrompts>());
  ThirdPartySignIn::install(std::make_shared<ExternalSignIn>());
});

}  // namespace
