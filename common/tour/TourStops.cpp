/*
 * Keeps every registered stop in a function-local static, so registrations made from other files'
 * static initialisers find it already built. inOrder sorts a copy, leaving registration order
 * untouched.
 */
#include "common/tour/TourStops.h"

#include <algorithm>

std::vector<TourStop>& TourStops::stops() {
  // Registrations are made once, before main.
  static std::vector<TourStop> registered;
  return registered;
}

void TourStops::add(TourStop stop) {
  stops().push_back(std::move(stop));
}

std::vector<TourStop> TourStops::inOrder() {
  std::vector<TourStop> ordered = stops();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TourStop& a, const TourStop& b) { return a.order < b.order; });
  return ordered;
}
