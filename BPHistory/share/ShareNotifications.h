#pragma once
// The notifications that tell that a share attempt on a target has ended (no user information).

inline constexpr char kShareEmailOver[] = "ShareEmailOver";
inline constexpr char kShareEvernoteOver[] = "ShareEvernoteOver";
inline constexpr char kShareFacebookOver[] = "ShareFacebookOver";
inline constexpr char kShareQQOver[] = "ShareQQOver";
inline constexpr char kShareSinaOver[] = "ShareSinaOver";
inline constexpr char kShareTwitterOver[] = "ShareTwitterOver";
inline constexpr char kShareTXWBOver[] = "ShareTXWBOver";
inline constexpr char kShareWXOver[] = "ShareWXOver";
