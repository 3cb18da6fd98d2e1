#pragma once
// What the accessory manager posts once asked to (registerForLocalNotifications), with the manager as
// object. The userInfo holds the accessory's connection ID under kAccessoryKey; the manager's
// accessoryFromUserInfo() gives the accessory itself.

namespace accessory {

inline constexpr char kAccessoryDidConnectNotification[] = "EAAccessoryDidConnectNotification";
inline constexpr char kAccessoryDidDisconnectNotification[] = "EAAccessoryDidDisconnectNotification";
inline constexpr char kAccessoryKey[] = "EAAccessoryKey";

}  // namespace accessory
