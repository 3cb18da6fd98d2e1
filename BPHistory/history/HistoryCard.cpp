/*
 * Turns the signed-in holder or chosen member, their stored readings and the chosen unit into the
 * history page's card. historyPageCard picks the person, preferring the member over the holder,
 * and fetches at most a trend window of newest readings. It passes them through personReadings,
 * then builds the title, the last-reading panel and the date axis from the result, and the page
 * writes the finished card to its views.
 */
#include "BPHistory/history/HistoryCard.h"

#include <algorithm>

#include "common/dates/NXCommDateClass.h"
#include "common/units/NXCommUnitClass.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Utf16.h"
#include "store/NXCommDataController.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "store/objectstore/Context.h"

namespace history {

namespace {

constexpr int kWidestWholeName = 8;
constexpr std::size_t kShortenedNameLength = 3;

// Readings without a time sort as the oldest.
bool newerThan(const std::shared_ptr<BPMeasureResult>& a, const std::shared_ptr<BPMeasureResult>& b) {
  // std::optional orders an empty date below any date, so undated readings go last.
  return a->bpMeasureDate() > b->bpMeasureDate();
}

// The person's newest readings (no more than the trend window holds), newest first, read afresh from the
// store: a long history is never read whole for the 20 the page shows.
Readings newestReadings(const std::shared_ptr<objectstore::ManagedObject>& person, const char* personKey) {
  // A person outside any store context yields no readings.
  auto context = person->managedObjectContext();
  if (!context) return {};
  objectstore::FetchRequest request;
  request.predicate = objectstore::Predicate::related(personKey, person);
  request.sortDescriptors = {{"bpMeasureDate", false}};
  request.fetchLimit = kTrendWindowSize;
  return context->fetch<BPMeasureResult>(request);
}

std::string monthAndDay(const BPMeasureResult& reading) {
  platform::Date date = reading.bpMeasureDate().value_or(platform::Date{});
  const std::string locale = platform::Locale::current();
  const platform::TimeZone zone = platform::TimeZone::device();
  return platform::formatDate(date, "M", locale, zone) + "月" +
         platform::formatDate(date, "d", locale, zone) + "日";
}

std::string number(const std::optional<std::int64_t>& value) {
  return std::to_string(value.value_or(0));
}

}  // namespace

PersonReadings personReadings(const Readings& readings) {
  PersonReadings person;
  if (readings.empty()) return person;
  Readings sorted = readings;
  // For example, 25 readings with a window of 20 sort the newest 20 to the front, newest first.
  std::size_t window = std::min(kTrendWindowSize, sorted.size());
  std::partial_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(window), sorted.end(),
                    newerThan);
  person.newest = sorted.front();
  // The window is taken backwards from the 20th newest down to the newest, so trendWindow runs
  // oldest first and ends with the newest. With 25 readings, rbegin + 5 starts at index 19.
  person.trendWindow.assign(sorted.rbegin() + static_cast<std::ptrdiff_t>(sorted.size() - window),
                            sorted.rend());
  return person;
}

std::string historyTitle(std::string_view name) {
  // Names whose convertToInt value is at most 8 stay whole. Longer names keep their first 3
  // characters, as utf16Substring counts them, followed by an ellipsis.
  if (NXCommDataController::convertToInt(name) <= kWidestWholeName) return std::string(name) + "的记录";
  return platform::utf16Substring(name, {0, kShortenedNameLength}) + "... 的记录";
}

ui::Color levelColor(std::optional<std::int64_t> level) {
  // A missing level reads as 0 and, like 5 or any other value without a case, takes the default
  // colour.
  switch (level.value_or(0)) {
    case 1:
      return ui::Color::rgb(220, 65, 71);
    case 2:
      return ui::Color::rgb(233, 124, 70);
    case 3:
      return ui::Color::rgb(243, 187, 78);
    case 4:
      return ui::Color::rgb(201, 215, 94);
    case 6:
      return ui::Color::rgb(76, 136, 98);
    default:
      return ui::Color::rgb(135, 194, 93);
  }
}

LastReadingPanel lastReadingPanel(const BPMeasureResult* newest, const std::optional<std::string>& unit) {
  // With no reading the panel shows placeholders and has no unit of its own, so the page keeps the
  // chosen unit in its label; 5 selects the default colour.
  if (!newest) return {platform::localized("上次测量时间:无"), "--/--", std::nullopt, "--", levelColor(5)};
  LastReadingPanel panel;
  platform::Date date = newest->bpMeasureDate().value_or(platform::Date{});
  panel.dateText = platform::localized("上次测量时间:" + NXCommDateClass::getSystemDateString(date) + " " +
                                       NXCommDateClass::getSystemTimeString(date));
  // Any other unit, or no unit chosen, shows values converted through translateBPValue and
  // labelled kPa.
  if (unit == "mmHg") {
    // Missing values show as 0 through number().
    panel.valueText = number(newest->sys()) + "/" + number(newest->dia());
    panel.unitText = "mmHg";
  } else {
    panel.valueText = NXCommUnitClass::translateBPValue(static_cast<float>(newest->sys().value_or(0))) + "/" +
                      NXCommUnitClass::translateBPValue(static_cast<float>(newest->dia().value_or(0)));
    panel.unitText = "kPa";
  }
  panel.pulseText = number(newest->pulse());
  panel.background = levelColor(newest->wHO());
  return panel;
}

DateAxis dateAxisFor(const Readings& trendWindow) {
  DateAxis axis;
  const int count = static_cast<int>(trendWindow.size());
  if (count == 0) return axis;
  axis.noData = false;
  const std::string first = monthAndDay(*trendWindow.front());
  const std::string last = monthAndDay(*trendWindow.back());
  // Up to kSeventhDateTag - kFirstDateTag + 1 readings put the first date on kFirstDateTag and the
  // last on the count-th tag; for example, 3 readings fill kFirstDateTag and kFirstDateTag + 2.
  // With a single reading both keys coincide.
  if (count <= kSeventhDateTag - kFirstDateTag + 1) {
    axis.shown[kFirstDateTag] = first;
    axis.shown[kFirstDateTag + count - 1] = last;
  } else {
    axis.shown[kFirstDateTag] = first;
    // Longer windows show only the two ends, on the first label and the kSeventhDateTag label.
    axis.shown[kSeventhDateTag] = last;
  }
  return axis;
}

HistoryPageCard historyPageCard(const std::shared_ptr<User>& holder,
                                const std::shared_ptr<MemberUser>& member,
                                const std::optional<std::string>& unit) {
  HistoryPageCard card;
  std::optional<std::string> name;
  Readings readings;
  if (member) {
    name = member->memberRule();
    readings = newestReadings(member, "memberUser");
  } else if (holder) {
    name = holder->name();
    readings = newestReadings(holder, "user");
  }
  // With no person at all, the title is built from an empty name and the readings stay empty.
  card.title = historyTitle(name.value_or(""));
  card.readings = personReadings(readings);
  card.unitText = unit.value_or("");
  card.panel = lastReadingPanel(card.readings.newest.get(), unit);
  card.dates = dateAxisFor(card.readings.trendWindow);
  return card;
}

}  // namespace history
