#pragma once
// The demo's account holder as the loopback cloud holds him from its start: the account the demo is
// configured with, with a whole profile (nickname, sex, birthday, height, weight), so that signing in with
// it leads straight to the home screen instead of through the profile completion.

#include <filesystem>
#include <optional>
#include <string>

namespace cloudsim {

class SimStore;

struct SimDemoAccount {
  std::string name;
  std::string password;  // as typed; the cloud keeps its digest
  std::string nickname;
};

// The demo account of the application's configuration file ("demo.account", "demo.password",
// "demo.displayName"); nothing when the file names none.
std::optional<SimDemoAccount> demoAccountOf(const std::filesystem::path& configuration);

// Makes the account with its profile unless the store holds an account of that name already.
void seedDemoAccount(SimStore& store, const SimDemoAccount& demo);

}  // namespace cloudsim
