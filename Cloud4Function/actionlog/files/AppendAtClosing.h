#pragma once
// The append that does not grow with the file: in a file laid out as the property-list writer lays out an
// array, the new entries are written over the closing lines at the end, followed by the closing lines, and
// synced. The header and the closing lines are checked first; nothing else of the file is read. When the
// write or the sync fails the closing lines are put back, so the file keeps exactly its old entries.
// The caller holds the file's lock.

#include <filesystem>

#include "platform/foundation/Value.h"

enum class ClosingAppend {
  Appended,
  Failed,       // nothing was added
  NotInLayout,  // missing, or not in the writer's layout: append by rewriting the file instead
};

ClosingAppend appendAtClosing(const std::filesystem::path& path, const platform::Array& entries);
