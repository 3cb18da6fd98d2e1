#pragma once
// The general pasteboard that copy, cut and paste share: one text, gone at the process reset.

#include <optional>
#include <string>

#include "platform/foundation/ProcessValue.h"

namespace ui {

class Pasteboard {
 public:
  static Pasteboard& generalPasteboard();
  const std::optional<std::string>& string() const { return string_; }
  void setString(std::optional<std::string> text) { string_ = std::move(text); }

 private:
  friend class platform::ProcessValue<Pasteboard>;
  Pasteboard() = default;
  std::optional<std::string> string_;
};

}  // namespace ui
