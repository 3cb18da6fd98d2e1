#pragma once
// Events around a measurement, posted on the main thread.

// The who-measures picker chose a person: the measuring screen starts for them. No object; user info
// {"CloudSerialNumber": the person's cloud user number}.
inline constexpr char kStartBPMeasureNotification[] = "StartBPMeasure";
// The who-measures picker was closed without a choice. No object, no user info.
inline constexpr char kRemoveBPMeasureSelectPageNotification[] = "RemoveBPMeasureSelectPage";
// A person was chosen in the picker or the history's member strip: the history page shows their readings.
// No object; user info {"CloudSerialNumber": the person's cloud user number}.
inline constexpr char kSelectMemberBPDataNotification[] = "SelectMemberBPData";
// Drop every Bluetooth connection: posted by the device pages on unbinding ("StopConnectedBP") and at
// logout ("StopSearchKA10L"). No object, no user info.
inline constexpr char kStopConnectedBPNotification[] = "StopConnectedBP";
inline constexpr char kStopSearchKA10LNotification[] = "StopSearchKA10L";
// A monitor connected or disconnected: the device pages show the new state. No object, no user info.
inline constexpr char kRefreshKA10LConnectStateNotification[] = "RefreshKA10LConnectState";
// The welcome card was closed. No object, no user info.
inline constexpr char kRemoveWelecomePageNotification[] = "RemoveWelecomePage";
