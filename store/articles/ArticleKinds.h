#pragma once
// The kinds of stored articles ("PaperType"), and the user-defaults keys of the paged article download.

namespace articles {

inline constexpr char kMorningTips[] = "养生早8点";
inline constexpr char kBloodPressureKnowledge[] = "血压知识";
inline constexpr char kHealthyRecipes[] = "健康食谱";
// The kind given to a festival activity's notices; the rows keep the notice's own "PaperType" ("1").
inline constexpr char kFestivalActivity[] = "节日活动";

// The kind whose pages are being downloaded.
inline constexpr char kPaperTypeKey[] = "PaperType";
// The paging stamp: "0" starts from now, else the "EndTs" of the last page received.
inline constexpr char kDownloadStampKey[] = "DownloadBPKnowledges";

}  // namespace articles
