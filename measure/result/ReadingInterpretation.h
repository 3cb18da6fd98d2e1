#pragma once
// The interpretation the cloud writes for a reading: the request (the level's word and, on ordinary days,
// the pulse; on the day of one of the 24 solar terms the term's name in place of the pulse) and the text
// shown under the values: "【解读】：" followed by the stored interpretation.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class BPMeasureResult;
class User;

inline constexpr char kInterpretationPrefix[] = "【解读】：";
inline constexpr double kInterpretationFontSize = 18;
inline constexpr double kInterpretationLineSpacing = 3;

// {"targetUserId", "phoneDataId", "who", "hr", "measureFrequency", "Solarterms"}; nullopt when there is no
// user or the reading has no identifier or time.
std::optional<platform::Value> interpretationRequest(const std::shared_ptr<User>& user,
                                                     const BPMeasureResult& reading);

// Makes the request's day formatter now, at a quiet moment, rather than when the first result is shown.
void prepareInterpretationRequest();

// The reply's "data" when it is a text.
std::optional<std::string> interpretationText(const platform::Value& reply);
