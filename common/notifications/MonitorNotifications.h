#pragma once
// Events about the bound KA10L monitor between the measuring screen and device management, posted on the
// main thread.

// The monitor connected or disconnected (the measuring screen): the device list shows its state anew. No
// object, no user info.
inline constexpr char kRefreshKA10LConnectStateNotification[] = "RefreshKA10LConnectState";
// The monitor was unbound (device management): the measuring screen drops every Bluetooth connection.
// Object: the device list page, no user info.
inline constexpr char kStopConnectedBPNotification[] = "StopConnectedBP";
