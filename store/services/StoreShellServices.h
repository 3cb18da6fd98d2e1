#pragma once
// What the store asks of the application delegate beyond the store stack: the sign-in and registration
// record that the account screens fill. The application shell installs it with install().

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class StoreShellServices : public platform::ServiceSlot<StoreShellServices> {
 public:
  virtual ~StoreShellServices() = default;
  // `loginUserInfoDic`: a dictionary, or null when there is none.
  virtual platform::Value loginUserInfoDic() const = 0;
};
