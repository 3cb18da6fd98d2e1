#pragma once
// The keys of the profile-completion wizard's record that its steps write, and what they share.

namespace profile_wizard {

inline constexpr char kTitle[] = "完善信息";
inline constexpr char kBirthday[] = "userBrithday";
inline constexpr char kWeight[] = "userWeight";
inline constexpr char kHeight[] = "userHeight";
inline constexpr char kGender[] = "userGender";

}  // namespace profile_wizard
