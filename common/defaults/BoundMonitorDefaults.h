#pragma once
// The user-defaults keys of the bound KA10L monitor, written by the measuring screen on the first connection
// after a search the user started, shown and removed by device management. The key that picks the monitor
// to connect, "KA10L_SerialNub", belongs to the Bluetooth layer (device/btle/BTLEController.h).

inline constexpr char kKA10LSerialNumberKey[] = "KA10L_serialNumber";
inline constexpr char kKA10LDeviceNameKey[] = "KA10L_DeviceName";
inline constexpr char kKA10LFirmwareVersionKey[] = "KA10L_FirmwareVersion";
// "YES" while a monitor is connected, else "NO".
inline constexpr char kBPConnectFlagKey[] = "bpConnectFlag";
