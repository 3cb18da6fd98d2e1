#pragma once
// The portrait named by a downloaded profile ("Logo"."Data"): fetched off the main thread, only from an
// http(s) address, within "cloud.picture.timeoutSeconds" and "cloud.picture.maxBytes", and kept only when
// the bytes decode as a picture. `done` runs on the main queue with the bytes, or nullopt.

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

void fetchProfilePicture(const std::string& address, std::function<void(std::optional<platform::Data>)> done);
