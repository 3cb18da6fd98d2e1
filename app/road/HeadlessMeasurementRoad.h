#pragma once
// The road of one measurement without screens, until the measuring screen takes it over: ask for the
// health-store permission, search for the KA10L, and once a monitor is connected and authenticated start a
// measurement on its driver; the result is classified and saved for the current person (store, health
// store, "BPHistoryViewShouldRefresh", upload queue). Runs on the main run loop.

#include <functional>
#include <memory>
#include <string>

#include "app/road/MeasuredResultSaving.h"
#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"

class HeadlessMeasurementRoad : public std::enable_shared_from_this<HeadlessMeasurementRoad> {
 public:
  struct Outcome {
    std::shared_ptr<BPMeasureResult> reading;  // null when nothing was saved
    int errorCode = 0;                         // the driver's error code, 0 for a result
    MeasuringMonitor monitor;
  };
  using Finished = std::function<void(const Outcome& outcome)>;

  // Starts the road; `finished` is called once, on the main queue.
  static std::shared_ptr<HeadlessMeasurementRoad> start(Finished finished);
  ~HeadlessMeasurementRoad();

 private:
  // Only start() makes a road: make_shared needs a public constructor, and only this class can name the key.
  struct Key {
    explicit Key() = default;
  };

 public:
  HeadlessMeasurementRoad(Key, Finished finished);

 private:
  void searchMonitor();
  void monitorConnected(const platform::Value& deviceRecord);
  void measureWith(const std::string& deviceID);
  void finish(Outcome outcome);

  Finished finished_;
  bool measuring_ = false;
  MeasuringMonitor monitor_;
  platform::Data wave_;
};
