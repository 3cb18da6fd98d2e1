#pragma once
// The family-doctor warning of a reading: the request sent to the doctor service after each upload, the
// warning level of its reply, the card filled from the reply (the reading named first, three rows with
// their times and trend arrows, the service's text) and the doctor button's slide in from the right edge.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Color.h"

class BPMeasureResult;
class User;

inline constexpr char kDoctorAppVersion[] = "1.1.2";

// {"UserID", "AppVer", "HP", "LP", "Level", "MeasureTS", "BPDataID"}; a value the user or reading lacks is
// left out. The account holder's number goes also with a member's reading.
platform::Value doctorWarningRequest(const std::shared_ptr<User>& user, const BPMeasureResult& reading);

// The reply's "WaringLevel" (a number or a text); 0 when missing.
std::int64_t doctorWarningLevel(const platform::Value& reply);

struct DoctorCardRow {
  std::string value = "--";  // "120/80" or "16.0/10.7"
  std::string unit = "--";   // "mmHg" or "KPa"
  std::string time = "--";   // "03月05日 09:05"
  std::string arrow;         // "up@2x.png", "down@2x.png" or none
};

struct DoctorCard {
  ui::Color band;
  std::optional<std::string> levelText;  // nothing for a level outside 1 to 6: the text stays as it is
  std::string currentValue = "--";
  std::string currentUnit = "--";
  std::array<DoctorCardRow, 3> rows;
  std::string warningText;
};

// `shownLevel` is the shown reading's level; the values are in the unit "BPUnit" chooses now.
DoctorCard doctorCardFor(const platform::Value& reply, std::optional<std::int64_t> shownLevel);

// The doctor button while it slides in: `width` grows by 3 a tick from the right edge, 30 high, until it
// reaches 102, where it takes its final frame and the telephone picture.
inline constexpr double kDoctorSlideStep = 3;
inline constexpr double kDoctorSlideWidth = 102;
inline constexpr ui::Rect kDoctorButtonStartFrame{320, 98, 0, 36};
inline constexpr ui::Rect kDoctorButtonFinalFrame{218, 98, 102, 36};
inline constexpr ui::Rect kDoctorTelephoneFrame{3, 3, 30, 30};
ui::Rect doctorButtonFrameAt(double width);
