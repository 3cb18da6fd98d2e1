/*
 * Exercises the Photo helpers on pictures drawn on the spot: a two-band image goes to Base64 text
 * and back, is scaled to cover a target size, is recompressed from PNG bytes and is clipped to
 * rounded corners. The checks read single pixels against loose colour limits, so small shifts from
 * resampling or compression do not fail them.
 */
#include <gtest/gtest.h>

#include "common/encodings/Base64Encoding.h"
#include "common/encodings/Photo.h"
#include "platform/ui/graphics/ImageContext.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Red over blue, split at half the height.
ui::ImagePtr twoBands(ui::Size size) {
  ui::ImageContext context(size, true, 1);
  context.graphics().setFillColor(ui::Color::redColor());
  // With a height of 8, the red band fills rows 0 to 3 and the blue band fills rows 4 to 7, so
  // rows 1 and 6 sit well inside each band.
  context.graphics().fillRect(ui::Rect(0, 0, size.width, size.height / 2));
  context.graphics().setFillColor(ui::Color::blueColor());
  context.graphics().fillRect(ui::Rect(0, size.height / 2, size.width, size.height / 2));
  return context.makeImage();
}

bool isRed(const ui::Color& c) {
  return c.red > 0.9 && c.blue < 0.1;
}
bool isBlue(const ui::Color& c) {
  return c.blue > 0.9 && c.red < 0.1;
}

class PhotoTest : public nxtest::TestEnvironment {};

TEST_F(PhotoTest, PicturesTravelAsBase64OfTheirPng) {
  ui::ImagePtr picture = twoBands({8, 8});
  std::optional<std::string> text = Photo::image2String(picture);
  ASSERT_TRUE(text);
  // rfind from position 0 can only match at the start, so the result is 0 only when the text
  // begins with the prefix.
  EXPECT_EQ(text->rfind("iVBORw0KGgo", 0), 0u) << "the PNG signature";
  // The text must decode to exactly the image's own PNG bytes.
  EXPECT_EQ(dataWithBase64EncodedString(*text), picture->pngData());

  ui::ImagePtr back = Photo::string2Image(*text);
  ASSERT_TRUE(back);
  EXPECT_TRUE(isRed(back->pixelColor(4, 1)));
  EXPECT_TRUE(isBlue(back->pixelColor(4, 6)));

  EXPECT_FALSE(Photo::image2String(nullptr));
  // A character outside the Base64 alphabet makes decoding fail, so no image results.
  EXPECT_FALSE(Photo::string2Image("TW*u"));
  EXPECT_FALSE(Photo::string2Image("TWFu"));  // Base64, but not a picture
}

TEST_F(PhotoTest, ScalingCoversTheTargetAndCutsTheMiddle) {
  // 100 x 50 to 200 x 200: scaled to 200 x 100, then the rectangle (0, -50, 200, 200) of it.
  ui::ImagePtr wide = Photo::scaleImage(twoBands({100, 50}), 200, 200);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->size(), (ui::Size{200, 100}));
  EXPECT_TRUE(isRed(wide->pixelColor(100, 10)));
  EXPECT_TRUE(isBlue(wide->pixelColor(100, 90)));

  // 50 x 100 to 100 x 100: scaled to 100 x 200, the middle 100 rows kept (red above blue).
  ui::ImagePtr tall = Photo::scaleImage(twoBands({50, 100}), 100, 100);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->size(), (ui::Size{100, 100}));
  // After scaling to 100 x 200, red fills rows 0 to 99; keeping rows 50 to 149 puts red in rows 0
  // to 49 of the result and blue in rows 50 to 99.
  EXPECT_TRUE(isRed(tall->pixelColor(50, 10)));
  EXPECT_TRUE(isBlue(tall->pixelColor(50, 90)));

  // 300 x 100 to 100 x 100: the width rules first, giving 100 x 33.
  ui::ImagePtr shrunk = Photo::scaleImage(twoBands({300, 100}), 100, 100);
  ASSERT_TRUE(shrunk);
  // A third of 100 is 33.3, and only the whole 33 rows remain.
  EXPECT_EQ(shrunk->size(), (ui::Size{100, 33}));

  EXPECT_EQ(Photo::scaleImage(twoBands({64, 64}), 64, 64)->size(), (ui::Size{64, 64}));
  EXPECT_FALSE(Photo::scaleImage(nullptr, 10, 10));

  platform::Data png = *twoBands({50, 100})->pngData();
  std::optional<platform::Data> jpeg = Photo::scaleData(png, 100, 100);
  ASSERT_TRUE(jpeg);
  ASSERT_GE(jpeg->size(), 2u);
  // 0xFF 0xD8 is the JPEG start-of-image marker, so scaleData answers in JPEG even for PNG input.
  EXPECT_EQ((*jpeg)[0], 0xFF);
  EXPECT_EQ((*jpeg)[1], 0xD8);
  EXPECT_FALSE(Photo::scaleData(platform::Data{1, 2, 3}, 100, 100));
}

TEST_F(PhotoTest, RoundedCornersAreClear) {
  ui::ImagePtr rounded = Photo::createRoundedRectImage(twoBands({40, 40}), {40.7, 30.2});
  ASSERT_TRUE(rounded);
  // The fractional size is cut down, not rounded: 40.7 x 30.2 gives 40 x 30.
  EXPECT_EQ(rounded->size(), (ui::Size{40, 30}));
  EXPECT_EQ(rounded->pixelColor(0, 0).alpha, 0);
  EXPECT_EQ(rounded->pixelColor(39, 29).alpha, 0);
  EXPECT_TRUE(isRed(rounded->pixelColor(20, 5)));
  EXPECT_EQ(rounded->pixelColor(20, 5).alpha, 1);
}

}  // namespace
