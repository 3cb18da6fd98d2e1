#pragma once
// The parsed interface files, kept so that a screen opened again (or prepared ahead of its opening) does not
// read and parse its file again. A file is kept with its modification time and size and read anew when
// either changes; the least recently used are let go beyond a bound, and all of them at a process reset.

#include <filesystem>
#include <memory>

#include "platform/foundation/Value.h"

namespace ui {

class InterfaceDocuments {
 public:
  static constexpr std::size_t kMaximumKept = 64;

  // The file's JSON object; nullptr, logged, when it is missing or holds something else. Any thread.
  static std::shared_ptr<const platform::Value> read(const std::filesystem::path& path);
};

}  // namespace ui
