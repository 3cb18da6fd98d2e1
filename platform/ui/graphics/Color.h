#pragma once
// Colours as red, green, blue and alpha fractions of 1 (device RGB).

#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct Color {
  double red = 0, green = 0, blue = 0, alpha = 1;

  // Components 0..255 as the screens give them, alpha 0..1.
  static Color rgb(double red255, double green255, double blue255, double alpha = 1) {
    return {red255 / 255, green255 / 255, blue255 / 255, alpha};
  }
  static Color withWhite(double white, double alpha = 1) { return {white, white, white, alpha}; }

  static Color blackColor() { return {0, 0, 0, 1}; }
  static Color whiteColor() { return {1, 1, 1, 1}; }
  static Color clearColor() { return {0, 0, 0, 0}; }
  static Color redColor() { return {1, 0, 0, 1}; }
  static Color greenColor() { return {0, 1, 0, 1}; }
  static Color blueColor() { return {0, 0, 1, 1}; }
  static Color orangeColor() { return {1, 0.5, 0, 1}; }
  static Color grayColor() { return withWhite(0.5); }
  static Color lightGrayColor() { return withWhite(2.0 / 3); }
  static Color darkGrayColor() { return withWhite(1.0 / 3); }

  // "#RRGGBB", "#RRGGBBAA" or a colour name without "Color" ("white", "clear", "lightGray" ...).
  static std::optional<Color> parse(std::string_view text);

  Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
  // Components rounded to 0..255, for tests and descriptions: "rgba(76,136,98,1)".
  std::string description() const;
  bool isClear() const { return alpha <= 0; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace ui
