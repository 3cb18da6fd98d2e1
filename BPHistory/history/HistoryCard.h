#pragma once
// What the history page shows for one person, computed from the store's readings and the chosen unit:
// the title, the newest reading's panel, the trend window and the chart's date labels. Plain functions;
// the page writes the results into its views.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphics/Color.h"

class BPMeasureResult;
class MemberUser;
class User;

namespace history {

using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

inline constexpr std::size_t kTrendWindowSize = 20;

// The newest reading and the newest 20, oldest first (empty when there is none).
struct PersonReadings {
  std::shared_ptr<BPMeasureResult> newest;
  Readings trendWindow;
};
PersonReadings personReadings(const Readings& readings);

// "<name>的记录", or the first three characters and "... 的记录" when the name is wider than 8 (a Chinese
// character counting 2).
std::string historyTitle(std::string_view name);

// The panel colour of a level; any level outside 1 to 6 takes level 5's.
ui::Color levelColor(std::optional<std::int64_t> level);

struct LastReadingPanel {
  std::string dateText;
  std::string valueText;
  // Replaces the unit label's text when set; otherwise the label keeps the chosen unit.
  std::optional<std::string> unitText;
  std::string pulseText;
  ui::Color background;
};
LastReadingPanel lastReadingPanel(const BPMeasureResult* newest, const std::optional<std::string>& unit);

// Date labels of both charts, by the tag of the blood-pressure label (101 First, 102 Second, 103 Thirdth,
// 104 Fourth, 105 Seventh; the pulse chart's are 100 higher). Labels not named are hidden.
struct DateAxis {
  bool noData = true;
  std::map<int, std::string> shown;
};
inline constexpr int kFirstDateTag = 101;
inline constexpr int kSeventhDateTag = 105;
inline constexpr int kPulseTagOffset = 100;
DateAxis dateAxisFor(const Readings& trendWindow);

// Everything the page shows for the member, else the account holder (none: no readings, an empty name).
struct HistoryPageCard {
  std::string title;
  PersonReadings readings;
  // The unit labels' text before the panel decides its own.
  std::string unitText;
  LastReadingPanel panel;
  DateAxis dates;
};
HistoryPageCard historyPageCard(const std::shared_ptr<User>& holder,
                                const std::shared_ptr<MemberUser>& member,
                                const std::optional<std::string>& unit);

}  // namespace history
