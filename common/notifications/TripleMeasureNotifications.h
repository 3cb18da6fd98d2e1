#pragma once
// The measuring panel switched between a single measurement and a triple-check series, posted on the main
// thread. No sender; the user info is the number 0 (single) or 1 (series) itself. Nothing observes it yet.
inline constexpr char kBPChangeTripleMeasurmentModeNotification[] = "BPChangeTripleMeasurmentMode";
