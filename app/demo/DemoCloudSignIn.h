#pragma once
// The demo's account holder signs in to the cloud as a new user would: the account is registered when the
// cloud does not know it yet, then signed in through the real sign-in operation. The phone then keeps the
// account as the sign-in screens would (the User with its cloud user number and password, the current user,
// "myCurrentUN") and the cloud facade is configured for it. The account's name and password are settings
// ("demo.account", "demo.password").

#include <functional>
#include <memory>
#include <string>

#include "store/model/User.h"

struct DemoCloudSignIn {
  struct Outcome {
    std::shared_ptr<User> holder;  // null when the sign-in failed
    bool registered = false;       // the account was new to the cloud
    std::string failure;           // why it failed, for the person running the demo
  };

  // Runs on the main run loop (real time), each request answered within `timeLimitSeconds`.
  static Outcome run(double timeLimitSeconds);

  // Whether the phone is as new: no current user was ever set (nobody, a guest or an account) and the store
  // holds no User. Only such a phone is given the demo's account; any other starts as the person left it.
  static bool phoneNeverHeldAnAccount();
  // Whether the phone keeps the demo's account as its signed-in account (name, a password and cloud user
  // number), so that the application's own start-up signs it in with the password it keeps, which is the
  // configured one unless the person changed it since.
  static bool isKept();
  // For a phone that keeps the account: makes sure the cloud knows it (registers it with the kept password
  // when new) without waiting, so that the start-up's silent sign-in finds it. `done` is called once on the
  // main queue with why it failed, or an empty text.
  static void registerKeptAccount(double timeLimitSeconds,
                                  std::function<void(const std::string& failure)> done);
};
