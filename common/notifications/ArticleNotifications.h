#pragma once
// Health articles were stored: posted on the main thread, in this order, with the store controller as object
// and no user info, after an article download finished a kind or stored a pushed article.

// The discover page recomputes its unread marks.
inline constexpr char kRefreshRedDotNotification[] = "RefreshRedDot";
// The home screen recomputes the red dot on the Discover item (the article carousel posts it too).
inline constexpr char kReshBadgeOnItemNotification[] = "ReshBadgeOnItem";
// The article list reloads.
inline constexpr char kRefreshLearnTableViewNotification[] = "RefreshLearnTableView";
