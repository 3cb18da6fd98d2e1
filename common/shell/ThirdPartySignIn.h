#pragma once
// What the shell asks of the sign-in with another service's account (the account screens install it):
// the receiver of WeChat's answers handed back through a URL, and loading the Xiaomi account object after a
// silent sign-in of such an account. Until it is installed, WeChat's answers reach nobody.

#include <memory>

#include "platform/foundation/ServiceSlot.h"
#include "platform/social/WeChatApi.h"

class ThirdPartySignIn : public platform::ServiceSlot<ThirdPartySignIn> {
 public:
  virtual ~ThirdPartySignIn() = default;

  virtual std::shared_ptr<social::WeChatResponder> weChatResponder() = 0;
  // Creates and loads the Xiaomi account object without signing in.
  virtual void loadMiHomeSDK() = 0;
};
