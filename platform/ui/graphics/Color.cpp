/*
 * Parses hex and named colour strings and formats colours as rgba text. A hex string is split into
 * two-digit pairs, each read by a digit loop; any other text is looked up in a fixed name table.
 */
#include "platform/ui/graphics/Color.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace ui {
namespace {

std::optional<int> hexByte(std::string_view text) {
  int value = 0;
  for (char ch : text) {
    int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
    // One character that is not a hex digit rejects the whole colour.
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
  if (!text.empty() && text.front() == '#' && (text.size() == 7 || text.size() == 9)) {
    auto r = hexByte(text.substr(1, 2)), g = hexByte(text.substr(3, 2)), b = hexByte(text.substr(5, 2));
    // Without the alpha pair the colour is opaque; with it, "80" gives 128/255, about 0.5.
    auto a = text.size() == 9 ? hexByte(text.substr(7, 2)) : std::optional<int>(255);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color::rgb(*r, *g, *b, *a / 255.0);
  }
  // Built once on first use; keys are case sensitive, so "LightGray" is not found.
  static const std::map<std::string_view, Color> named = {
      {"black", blackColor()},      {"white", whiteColor()}, {"clear", clearColor()},
      {"red", redColor()},          {"green", greenColor()}, {"blue", blueColor()},
      {"orange", orangeColor()},    {"gray", grayColor()},   {"lightGray", lightGrayColor()},
      {"darkGray", darkGrayColor()}};
  auto found = named.find(text);
  if (found == named.end()) return std::nullopt;
  return found->second;
}

std::string Color::description() const {
  char text[64];
  // Components are rounded back to 0..255, e.g. red 0.3 gives 76.5 and so 77; alpha is printed as
  // a fraction with %g.
  std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%g)", static_cast<int>(std::lround(red * 255)),
                static_cast<int>(std::lround(green * 255)), static_cast<int>(std::lround(blue * 255)), alpha);
  return text;
}

}  // namespace ui
