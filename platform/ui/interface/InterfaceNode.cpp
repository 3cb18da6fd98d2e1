/*
 * Reads one dictionary of an interface file through typed accessors, each of which finds its key
 * through read(), which records the key so that unreadKeys() can later list the keys no decoder
 * asked for. An absent key reads as nothing and is not reported. A present value of the wrong
 * shape is reported with the node's place and also reads as nothing, so callers see either a good
 * value or nullopt. Child nodes from list() and object() extend the place with "/key" or "/key[i]"
 * and share the same document and problem list. unreadKeys() reflects only the reads made before
 * it is called, so callers check it after their last read.
 */
#include "platform/ui/interface/InterfaceNode.h"

#include <algorithm>
#include <charconv>

#include "platform/foundation/Log.h"

namespace ui {

// The kept entry and the logged line carry the same "<place>: <problem>" text; the log only adds a
// fixed prefix.
void InterfaceProblems::report(const std::string& place, const std::string& problem) {
  list_.push_back(place + ": " + problem);
  platform::logError("ui: interface " + list_.back());
}

// Only pointers are kept, so the document and the problem list must outlive this node and every
// copy of it.
InterfaceNode::InterfaceNode(const platform::Value& value, std::string place, InterfaceProblems& problems)
    : value_(&value), place_(std::move(place)), problems_(&problems) {}

// has() does not mark the key as read, so a key checked only with has() still appears in
// unreadKeys(); callers follow it with a typed read.
bool InterfaceNode::has(const std::string& key) const {
  return value_->contains(key);
}

// On a hit, the key is recorded as a view of the document's own map key, which stays valid as long
// as the document does. A key is recorded once however often it is read. A miss returns nullptr
// without a report.
const platform::Value* InterfaceNode::read(const std::string& key) const {
  const platform::Dictionary& entries = value_->dictionary();
  auto found = entries.find(key);
  if (found == entries.end()) return nullptr;
  if (std::find(read_.begin(), read_.end(), found->first) == read_.end()) read_.push_back(found->first);
  return &found->second;
}

void InterfaceNode::report(const std::string& problem) const {
  problems_->report(place_, problem);
}

// Keys come out in the dictionary's iteration order. A key that was read but had the wrong type
// counts as read, so it is reported once for its type and not again as unknown.
std::vector<std::string> InterfaceNode::unreadKeys() const {
  std::vector<std::string> unread;
  for (const auto& [key, _] : value_->dictionary()) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) unread.push_back(key);
  }
  return unread;
}

// Absent: nullopt, no report. Present but not a text: one report, then nullopt. number() and
// boolean() follow the same pattern.
std::optional<std::string> InterfaceNode::string(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  if (!value->isString()) {
    report("\"" + key + "\" should be a text");
    return std::nullopt;
  }
  return value->string();
}

// Integers are accepted and widened, so 12 and 12.0 both read as 12.0.
std::optional<double> InterfaceNode::number(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  if (!value->isInteger() && !value->isDouble()) {
    report("\"" + key + "\" should be a number");
    return std::nullopt;
  }
  return value->doubleValue();
}

std::optional<bool> InterfaceNode::boolean(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  if (!value->isBool()) {
    report("\"" + key + "\" should be true or false");
    return std::nullopt;
  }
  return value->boolValue();
}

namespace {

// Accepts only an array whose length lies in [minimum, maximum] and whose items are all numbers;
// e.g. [1, 2.5, 3] with 3..4 gives {1, 2.5, 3}, while [1, "2"] or a 5-item array gives nullopt.
// The caller writes the report, because only it knows the expected layout.
std::optional<std::vector<double>> numbers(const platform::Value& value, std::size_t minimum,
                                           std::size_t maximum) {
  if (!value.isArray() || value.size() < minimum || value.size() > maximum) return std::nullopt;
  std::vector<double> out;
  for (const platform::Value& item : value.array()) {
    if (!item.isInteger() && !item.isDouble()) return std::nullopt;
    out.push_back(item.doubleValue());
  }
  return out;
}

}  // namespace

// A 3-item array such as [0, 0, 10] is reported and reads as absent; no defaults fill missing
// items.
std::optional<Rect> InterfaceNode::rect(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  auto n = numbers(*value, 4, 4);
  if (!n) {
    report("\"" + key + "\" should be [x, y, width, height]");
    return std::nullopt;
  }
  return Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<Size> InterfaceNode::size(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  auto n = numbers(*value, 2, 2);
  if (!n) {
    report("\"" + key + "\" should be [width, height]");
    return std::nullopt;
  }
  return Size{(*n)[0], (*n)[1]};
}

std::optional<EdgeInsets> InterfaceNode::insets(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  auto n = numbers(*value, 4, 4);
  if (!n) {
    report("\"" + key + "\" should be [top, left, bottom, right]");
    return std::nullopt;
  }
  return EdgeInsets{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// A text that Color::parse rejects, and an array that is not 3 or 4 numbers, both reach the single
// report below. [255, 0, 0] gets alpha 1, and [255, 0, 0, 0.5] gets alpha 0.5.
std::optional<Color> InterfaceNode::color(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  if (value->isString()) {
    if (auto parsed = Color::parse(value->string())) return parsed;
  } else if (auto n = numbers(*value, 3, 4)) {
    return Color::rgb((*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1);
  }
  report("\"" + key + "\" is not a colour");
  return std::nullopt;
}

// The split is at the last space, so names may contain spaces: "Helvetica Neue 14" gives the name
// "Helvetica Neue" and size 14. A text with no space is reported. So is one whose tail doesn't
// parse, because from_chars then leaves size at 0, and 0 fails the size check.
std::optional<Font> InterfaceNode::font(const std::string& key) const {
  auto text = string(key);
  if (!text) return std::nullopt;
  auto space = text->rfind(' ');
  double size = 0;
  if (space != std::string::npos)
    std::from_chars(text->data() + space + 1, text->data() + text->size(), size);
  if (space == std::string::npos || size <= 0) {
    report("\"" + key + "\" should be \"<font name> <size>\"");
    return std::nullopt;
  }
  std::string name = text->substr(0, space);
  if (name == "system") return Font::systemFont(size);
  if (name == "system-bold") return Font::boldSystemFont(size);
  return Font::named(name, size);
}

// An absent key or an empty name gives nullptr with no report; a non-text value was already
// reported by string(). A name with no picture is reported, and nullptr is returned.
ImagePtr InterfaceNode::image(const std::string& key) const {
  auto name = string(key);
  if (!name || name->empty()) return nullptr;
  ImagePtr image = Image::named(*name);
  if (!image) report("no picture named \"" + *name + "\"");
  return image;
}

// Items that are not dictionaries are reported and skipped, so result positions can differ from
// file positions. For example, [{...}, 3, {...}] yields two nodes whose places end in "[0]" and
// "[2]".
std::vector<InterfaceNode> InterfaceNode::list(const std::string& key) const {
  const platform::Value* value = read(key);
  std::vector<InterfaceNode> nodes;
  if (!value) return nodes;
  if (!value->isArray()) {
    report("\"" + key + "\" should be a list");
    return nodes;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const platform::Value& item = value->at(i);
    std::string place = place_ + "/" + key + "[" + std::to_string(i) + "]";
    if (!item.isDictionary()) {
      report("\"" + key + "\"[" + std::to_string(i) + "] should be an object");
      continue;
    }
    nodes.emplace_back(item, place, *problems_);
  }
  return nodes;
}

// Text items are kept and other items dropped, with at most one report. For example, ["a", 1, "b"]
// gives {"a", "b"} plus one report.
std::vector<std::string> InterfaceNode::strings(const std::string& key) const {
  const platform::Value* value = read(key);
  std::vector<std::string> texts;
  if (!value) return texts;
  for (const platform::Value& item : value->array()) {
    if (item.isString()) texts.push_back(item.string());
  }
  if (!value->isArray() || texts.size() != value->size()) report("\"" + key + "\" should be a list of texts");
  return texts;
}

// The child node's place is "<place>/<key>", and it reports into the same problem list.
std::optional<InterfaceNode> InterfaceNode::object(const std::string& key) const {
  const platform::Value* value = read(key);
  if (!value) return std::nullopt;
  if (!value->isDictionary()) {
    report("\"" + key + "\" should be an object");
    return std::nullopt;
  }
  return InterfaceNode(*value, place_ + "/" + key, *problems_);
}

}  // namespace ui
