#pragma once
// One object of an interface file, read with typed accessors. Values of the wrong type and unknown words
// are reported (with the object's place in the file) and read as absent; the loader also reports the keys
// that no decoder read, which catches misspelt properties. Reports are logged and kept in the load's list
// of problems, which the loader hands to its caller.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Image.h"

namespace ui {

// The problems of one load, each as "<place in the file>: <problem>"; each is logged as it is reported.
class InterfaceProblems {
 public:
  void report(const std::string& place, const std::string& problem);
  const std::vector<std::string>& list() const { return list_; }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
};

// Reads in place: `value` (the document) and `problems` outlive the node and the nodes read from it.
class InterfaceNode {
 public:
  // `problems` collects the reports of this node and the nodes read from it.
  InterfaceNode(const platform::Value& value, std::string place, InterfaceProblems& problems);

  const std::string& place() const { return place_; }
  bool has(const std::string& key) const;

  std::optional<std::string> string(const std::string& key) const;
  std::optional<double> number(const std::string& key) const;
  std::optional<bool> boolean(const std::string& key) const;
  // [x, y, width, height]
  std::optional<Rect> rect(const std::string& key) const;
  // [width, height]
  std::optional<Size> size(const std::string& key) const;
  // [top, left, bottom, right]
  std::optional<EdgeInsets> insets(const std::string& key) const;
  // "#RRGGBB", "#RRGGBBAA", a colour name, or [red, green, blue] / [red, green, blue, alpha] (0..255, alpha
  // 0..1).
  std::optional<Color> color(const std::string& key) const;
  // "<font name> <size>", "system <size>" or "system-bold <size>".
  std::optional<Font> font(const std::string& key) const;
  // A picture by name; a name without a picture is reported and reads as absent.
  ImagePtr image(const std::string& key) const;
  std::vector<InterfaceNode> list(const std::string& key) const;
  std::vector<std::string> strings(const std::string& key) const;
  std::optional<InterfaceNode> object(const std::string& key) const;
  // One of the given words.
  template <class E>
  std::optional<E> choice(const std::string& key,
                          std::initializer_list<std::pair<const char*, E>> words) const {
    auto word = string(key);
    if (!word) return std::nullopt;
    for (const auto& [text, value] : words) {
      if (*word == text) return value;
    }
    report("\"" + key + "\" has no meaning for \"" + *word + "\"");
    return std::nullopt;
  }

  void report(const std::string& problem) const;
  std::vector<std::string> unreadKeys() const;

 private:
  const platform::Value* read(const std::string& key) const;
  const platform::Value* value_;
  std::string place_;
  InterfaceProblems* problems_;
  // The document's own keys that a decoder asked for; a node has a handful, so a list beats a tree.
  mutable std::vector<std::string_view> read_;
};

}  // namespace ui
