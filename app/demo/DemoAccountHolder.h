#pragma once
// The demo's account holder: a local fixture account made in the store for the headless demo run, so that a
// measurement has an owner before the sign-in screens exist. It is not a cloud account and never signs in
// to the cloud.

#include <cstdint>
#include <memory>

#include "store/model/User.h"

struct DemoAccountHolder {
  static constexpr const char* kLoginName = "demo-holder@example.invalid";
  static constexpr const char* kDisplayName = "Demo account holder";
  static constexpr std::int64_t kCloudSerialNumber = 900001;

  // Finds or makes the demo's account holder, saves it and makes it the current user.
  static std::shared_ptr<User> signIn();
};
