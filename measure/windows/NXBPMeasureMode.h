#pragma once
// A measuring mode of the triple-check series: how many measurements, and its morning and evening marks.
// Nothing uses it yet; series identifiers come from getDataGuid.

#include <cstdint>
#include <string>
#include <utility>

class NXBPMeasureMode {
 public:
  // A new identifier in its standard upper-case text form (36 characters), different on every call.
  static std::string getDataGuid();

  std::uint64_t measureTimes() const { return measureTimes_; }
  void setMeasureTimes(std::uint64_t times) { measureTimes_ = times; }
  const std::string& isMoringMeasure() const { return isMoringMeasure_; }
  void setIsMoringMeasure(std::string mark) { isMoringMeasure_ = std::move(mark); }
  const std::string& isEveningMeasure() const { return isEveningMeasure_; }
  void setIsEveningMeasure(std::string mark) { isEveningMeasure_ = std::move(mark); }

 private:
  std::uint64_t measureTimes_ = 0;
  std::string isMoringMeasure_;
  std::string isEveningMeasure_;
};
