/*
 * Maps font names to an installed family, weight and slant by looking for words in the lowercased
 * name. The name-reading constructor does this matching, while the system-font factories use the
 * other constructor and give family and weight outright, leaving italic false. withSize copies
 * everything but the point size, so a resized font keeps the face matched for the original.
 */
#include "platform/ui/graphics/Font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace ui {
namespace {

constexpr const char* kSans = "Noto Sans CJK SC";
constexpr const char* kSerif = "Noto Serif CJK SC";
constexpr const char* kMono = "DejaVu Sans Mono";

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return text.find(w) != std::string::npos; });
}

// Weight words as they appear in the phone's font names, heaviest first so "semibold" wins over "bold".
int weightFromName(const std::string& lowerName) {
  // The first word found wins, so the order matters: "ultralight" and "extralight" come before
  // "light", and "semibold" and "demibold" before "bold"; e.g. "HelveticaNeue-UltraLight" gives
  // 200, not 300.
  static const std::array<std::pair<const char*, int>, 10> words = {{{"ultralight", 200},
                                                                     {"extralight", 200},
                                                                     {"thin", 100},
                                                                     {"light", 300},
                                                                     {"semibold", 600},
                                                                     {"demibold", 600},
                                                                     {"medium", 500},
                                                                     {"heavy", 800},
                                                                     {"black", 900},
                                                                     {"bold", 700}}};
  for (const auto& [word, weight] : words) {
    if (lowerName.find(word) != std::string::npos) return weight;
  }
  // A name with no weight word is regular.
  return 400;
}

}  // namespace

Font::Font(std::string name, double pointSize) : name_(std::move(name)), pointSize_(pointSize) {
  std::string lower = lowered(name_);
  // Monospaced words are checked first, so a name holding both "mono" and "serif" maps to the
  // monospaced face.
  if (containsAny(lower, {"courier", "menlo", "mono"})) {
    family_ = kMono;
  } else if (containsAny(lower, {"times", "georgia", "serif", "songti", "stsong"}) &&
             lower.find("sans") == std::string::npos) {
    // Reached only when a serif word is present and "sans" is not, so a name holding both "serif"
    // and "sans" stays sans-serif.
    family_ = kSerif;
  } else {
    family_ = kSans;
  }
  weight_ = weightFromName(lower);
  italic_ = containsAny(lower, {"italic", "oblique"});
}

Font::Font(std::string name, double pointSize, const char* family, int weight)
    : name_(std::move(name)), pointSize_(pointSize), family_(family), weight_(weight) {}

Font Font::systemFont(double pointSize) {
  return Font(".System", pointSize, kSans, 400);
}

Font Font::boldSystemFont(double pointSize) {
  return Font(".System-Bold", pointSize, kSans, 700);
}

Font Font::named(const std::string& name, double pointSize) {
  return Font(name, pointSize);
}

Font Font::withSize(double pointSize) const {
  Font copy = *this;
  copy.pointSize_ = pointSize;
  return copy;
}

}  // namespace ui
