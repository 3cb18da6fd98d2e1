#pragma once
// The system's own log entry does nothing; these lines go to standard error for the developer only (errors
// always, debug lines when NX_DEBUG_LOG is set). Never pass a secret.

#include <string_view>

namespace platform {

void logError(std::string_view message);
void logDebug(std::string_view message);

}  // namespace platform
