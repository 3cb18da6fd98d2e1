#pragma once
// Wheels for a date and time in a time zone: year, month and day ("2015年", "6月", "15日") in date mode;
// hour and minute in time mode; the day with its weekday, hour and minute in date-and-time mode; hours and
// minutes of a count-down. The date always lies between the minimum and the maximum when they are set: a
// date given by code or turned to by a user outside them is held at the nearer one, and the wheels turn back
// to it. Each change a user makes sends the value-changed event; changes made by code send nothing.
// Fields the wheels do not show (the time of day in date mode, the seconds) keep their values.

#include <memory>
#include <optional>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"
#include "platform/ui/views/Control.h"

namespace ui {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
 public:
  explicit DatePicker(const Rect& frame = Rect(0, 0, 320, 216));
  ~DatePicker() override;

  DatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(DatePickerMode mode);
  platform::Date date() const { return date_; }
  void setDate(platform::Date date, bool animated = false);
  const std::optional<platform::Date>& minimumDate() const { return minimum_; }
  void setMinimumDate(std::optional<platform::Date> date);
  const std::optional<platform::Date>& maximumDate() const { return maximum_; }
  void setMaximumDate(std::optional<platform::Date> date);
  // The device's zone unless set.
  platform::TimeZone timeZone() const;
  void setTimeZone(std::optional<platform::TimeZone> zone);
  int minuteInterval() const { return minuteInterval_; }
  void setMinuteInterval(int minutes);
  // Seconds, in count-down mode.
  double countDownDuration() const { return countDown_; }
  void setCountDownDuration(double seconds);

  // The wheels, for tests and the window's mouse.
  const std::shared_ptr<PickerView>& pickerView() const { return picker_; }

  void layoutSubviews() override;

 private:
  class Wheels;
  friend class Wheels;
  void rebuild();
  void showDate(bool animated);
  void wheelsChanged(int component);
  platform::Date clamped(platform::Date date) const;
  platform::Calendar calendar() const { return platform::Calendar(timeZone()); }

  DatePickerMode mode_ = DatePickerMode::DateAndTime;
  platform::Date date_;
  std::optional<platform::Date> minimum_, maximum_;
  std::optional<platform::TimeZone> zone_;
  int minuteInterval_ = 1;
  double countDown_ = 0;
  std::shared_ptr<PickerView> picker_;
  std::shared_ptr<Wheels> wheels_;
};

}  // namespace ui
