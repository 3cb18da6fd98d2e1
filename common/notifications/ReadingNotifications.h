#pragma once
// Events about the stored and uploaded readings, posted on the main thread; the history, trend and result
// screens follow them.

// Readings were saved, changed or merged: the history and trend views reload. No object, no user info.
inline constexpr char kBPHistoryViewShouldRefreshNotification[] = "BPHistoryViewShouldRefresh";
// The last page of the account holder's downloaded readings was merged. Object: the merging class.
inline constexpr char kDownloadMemberBPDataSuccessNotification[] = "DownloadMemberBPDataSuccess";
// The cloud accepted an upload batch of the account holder's or a family member's readings. No object, no
// user info.
inline constexpr char kUploadDataSuccessNotification[] = "UploadDataSuccess";
// The cloud accepted an upload batch of any data type; posted at once, before its entries leave the queue,
// so whoever finds an entry gone has heard of the batch that took it. No object; user info: "DataType",
// "DataOwnerID" (whose queue) and "PhoneDataIDs" (the readings the batch carried).
inline constexpr char kUploadBatchAcceptedNotification[] = "UploadBatchAccepted";

// The display unit of pressures was chosen again (the unit page): every unit label shows it anew. No object,
// no user info.
inline constexpr char kRefreshUnitLabelNotification[] = "RefreshUnitLabel";
// The blood-pressure and the pulse reading lists rebuild their day sections. Object: the sender.
inline constexpr char kRefreshBPTrendTableViewDataNotification[] = "refreshBPTrendTableViewData";
inline constexpr char kRefreshHeartRateTableViewDataNotification[] = "refreshHeartRateTableViewData";
