#pragma once
// Services a subsystem installs for the others at start-up (the account prompts for the store and the shell,
// say): each registers its installer beside its own code, and the application's start-up runs them all,
// after its own, in the order they were registered. Tests that start the application the same way get them.
//
//     const StartupServicesRegistration kAccountServices([] { StoreAccountPrompts::install(...); });

#include <functional>

class StartupServices {
 public:
  static void add(std::function<void()> installer);
  static void installAll();
};

// Registers at start-up; kept as a constant beside the services' code.
struct StartupServicesRegistration {
  explicit StartupServicesRegistration(std::function<void()> installer) {
    StartupServices::add(std::move(installer));
  }
};
