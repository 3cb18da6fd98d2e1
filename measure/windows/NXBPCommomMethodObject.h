#pragma once
// The morning and evening windows of a "triple-check" series: whether a time lies in a window of its own
// calendar day, whether two readings share a day or follow on consecutive days, and the latest stored reading
// that belongs to a series. Stateless; the reading query belongs to the main thread, the rest to any.
//
// Every bound is a wall-clock time of the date's local day, both ends included. A bound that does not exist
// on that day (the clocks jumped over it) leaves the date outside the window.

#include <memory>

#include "platform/foundation/Value.h"

class BPMeasureResult;

class NXBPCommomMethodObject {
 public:
  using Date = platform::Date;

  // The measuring windows: may a measurement of the series start now (05:00-10:00, 19:00-23:50).
  static bool judgeMorningMeasurment(Date date);
  static bool judgeEveningMeasurment(Date date);
  // The result windows: was a stored reading a morning or an evening one (05:00-10:10, 19:00-23:59), so that
  // a measurement started just before a measuring window closes still counts.
  static bool judgeResultMorningMeasurment(Date date);
  static bool judgeResultEveningMeasurment(Date date);

  // start <= date <= end.
  static bool date(Date date, Date start, Date end);
  static bool isTheSameDayMeasure(Date first, Date second);
  // The second date's day is the calendar day after the first's.
  static bool isTwiceMeasureSame(Date first, Date second);
  // The signed-in user's newest reading whose bigGroupID marks a series (longer than 10 characters).
  static std::shared_ptr<BPMeasureResult> getLastThirdMeasureResult();
  // The date cut back to the start of its hour.
  static Date getYYMMDDHHTime(Date date);
};
