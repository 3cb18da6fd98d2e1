#pragma once
// Fonts by the names the screens use ("HelveticaNeue-Light", the system font, its bold form), drawn with
// the installed faces: sans-serif names map to Noto Sans CJK SC, which carries Latin and Chinese alike, so
// mixed texts keep one look; serif names map to Noto Serif CJK SC and monospaced ones to DejaVu Sans Mono.
// The weight comes from the name's suffix (-Light, -Medium, -Bold ...); a weight the installed face lacks is
// drawn with the nearest one it has.

#include <string>

namespace ui {

class Font {
 public:
  static Font systemFont(double pointSize);
  static Font boldSystemFont(double pointSize);
  static Font named(const std::string& name, double pointSize);

  // The name as given; the system fonts are ".System" and ".System-Bold".
  const std::string& name() const { return name_; }
  double pointSize() const { return pointSize_; }
  Font withSize(double pointSize) const;

  // The installed face: family list, CSS-style weight (100..900) and slant.
  const std::string& family() const { return family_; }
  int weight() const { return weight_; }
  bool isItalic() const { return italic_; }
  bool isBold() const { return weight_ >= 600; }

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(std::string name, double pointSize);
  // The system fonts, whose family and weight are known without reading the name.
  Font(std::string name, double pointSize, const char* family, int weight);
  std::string name_;
  double pointSize_ = 17;
  std::string family_;
  int weight_ = 400;
  bool italic_ = false;
};

}  // namespace ui
