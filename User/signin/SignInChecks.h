#pragma once
// What the sign-in screen tests before it sends a sign-in: the reserved names, an empty account or
// password, the mobile number and the password's length. The first failing check gives the alert.

#include <optional>
#include <string>

namespace sign_in {

inline constexpr char kGuestAccount[] = "Guest";
inline constexpr char kDemoAccount[] = "Demo";

struct CheckAlert {
  std::string title;
  std::string message;
};

// nullopt when the sign-in may be sent. `chineseFirst`: the first preferred language is Simplified
// Chinese. Texts are string-table keys except the title "提示".
std::optional<CheckAlert> checkAccountAndPassword(const std::string& account, const std::string& password,
                                                  bool chineseFirst);

// The first preferred language of the device is Simplified Chinese ("zh-Hans..." ).
bool isChineseFirst();

}  // namespace sign_in
