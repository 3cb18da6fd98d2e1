#pragma once
// The vocabulary of the health store: the type identifiers the application writes, their units, the
// sharing status of a type and the errors the store reports.

#include <string>

namespace health {

// Type identifiers; each text is the identifier's own name.
inline constexpr char HKQuantityTypeIdentifierBloodPressureSystolic[] =
    "HKQuantityTypeIdentifierBloodPressureSystolic";
inline constexpr char HKQuantityTypeIdentifierBloodPressureDiastolic[] =
    "HKQuantityTypeIdentifierBloodPressureDiastolic";
inline constexpr char HKQuantityTypeIdentifierHeartRate[] = "HKQuantityTypeIdentifierHeartRate";
inline constexpr char HKCorrelationTypeIdentifierBloodPressure[] = "HKCorrelationTypeIdentifierBloodPressure";

// Units of quantities.
inline constexpr char kMillimeterOfMercury[] = "mmHg";
inline constexpr char kCountPerMinute[] = "count/min";

// Whether the application may write a type. The values are the store's own.
enum class AuthorizationStatus : int { NotDetermined = 0, SharingDenied = 1, SharingAuthorized = 2 };

struct HealthError {
  enum Code : int {
    kHealthDataUnavailable = 1,
    kInvalidArgument = 3,
    kNotAuthorized = 4,
    kDatabaseInaccessible = 6,
  };
  int code = 0;
  std::string message;
};

}  // namespace health
