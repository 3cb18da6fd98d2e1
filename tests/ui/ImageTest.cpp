/*
 * Tests image loading, encoding and editing: named artwork drawn from SVG at the screen scale, an
 * SVG size read straight from the root element checked against a full cairo decode, PNG and JPEG
 * round trips, and resizing, cropping and scale taken from a file name. twoColours draws the
 * shared input, 80 by 40 pixels, so pixel coordinates run at twice the point coordinates.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/ui/graphics/ImageCodecs.h"
#include "platform/ui/graphics/ImageContext.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ui;

class ImageTest : public nxtest::TestEnvironment {
 protected:
  // 40 x 20 points at scale 2: red left half, blue right half.
  ImagePtr twoColours() {
    ImageContext context({40, 20}, true, 2);
    context.graphics().setFillColor(Color::redColor());
    context.graphics().fillRect({0, 0, 20, 20});
    context.graphics().setFillColor(Color::blueColor());
    context.graphics().fillRect({20, 0, 20, 20});
    return context.makeImage();
  }
};

TEST_F(ImageTest, NamesFindTheSvgArtworkAtTheScreenScale) {
  // With and without an extension, and with the @2x suffix, each name gives 60-point artwork drawn
  // 120 pixels wide, while name() keeps the spelling asked for.
  for (const char* name : {"6-1.png", "6-1@2x.png", "6-1"}) {
    SCOPED_TRACE(name);
    ImagePtr image = Image::named(name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name(), name);
    EXPECT_EQ(image->size(), (Size{60, 60}));
    EXPECT_EQ(image->pixelWidth(), 120);
  }
  // Drawn only when its pixels are first asked for, the same as the artwork read at once.
  ImagePtr drawnLate = Image::named("6-1");
  ImagePtr drawnAtOnce = Image::fromFile(platform::AppDirectories::resource("images") / "6-1.svg");
  ASSERT_NE(drawnAtOnce, nullptr);
  EXPECT_EQ(drawnLate->pngData(), drawnAtOnce->pngData());
  // The centre pixel of the 120-pixel artwork is drawn, not clear.
  EXPECT_NE(drawnLate->pixelColor(60, 60), Color::clearColor());
  EXPECT_NE(Image::named("分享.png"), nullptr);
  // Repeated lookups of one name return the same image object; missing and empty names give null.
  EXPECT_EQ(Image::named("6-1.png"), Image::named("6-1.png"));
  EXPECT_EQ(Image::named("no-such-picture.png"), nullptr);
  EXPECT_EQ(Image::named(""), nullptr);
}

// Artwork is read for its size without parsing it whole when its root declares plain lengths; the size must
// be the one the full parse gives, for every shipped picture and for the forms left to the parser.
TEST_F(ImageTest, ArtworkSizeReadFromTheRootMatchesTheParsedDocument) {
  auto bytes = [](std::string_view text) { return platform::Data(text.begin(), text.end()); };
  auto parsedSize = [](const platform::Data& svg) -> std::optional<codecs::PixelSize> {
    // decodeSvg returns a surface the caller owns, so it is destroyed once its width and height
    // are read; null means the decode failed.
    cairo_surface_t* drawn = codecs::decodeSvg(svg, 2);
    if (!drawn) return std::nullopt;
    codecs::PixelSize size{cairo_image_surface_get_width(drawn), cairo_image_surface_get_height(drawn)};
    cairo_surface_destroy(drawn);
    return size;
  };
  const std::string body = "><rect width='10' height='10' stroke-width='3'/></svg>";
  std::vector<std::pair<std::string, platform::Data>> documents;
  // Roots cover a fractional length, px in double quotes after another attribute, physical units,
  // and a prolog with a declaration and a comment before the root.
  for (const char* root :
       {"<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20.5'",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" stroke-width=\"4\" width=\"30px\" height=\"20\"",
        "<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='20mm'",
        "<?xml version='1.0'?><!-- a comment --><svg xmlns='http://www.w3.org/2000/svg' width='7' "
        "height='9'"})
    documents.emplace_back(root, bytes(std::string(root) + body));
  for (const auto& file : std::filesystem::directory_iterator(platform::AppDirectories::resource("images")))
    if (file.path().extension() == ".svg")
      documents.emplace_back(file.path().filename(), *platform::readFile(file.path()));
  for (const auto& [name, svg] : documents) {
    // Both sizes are asked for at scale 2 and must agree to the pixel.
    std::optional<codecs::PixelSize> read = codecs::svgPixelSize(svg, 2), parsed = parsedSize(svg);
    ASSERT_TRUE(read && parsed) << name;
    EXPECT_EQ(read->width, parsed->width) << name;
    EXPECT_EQ(read->height, parsed->height) << name;
  }
  // Damaged artwork whose root says nothing plain is refused when read.
  EXPECT_FALSE(codecs::svgPixelSize(bytes("<svg width='3cm' height=><rect"), 2));
}

TEST_F(ImageTest, PngAndJpegSurviveARoundTrip) {
  ImagePtr original = twoColours();
  auto png = original->pngData();
  ASSERT_TRUE(png);
  ImagePtr fromPng = Image::fromData(*png);
  ASSERT_NE(fromPng, nullptr);
  // Pixel 10 lies in the red left half and pixel 70 in the blue right half of the 80-pixel-wide
  // picture.
  EXPECT_EQ(fromPng->pixelColor(10, 10), Color::redColor());
  EXPECT_EQ(fromPng->pixelColor(70, 10), Color::blueColor());

  auto best = original->jpegData(1.0), worst = original->jpegData(0.0);
  ASSERT_TRUE(best && worst);
  // Quality 0 must compress smaller than quality 1; the JPEG colours are only checked to be above
  // 0.9, since the coding is lossy.
  EXPECT_LT(worst->size(), best->size());
  ImagePtr fromJpeg = Image::fromData(*best);
  ASSERT_NE(fromJpeg, nullptr);
  EXPECT_EQ(fromJpeg->pixelWidth(), 80);
  EXPECT_GT(fromJpeg->pixelColor(10, 10).red, 0.9);
  EXPECT_GT(fromJpeg->pixelColor(70, 10).blue, 0.9);

  EXPECT_EQ(Image::fromData(platform::Data{'n', 'o', 't'}), nullptr);
  platform::Data damaged(png->begin(), png->begin() + png->size() / 2);
  // A PNG cut in half and bytes that are no image both give null.
  EXPECT_EQ(Image::fromData(damaged), nullptr);
}

TEST_F(ImageTest, ResizeCropAndFileScale) {
  ImagePtr original = twoColours();
  ImagePtr thumbnail = original->resized({10, 5}, 1);
  EXPECT_EQ(thumbnail->pixelWidth(), 10);
  EXPECT_EQ(thumbnail->pixelHeight(), 5);

  // The crop rectangle runs past the right edge and is clipped to the 20-point blue half; one
  // starting at x 50 lies wholly outside the 40-point width and gives null.
  ImagePtr right = original->cropped({20, 0, 100, 20});
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->size(), (Size{20, 20}));
  EXPECT_EQ(right->pixelColor(5, 5), Color::blueColor());
  EXPECT_EQ(original->cropped({50, 0, 10, 10}), nullptr);

  auto png = original->pngData();
  auto path = dataDirectory() / "card@2x.png";
  ASSERT_TRUE(platform::writeFileAtomically(path, std::string(png->begin(), png->end())));
  ImagePtr loaded = Image::fromFile(path);
  ASSERT_NE(loaded, nullptr);
  // The @2x in the file name sets scale 2, so 80 by 40 pixels read as 40 by 20 points.
  EXPECT_EQ(loaded->scale(), 2);
  EXPECT_EQ(loaded->size(), (Size{40, 20}));
}

}  // namespace
