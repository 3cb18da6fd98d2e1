#pragma once
// Account events of the whole application, posted on the main thread with no user info, mostly by the
// account screens; the device hub, the cloud client and the screens follow them. Names of events that belong
// to one subsystem stay beside that subsystem's code.

// A sign-in with an account, and with the guest account.
inline constexpr char kUserLogInSuccessNotification[] = "USERLOGINSUCCESSFULKOVA";
inline constexpr char kGuestUserLogInSuccessNotification[] = "USERLOGINSUCCESSFULKOVA-GUEST";
// The sign-out paths: profile editor, password change, deleted-account handling.
inline constexpr char kUserLogOutSuccessNotification[] = "LOGOUTUSERKOVA2.0";
// The profile editor's logout, after the logout itself: the device layer stops searching for the monitor.
inline constexpr char kStopSearchKA10LNotification[] = "StopSearchKA10L";
// The last step of a registration.
inline constexpr char kUserRegisterSuccessNotification[] = "registerUserSuccessfulLoadMainView";
// The signed-in account's profile changed (downloaded and merged, or saved in the profile editor): the Me
// page shows the portrait and name again. The store posts its portrait notice first, with the merging class
// as the object.
inline constexpr char kNXCloudUserImageNotification[] = "NXCloudUserImage";
inline constexpr char kRefreshUserImageAndNameNotification[] = "RefreshUserImageAndName";
// The identity of a WeChat or Xiaomi sign-in. Object: whoever made it (the sign-in takes only its own post);
// user info {"ThirdID", "ThirdName"}.
inline constexpr char kThirdAuthenNotification[] = "ThirdAuthen";
