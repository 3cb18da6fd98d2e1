#pragma once
// Notifications and userInfo keys of the device layer.

// Posted by the transports.
inline constexpr char kDeviceOpenSessionNotification[] = "DeviceOpenSession";
inline constexpr char kDeviceDisconnectNotification[] = "DeviceDisconnect";
inline constexpr char kBTLEPowerOffNotification[] = "BTLEPowerOff";
// Posted by the driver owner.
inline constexpr char kDeviceConnectNotification[] = "DeviceConnect";
// Posted by the hub (besides the notification named by each device's protocol string).
inline constexpr char kDeviceAuthenSuccessNotification[] = "DeviceAuthenSuccess";
inline constexpr char kAuthenticationFailedNotification[] = "authenticationFailed";
inline constexpr char kDeviceTimeOutNotification[] = "DeviceTimeOut";
inline constexpr char kDownloadNewBinResultNotification[] = "DownloadNewBinResult";
inline constexpr char kSG30RemoveMacFromArrayNotification[] = "SG30RemoveMacFromArray";
inline constexpr char kAuthenticationFirstPartNotification[] = "f1";
inline constexpr char kAuthenticationSecondPartNotification[] = "f2";

// Keys of device records and of the hub's userInfo dictionaries.
inline constexpr char kDeviceIDKey[] = "ID";
inline constexpr char kDeviceTypeKey[] = "Type";
inline constexpr char kProtocolStringKey[] = "ProtocolString";
inline constexpr char kDeviceNameKey[] = "DeviceName";
inline constexpr char kSerialNumberKey[] = "SerialNumber";
inline constexpr char kFirmwareVersionKey[] = "FirmwareVersion";
inline constexpr char kModelNumberKey[] = "ModelNumber";
inline constexpr char kDataKey[] = "Data";
inline constexpr char kChracteristicKey[] = "Chracteristic";
inline constexpr char kDeviceTimeOutCommandKey[] = "DeviceTimeOutCommand";
