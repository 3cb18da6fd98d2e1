#pragma once
// Property lists (XML and binary in, XML out) to and from Value. A null anywhere in the value cannot be
// written, as on the phone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

struct PropertyListError {
  std::string message;
};

// Reads XML or binary; nullopt with a reason in `error` when the bytes are not a property list.
std::optional<Value> parsePropertyList(std::string_view bytes, PropertyListError* error = nullptr);
std::optional<std::string> propertyListXml(const Value& value);

// A missing file gives nullopt without an error; a damaged one gives nullopt and says why.
std::optional<Value> readPropertyListFile(const std::filesystem::path& path,
                                          PropertyListError* error = nullptr);
// Writes XML atomically; false when the value cannot be written or the file not replaced.
bool writePropertyListFile(const std::filesystem::path& path, const Value& value, unsigned mode = 0600);

}  // namespace platform
