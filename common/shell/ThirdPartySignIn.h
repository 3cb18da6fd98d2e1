#pragma once
// What the shell asks of the sign-in with another service's account (the account screens install it):
// the receiver of WeChat's answers handed back through a URL, and loading the Xiaomi account object after a
// silent sign-in of such an account. Until it is installed, WeChat's answers reach nobody.

#include <memory>

#include "platform/foundation/ProcessValue.h"
#include "platform/social/WeChatApi.h"

class ThirdPartySignIn {
 public:
  virtual ~ThirdPartySignIn() = default;

  virtual std::shared_ptr<social::WeChatResponder> weChatResponder() = 0;
  // Creates and loads the Xiaomi account object without signing in.
  virtual void loadMiHomeSDK() = 0;

  static void install(std::shared_ptr<ThirdPartySignIn> service) { slot() = std::move(service); }
  static std::shared_ptr<ThirdPartySignIn> installed() { return slot(); }

 private:
  static std::shared_ptr<ThirdPartySignIn>& slot() {
    static platform::ProcessValue<std::shared_ptr<ThirdPartySignIn>> held;
    return held.get();
  }
};
