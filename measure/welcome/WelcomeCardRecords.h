#pragma once
// The welcome card's page-visit record.

#include "platform/foundation/Value.h"

inline constexpr char kPageClickImgLinkUrlKey[] = "PageClickImgLinkUrl";
inline constexpr char kPageClickTitleKey[] = "PageClickTitle";

enum class WelcomeCardOutcome { ButtonPressed = 1, Closed = 2 };

// {"devId", "ver", "btm", "etm", "stms", "surl", "stl", "stype", "pId"} from the current user defaults.
platform::Value welcomeCardVisitRecord(WelcomeCardOutcome outcome);
