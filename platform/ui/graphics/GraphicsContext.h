#pragma once
// Drawing commands over a cairo context, in points: what views draw in `draw`, and what code draws into an
// ImageContext. Fill and stroke colours, line width and the shadow are part of the state that save() and
// restore() keep. A shadow is drawn as a plain offset copy (the blur is not drawn).

#include <string_view>
#include <vector>

#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/graphics/AttributedText.h"
#include "platform/ui/graphics/Color.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/TextLayout.h"

typedef struct _cairo cairo_t;

namespace ui {

struct GradientStop {
  double location = 0;
  Color color;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

class GraphicsContext {
 public:
  // Draws into `cr`, which the caller keeps.
  explicit GraphicsContext(cairo_t* cr);

  cairo_t* native() const { return cr_; }

  void save();
  void restore();
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  void concat(const AffineTransform& transform);

  void setFillColor(const Color& color) { state().fill = color; }
  void setStrokeColor(const Color& color) { state().stroke = color; }
  void setLineWidth(double width);
  void setLineCap(LineCap cap);
  void setLineJoin(LineJoin join);
  void setShadow(Size offset, double blur, const Color& color);
  void clearShadow() { state().shadow = false; }

  // Paths.
  void beginPath();
  void moveTo(Point p);
  void lineTo(Point p);
  void addCurveTo(Point control1, Point control2, Point end);
  // Angles in radians from the positive x axis; clockwise on screen when `clockwise`.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void addRect(const Rect& rect);
  void addEllipse(const Rect& rect);
  void addRoundedRect(const Rect& rect, double radius);
  void closePath();
  void fillPath();
  void strokePath();
  void clipToPath();

  // Shapes.
  void fillRect(const Rect& rect);
  void strokeRect(const Rect& rect);
  void fillEllipse(const Rect& rect);
  void strokeEllipse(const Rect& rect);
  void clipToRect(const Rect& rect);

  void drawImage(const Image& image, const Rect& rect, double alpha = 1);
  // How many marks drawn so far may come out a shade different near the edge of a clip than drawn without
  // it: strokes, fills and clips of curved or turned shapes, pictures resampled (scaled or off the pixel
  // grid) and gradients. Fills of upright rectangles, pictures laid pixel on pixel and text come out the
  // same however they are clipped. Who draws only part of a screen again needs to know where the others are.
  int clipSensitiveMarks() const { return clipSensitiveMarks_; }
  // The text laid out in the rectangle's width from its top-left corner.
  void drawText(const AttributedText& text, const Rect& rect, const TextOptions& options);
  void drawText(std::string_view text, const Rect& rect, const TextOptions& options);

  void drawLinearGradient(const std::vector<GradientStop>& stops, Point start, Point end);
  // With `extendAfter`, the last colour continues beyond the end circle.
  void drawRadialGradient(const std::vector<GradientStop>& stops, Point startCenter, double startRadius,
                          Point endCenter, double endRadius, bool extendAfter);

 private:
  struct State {
    Color fill = Color::blackColor();
    Color stroke = Color::blackColor();
    bool shadow = false;
    Size shadowOffset;
    Color shadowColor;
  };
  State& state() { return states_.back(); }
  void paintPath(bool fill);
  cairo_t* cr_;
  std::vector<State> states_{State{}};
  int clipSensitiveMarks_ = 0;
  // Whether the path holds nothing but rectangles upright on the device.
  bool pathIsUpright_ = true;
};

}  // namespace ui
