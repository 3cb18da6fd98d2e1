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
