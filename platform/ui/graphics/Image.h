#pragma once
// An immutable bitmap with a scale (pixels per point). Pictures are found by the names the screens use:
// "6-1.png", "分享.png", "backcomm@2x.png" or "measure-selected" all look in the resources' images folder
// for the name's @2x PNG, plain PNG, JPEG or SVG artwork (SVG drawn at the screen's scale). Named SVG
// artwork is read for its size and drawn only when its pixels are first needed: a screen that is laid out
// but never drawn keeps no bitmap of it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/Color.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

class Image {
 public:
  // A named picture of the application's resources, shared by every caller; nullptr when none exists.
  static ImagePtr named(std::string_view name);
  // The same picture read anew and kept by nobody else, for pictures shown once (animation frames).
  static ImagePtr namedUncached(std::string_view name);
  // A PNG, JPEG or SVG file; an "@2x" name gives scale 2. nullptr when it cannot be read.
  static ImagePtr fromFile(const std::filesystem::path& path);
  // PNG, JPEG or SVG bytes.
  static ImagePtr fromData(const platform::Data& data, double scale = 1);
  // Takes over an ARGB32 cairo image surface.
  static ImagePtr fromSurface(cairo_surface_t* surface, double scale, std::string name = {});

  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The size in points, the scale and the bitmap's size in pixels.
  Size size() const;
  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;
  // The name the picture was asked for ("6-1.png"), or the file it came from; empty for drawn images.
  const std::string& name() const { return name_; }

  std::optional<platform::Data> pngData() const;
  // Quality 0..1 as the phone takes it; transparent parts come out black.
  std::optional<platform::Data> jpegData(double quality) const;

  // The picture redrawn into exactly `size` points at `scale` (0: this image's scale), stretched.
  ImagePtr resized(Size size, double scale = 0) const;
  // The part inside `rect` (points), clipped to the picture.
  ImagePtr cropped(const Rect& rect) const;
  // Every opaque pixel painted in `color`, keeping its alpha (template pictures of bars).
  ImagePtr tinted(const Color& color) const;

  // The colour of one pixel (un-premultiplied); clear outside the bitmap.
  Color pixelColor(int x, int y) const;

  cairo_surface_t* surface() const;

 private:
  struct Artwork;
  Image(cairo_surface_t* surface, double scale, std::string name);
  Image(std::unique_ptr<Artwork> artwork, double scale, std::string name);
  // The resources' picture for a name, read anew.
  static ImagePtr load(std::string_view name);
  // SVG artwork of the resources, drawn on first use; nullptr when it does not parse.
  static ImagePtr artwork(const std::filesystem::path& path, std::string name);

  mutable cairo_surface_t* surface_;
  std::unique_ptr<Artwork> artwork_;
  double scale_;
  std::string name_;
};

}  // namespace ui
