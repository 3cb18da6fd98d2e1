#pragma once
// Account events of the whole application, posted by the account screens on the main thread with no user
// info; the device hub, the cloud client and the screens follow them. Names of events that belong to one
// subsystem stay beside that subsystem's code.

// A sign-in with an account, and with the guest account.
inline constexpr char kUserLogInSuccessNotification[] = "USERLOGINSUCCESSFULKOVA";
inline constexpr char kGuestUserLogInSuccessNotification[] = "USERLOGINSUCCESSFULKOVA-GUEST";
// The sign-out paths: profile editor, password change, deleted-account handling.
inline constexpr char kUserLogOutSuccessNotification[] = "LOGOUTUSERKOVA2.0";
// The last step of a registration.
inline constexpr char kUserRegisterSuccessNotification[] = "registerUserSuccessfulLoadMainView";
