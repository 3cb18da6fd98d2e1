/*
 * Gathers one day's blood-pressure readings, newest first, either by a store fetch for the holder
 * or by sorting the current person's interval query.
 */
#include <algorithm>

#include "common/dates/NXCommDateClass.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"

std::optional<NXCommDataController::Readings> NXCommDataController::getOneDayBPInfoByDay(Date date) {
  auto user = NXUserDatabaseControllerYQ::getCurrentUser();
  auto context = user ? user->managedObjectContext() : nullptr;
  if (!context) return std::nullopt;
  objectstore::FetchRequest request;
  // Only the holder's own rows, measured between the day's start and end times; they are sorted by
  // date, descending.
  request.predicate = objectstore::Predicate::related("user", user) &&
                      objectstore::Predicate::between("bpMeasureDate", NXCommDateClass::getStartTime(date),
                                                      NXCommDateClass::getEndTime(date));
  request.sortDescriptors = {{"bpMeasureDate", false}};
  Readings readings = context->fetch<BPMeasureResult>(request);
  if (readings.empty()) return std::nullopt;
  return readings;
}

NXCommDataController::Readings NXCommDataController::obtainBPInfoDate(Date date) {
  Readings readings =
      getBPMInfoIntervalBeginDate(NXCommDateClass::getStartTime(date), NXCommDateClass::getEndTime(date));
  // The sort is stable, so readings with equal or missing dates (a missing date compares as a
  // default Date) keep their query order.
  std::stable_sort(readings.begin(), readings.end(), [](const auto& left, const auto& right) {
    return left->bpMeasureDate().value_or(platform::Date{}) >
           right->bpMeasureDate().value_or(platform::Date{});
  });
  return readings;
}
