#pragma once
// A holder of five ready-made date formatters for chart labels. Two instances exist at most: the shared one
// and a second one behind getStringFromDate() and getStringFromDateForHNJ(); both are made on first use,
// kept for the process, and have their formatters made again when the device's time zone changes. The class
// operations run under one class lock, so they may be called from any thread.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/DateFormatter.h"

class NXGraphicKOVAIIDate {
 public:
  using Date = platform::Date;
  using Formatter = std::shared_ptr<platform::DateFormatter>;

  // Builds the five formatters in the device's current zone.
  NXGraphicKOVAIIDate();

  static std::shared_ptr<NXGraphicKOVAIIDate> shareIIDate();

  // "yyyy-MMM-dd-HH-mm-ss" in the current locale; the fourth "-" piece is the two-digit hour.
  static std::string getStringForMainFromDate(Date date);
  static std::string getNowDateString();
  static std::string getStringFromDate(Date date);
  static std::string getStringFromDateForHNJ(Date date);
  static std::optional<Date> getDateFromString(std::string_view text);
  static std::string getSystemDateString(Date date);
  static std::string getShortTimeAndDateString(Date date);
  static std::optional<Date> getShortTimeAndDateDate(std::string_view text);

  // "yyyy-MM-dd-HH-mm-ss", "en_US".
  Formatter formatter() const;
  void setFormatter(Formatter formatter);
  // "yyyy-MMM-dd-HH-mm-ss" in the locale current when it was made.
  Formatter formatterForMain() const;
  void setFormatterForMain(Formatter formatter);
  // "yyyy-MMM-dd-HH-mm-ss", "zh_Hans_cn".
  Formatter formatterHNJ() const;
  void setFormatterHNJ(Formatter formatter);
  // Medium date style, current locale.
  Formatter formatter1() const;
  void setFormatter1(Formatter formatter);
  // Short date and short time styles, current locale.
  Formatter formatter2() const;
  void setFormatter2(Formatter formatter);

 private:
  struct Formatters {
    Formatter formatter, formatterForMain, formatterHNJ, formatter1, formatter2;
  };
  static Formatters makeFormatters();
  // Runs `use` on the shared (or the second) instance under the class lock.
  template <typename Use>
  static auto withInstance(bool second, Use use);
  // Makes the formatters again when the device's zone changed since they were made.
  void followDeviceZone();
  Formatter get(Formatter Formatters::*field) const;
  void put(Formatter Formatters::*field, Formatter formatter);

  mutable std::mutex mutex_;
  Formatters formatters_;
  std::uint64_t zoneGeneration_;
};
