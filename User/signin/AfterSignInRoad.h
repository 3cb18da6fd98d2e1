#pragma once
// The decisions of the road after a sign-in, as plain functions over the downloaded profile: whether it is
// complete, what the profile-completion wizard is handed, whether the profile belongs to the account that
// signed in, and how the local User is filled from it.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "store/model/User.h"

namespace after_sign_in {

// The cloud account of a WeChat or Xiaomi sign-in, waiting for its profile.
struct ExternalAccount {
  std::string userName;
  std::string password;
  platform::Value serialNumber;
  // The name the service gave the person, when it gave one.
  std::optional<std::string> nickName;
};

// No nickname ("No Name" counts as none), no birthday (a value that is not a date counts as none), or a
// negative height or weight.
bool isProfileIncomplete(const platform::Value& profile);

// Writes the account of the sign-in into the wizard's record: the external account's name, password and
// nickname (one space without one), else the typed account and password and the profile's name; then the
// cloud user number.
void handOverToWizard(platform::Value& wizard, const platform::Value& profile,
                      const std::optional<ExternalAccount>& external, const std::string& typedAccount,
                      const std::string& typedPassword);

// The profile's account name equals the signed-in name ignoring case, or its user number is the one the
// external sign-in was answered with; never for a profile without an account name.
bool profileBelongsToSignIn(const platform::Value& profile, const std::string& signedInName,
                            const std::optional<ExternalAccount>& external);

// The User as the profile describes it: account name, password, cloud user number, portrait, name, sex,
// height, birthday and weight. A profile without "age" keeps the stored age.
void fillUser(User& user, const platform::Value& profile, const std::optional<ExternalAccount>& external,
              const std::string& typedPassword);

}  // namespace after_sign_in
