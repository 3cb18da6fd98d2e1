#pragma once
// The welcome card's page-visit record and the address its button opens.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

inline constexpr char kPageClickImgLinkUrlKey[] = "PageClickImgLinkUrl";
inline constexpr char kPageClickTitleKey[] = "PageClickTitle";

enum class WelcomeCardOutcome { ButtonPressed = 1, Closed = 2 };

// {"devId", "ver", "btm", "etm", "stms", "surl", "stl", "stype", "pId"} from the current user defaults.
platform::Value welcomeCardVisitRecord(WelcomeCardOutcome outcome);

// The link with the person's cloud user number appended as "u" ("?" or "&" as the link needs, encoded);
// nothing for a link that is not http or https.
std::optional<std::string> welcomeCardAddress(const std::string& link, const std::string& personId);
