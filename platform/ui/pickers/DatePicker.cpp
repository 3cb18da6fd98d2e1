/*
 * Drives a PickerView through a nested Wheels object that is both its data source and its
 * delegate, mapping between date_ and wheel rows for each mode. Wheels::rebuild fixes the year
 * range and day list from the minimum, the maximum, or a window around date_. DatePicker::rebuild
 * then reloads the picker, and showDate turns the wheels to rowsFor(date_). A user's turn arrives
 * in wheelsChanged, which reads the date back with dateFor, clamps it, turns the wheels back only
 * when needed and sends value changed. Changing the mode, zone, interval or bounds rebuilds;
 * setDate rebuilds only when the new date leaves the covered range.
 */
#include "platform/ui/pickers/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/pickers/PickerView.h"

namespace ui {
namespace {

// Without bounds, years span 100 each side of date_, and the date-and-time day wheel spans 365
// days each side.
constexpr int kYearsAround = 100;
constexpr int kDaysAround = 365;
// Day counts divide by this and round, so a 23- or 25-hour day across a clock change still counts
// as one.
constexpr double kDay = 86400;

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

const char* weekdayName(int weekday) {
  static const char* names[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
  // Maps weekday 1 to index 0 and 7 to index 6; 0 also maps to index 6.
  return names[(weekday + 6) % 7];
}

}  // namespace

// The wheels' rows for the mode, and the date they stand for.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
 public:
  explicit Wheels(DatePicker& owner) : owner_(owner) {}

  // Runs only from DatePicker::rebuild, before the picker reloads its rows.
  void rebuild() {
    platform::Calendar calendar = owner_.calendar();
    int year = calendar.components(owner_.date_).year;
    firstYear_ = owner_.minimum_ ? calendar.components(*owner_.minimum_).year : year - kYearsAround;
    lastYear_ = owner_.maximum_ ? calendar.components(*owner_.maximum_).year : year + kYearsAround;
    firstDay_ = calendar.startOfDay(owner_.minimum_ ? *owner_.minimum_
                                                    : owner_.date_.addingSeconds(-kDaysAround * kDay));
    platform::Date lastDay = calendar.startOfDay(
        owner_.maximum_ ? *owner_.maximum_ : owner_.date_.addingSeconds(kDaysAround * kDay));
    // Counts both ends: a minimum on day 0 and a maximum two days later give 3 rows.
    dayCount_ = dayIndex(lastDay) + 1;
  }

  int dayIndex(platform::Date date) const {
    // Both dates are taken to their start of day in the picker's zone before dividing and
    // rounding.
    return static_cast<int>(std::lround(owner_.calendar().startOfDay(date).secondsSince(firstDay_) / kDay));
  }
  // Lets setDate skip a rebuild when both the year wheel and the day wheel already hold the date.
  bool covers(platform::Date date) const {
    int year = owner_.calendar().components(date).year;
    int day = dayIndex(date);
    return year >= firstYear_ && year <= lastYear_ && day >= 0 && day < dayCount_;
  }

  int daysInMonth(int year, int month) const {
    platform::Calendar calendar = owner_.calendar();
    // Noon on the first of the next month, less a day, lands on the last day of this month. For
    // February 2015 that is the 28th. Noon keeps a one-hour clock change from moving it to another
    // day.
    platform::Date nextMonth = calendar.date({year, month + 1, 1, 12, 0, 0, 0});
    return calendar.components(nextMonth.addingSeconds(-kDay)).day;
  }

  // The rows that show `date` (or the count-down), one per component.
  std::vector<int> rowsFor(platform::Date date) const {
    platform::DateComponents c = owner_.calendar().components(date);
    // Rounds down to the interval: minute 37 with interval 5 gives row 7, which shows 35.
    int minuteRow = c.minute / owner_.minuteInterval_;
    switch (owner_.mode_) {
      case DatePickerMode::Date:
        return {c.year - firstYear_, c.month - 1, c.day - 1};
      case DatePickerMode::Time:
        return {c.hour, minuteRow};
      case DatePickerMode::DateAndTime:
        return {dayIndex(date), c.hour, minuteRow};
      case DatePickerMode::CountDownTimer: {
        int minutes = static_cast<int>(owner_.countDown_ / 60);
        // 5400 seconds is 90 minutes, giving rows {1, 30 / interval}.
        return {minutes / 60, (minutes % 60) / owner_.minuteInterval_};
      }
    }
    return {};
  }

  // The date the wheels stand at; fields they do not show come from the current date.
  platform::Date dateFor(PickerView& picker) const {
    platform::Calendar calendar = owner_.calendar();
    platform::DateComponents c = calendar.components(owner_.date_);
    switch (owner_.mode_) {
      case DatePickerMode::Date:
        c.year = firstYear_ + picker.selectedRowInComponent(0);
        c.month = picker.selectedRowInComponent(1) + 1;
        // Keeps the day inside the month: day 31 with the month turned to April becomes 30.
        c.day = std::min(picker.selectedRowInComponent(2) + 1, daysInMonth(c.year, c.month));
        break;
      case DatePickerMode::Time:
        c.hour = picker.selectedRowInComponent(0);
        c.minute = picker.selectedRowInComponent(1) * owner_.minuteInterval_;
        break;
      case DatePickerMode::DateAndTime: {
        platform::DateComponents day =
            calendar.components(calendar.addingDays(firstDay_, picker.selectedRowInComponent(0)));
        c.year = day.year;
        c.month = day.month;
        c.day = day.day;
        c.hour = picker.selectedRowInComponent(1);
        c.minute = picker.selectedRowInComponent(2) * owner_.minuteInterval_;
        break;
      }
      case DatePickerMode::CountDownTimer:
        // Count-down leaves the date untouched; wheelsChanged handles that mode before calling
        // here.
        break;
    }
    return calendar.date(c);
  }

  int numberOfComponentsInPickerView(PickerView&) override {
    return owner_.mode_ == DatePickerMode::Time || owner_.mode_ == DatePickerMode::CountDownTimer ? 2 : 3;
  }

  int pickerViewNumberOfRowsInComponent(PickerView& picker, int component) override {
    int minutes = 60 / owner_.minuteInterval_;
    switch (owner_.mode_) {
      case DatePickerMode::Date:
        if (component == 0) return lastYear_ - firstYear_ + 1;
        if (component == 1) return 12;
        // The day wheel's length follows the selected year and month; a negative selected row is
        // read as the first row.
        return daysInMonth(firstYear_ + std::max(0, picker.selectedRowInComponent(0)),
                           std::max(0, picker.selectedRowInComponent(1)) + 1);
      case DatePickerMode::Time:
      case DatePickerMode::CountDownTimer:
        return component == 0 ? 24 : minutes;
      case DatePickerMode::DateAndTime:
        return component == 0 ? dayCount_ : component == 1 ? 24 : minutes;
    }
    return 0;
  }

  double pickerViewWidthForComponent(PickerView& picker, int component) override {
    double width = picker.bounds().width();
    // Fractions of the picker's width: 0.5, 0.2 and 0.2 in date-and-time mode; 0.36, 0.26 and 0.26
    // in date mode; 0.3 each otherwise.
    if (owner_.mode_ == DatePickerMode::DateAndTime) return component == 0 ? width * 0.5 : width * 0.2;
    if (owner_.mode_ == DatePickerMode::Date) return component == 0 ? width * 0.36 : width * 0.26;
    return width * 0.3;
  }

  std::optional<std::string> pickerViewTitleForRowForComponent(PickerView&, int row, int component) override {
    switch (owner_.mode_) {
      case DatePickerMode::Date:
        if (component == 0) return std::to_string(firstYear_ + row) + "年";
        return std::to_string(row + 1) + (component == 1 ? "月" : "日");
      case DatePickerMode::Time:
        return twoDigits(component == 0 ? row : row * owner_.minuteInterval_);
      case DatePickerMode::CountDownTimer:
        return std::to_string(component == 0 ? row : row * owner_.minuteInterval_) +
               (component == 0 ? " 小时" : " 分钟");
      case DatePickerMode::DateAndTime: {
        if (component != 0) return twoDigits(component == 1 ? row : row * owner_.minuteInterval_);
        platform::Calendar calendar = owner_.calendar();
        platform::Date day = calendar.addingDays(firstDay_, row);
        // The row for the current day, compared by start of day in the picker's zone, gets its own
        // title instead of month, day and weekday.
        if (calendar.startOfDay(day) == calendar.startOfDay(platform::Date::now())) return "今天";
        platform::DateComponents c = calendar.components(day);
        return std::to_string(c.month) + "月" + std::to_string(c.day) + "日 " + weekdayName(c.weekday);
      }
    }
    return std::nullopt;
  }

  void pickerViewDidSelectRowInComponent(PickerView&, int, int component) override {
    owner_.wheelsChanged(component);
  }

 private:
  DatePicker& owner_;
  int firstYear_ = 1970;
  int lastYear_ = 2070;
  platform::Date firstDay_;
  int dayCount_ = 1;
};

// Rebuilds at once so the wheels hold the current date before any layout. The picker joins the
// view tree only in layoutSubviews.
DatePicker::DatePicker(const Rect& frame) : Control(frame), date_(platform::Date::now()) {
  picker_ = std::make_shared<PickerView>(bounds());
  picker_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  wheels_ = std::make_shared<Wheels>(*this);
  picker_->setDataSource(wheels_);
  picker_->setDelegate(wheels_);
  rebuild();
}

DatePicker::~DatePicker() = default;

platform::TimeZone DatePicker::timeZone() const {
  // An unset zone is read from the device at each call, so the calendar follows it.
  return zone_.value_or(platform::TimeZone::device());
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
  mode_ = mode;
  rebuild();
}

void DatePicker::setTimeZone(std::optional<platform::TimeZone> zone) {
  zone_ = std::move(zone);
  rebuild();
}

void DatePicker::setMinuteInterval(int minutes) {
  // Only whole divisions of an hour make sense on the minute wheel.
  minuteInterval_ = minutes >= 1 && minutes <= 30 && 60 % minutes == 0 ? minutes : 1;
  rebuild();
}

void DatePicker::setCountDownDuration(double seconds) {
  // Kept under one day: 90000 becomes 86399, shown as 23 hours 59 minutes with interval 1. Row
  // counts do not change, so the wheels are only turned, not reloaded.
  countDown_ = std::clamp(seconds, 0.0, 86399.0);
  showDate(false);
}

void DatePicker::setMinimumDate(std::optional<platform::Date> date) {
  minimum_ = date;
  // The current date is pulled inside the new bound before the ranges are computed from it.
  date_ = clamped(date_);
  rebuild();
}

void DatePicker::setMaximumDate(std::optional<platform::Date> date) {
  maximum_ = date;
  date_ = clamped(date_);
  rebuild();
}

platform::Date DatePicker::clamped(platform::Date date) const {
  // The minimum is checked first, so if the minimum lies after the maximum, the maximum wins.
  if (minimum_ && date < *minimum_) date = *minimum_;
  if (maximum_ && date > *maximum_) date = *maximum_;
  return date;
}

void DatePicker::setDate(platform::Date date, bool animated) {
  date_ = clamped(date);
  // A date beyond the covered years or days rebuilds, recentring the ranges on it.
  if (!wheels_->covers(date_)) return rebuild();
  showDate(animated);
}

void DatePicker::rebuild() {
  wheels_->rebuild();
  picker_->reloadAllComponents();
  showDate(false);
}

void DatePicker::showDate(bool animated) {
  std::vector<int> rows = wheels_->rowsFor(date_);
  // Components are selected in order, so the day wheel reloads after the year and month rows are
  // set and before its own row is selected.
  for (int component = 0; component < static_cast<int>(rows.size()); ++component) {
    picker_->selectRow(rows[component], component, animated);
    // The day wheel has as many rows as the month it shows has days.
    if (mode_ == DatePickerMode::Date && component == 1) picker_->reloadComponent(2);
  }
}

void DatePicker::wheelsChanged(int component) {
  // Holds the control alive while the value-changed targets run.
  auto keepAlive = strongAs<DatePicker>();
  if (mode_ == DatePickerMode::CountDownTimer) {
    countDown_ = picker_->selectedRowInComponent(0) * 3600.0 +
                 picker_->selectedRowInComponent(1) * minuteInterval_ * 60.0;
    sendActions(ControlEvent::ValueChanged);
    return;
  }
  platform::Date wanted = wheels_->dateFor(*picker_);
  date_ = clamped(wanted);
  // The wheels turn back, animated, only when clamping moved the date. In date mode a year or
  // month turn also refreshes the day wheel, without animation; April after day 31 lands on row
  // 29.
  if (date_ != wanted || (mode_ == DatePickerMode::Date && component != 2)) showDate(date_ != wanted);
  sendActions(ControlEvent::ValueChanged);
}

void DatePicker::layoutSubviews() {
  // The picker is added on the first layout with the control's bounds; later size changes follow
  // its autoresizing mask.
  if (picker_->superview().get() != this) {
    picker_->setFrame(bounds());
    addSubview(picker_);
  }
}

}  // namespace ui
