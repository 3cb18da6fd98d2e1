#pragma once
// Events of the application shell that other subsystems follow, posted on the main thread.

// The application came back to the foreground on its own (2 s after the return), not through a hand-back
// from another application: a sign-in still waiting for another application's answer fails. No object, no
// user info.
inline constexpr char kAppSelfLaunchNotification[] = "AppSelfLaunchNoti";
// The home screen switched modules. Object: the home screen; user info {"formModule": the code left,
// "toModule": the code entered} (0 left at its first switch). Nothing needs to follow it.
inline constexpr char kChangeModuleNotification[] = "ChangeModuleNoti";
