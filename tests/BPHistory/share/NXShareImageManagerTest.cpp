// The share picture: cards stacked top to bottom on white, centred on the screen's width, at one pixel per
// point; and a view drawn into an image of its bounds.

#include <gtest/gtest.h>

#include "BPHistory/share/NXShareImageManager.h"
#include "platform/ui/views/View.h"
#include "tests/BPHistory/share/ShareFixture.h"

namespace {

using sharetest::ShareFixture;

class NXShareImageManagerTest : public ShareFixture {};

const ui::Color kRed = ui::Color::rgb(220, 65, 71);
const ui::Color kGreen = ui::Color::rgb(76, 136, 98);
const ui::Color kBlue = ui::Color::rgb(61, 142, 234);

// Compares each channel within 0.01 instead of exactly, so small rounding from drawing into pixels
// does not fail the check.
bool same(const ui::Color& a, const ui::Color& b) {
  return std::abs(a.red - b.red) < 0.01 && std::abs(a.green - b.green) < 0.01 &&
         std::abs(a.blue - b.blue) < 0.01 && std::abs(a.alpha - b.alpha) < 0.01;
}

TEST_F(NXShareImageManagerTest, CardsStackTopToBottomAsWideAsTheLast) {
  auto stacked = NXShareImageManager::getShareImageWithImageArr(
      {picture(320, 100, kRed), picture(320, 50, kGreen), picture(320, 80, kBlue)});
  ASSERT_TRUE(stacked);
  EXPECT_EQ(stacked->pixelWidth(), 320);
  // Heights add up to 100 + 50 + 80 = 230, and each card starts where the one above ends: rows 0,
  // 100 and 150.
  EXPECT_EQ(stacked->pixelHeight(), 230);
  for (auto [y, color] :
       {std::pair{0, kRed}, {99, kRed}, {100, kGreen}, {149, kGreen}, {150, kBlue}, {229, kBlue}})
    EXPECT_TRUE(same(stacked->pixelColor(0, y), color)) << y;
}

TEST_F(NXShareImageManagerTest, ANarrowerCardIsCentredOnTheScreenOverWhite) {
  auto stacked =
      NXShareImageManager::getShareImageWithImageArr({picture(200, 40, kRed), picture(320, 40, kBlue)});
  ASSERT_TRUE(stacked);
  EXPECT_EQ(stacked->pixelWidth(), 320);
  EXPECT_TRUE(same(stacked->pixelColor(59, 10), ui::Color::whiteColor()));
  // The 200-wide card is centred on 320: (320 − 200) / 2 = 60, so red covers columns 60 to 259 and
  // white shows on both sides.
  EXPECT_TRUE(same(stacked->pixelColor(60, 10), kRed));
  EXPECT_TRUE(same(stacked->pixelColor(259, 10), kRed));
  EXPECT_TRUE(same(stacked->pixelColor(260, 10), ui::Color::whiteColor()));

  auto one = NXShareImageManager::getShareImageWithImageArr({picture(320, 60, kGreen)});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), (ui::Size{320, 60}));
  EXPECT_TRUE(same(one->pixelColor(319, 59), kGreen));

  // An empty list yields no image at all.
  EXPECT_EQ(NXShareImageManager::getShareImageWithImageArr({}), nullptr);
}

TEST_F(NXShareImageManagerTest, AViewIsDrawnAtItsBoundsOnePixelPerPoint) {
  ui::View card({0, 80, 320, 150});
  card.setBackgroundColor(kGreen);
  // The view's frame starts at y 80, yet the image covers only its bounds, 320 × 150.
  auto image = NXShareImageManager::getRectImageWithView(card);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 320);
  EXPECT_EQ(image->pixelHeight(), 150);
  EXPECT_TRUE(same(image->pixelColor(160, 75), kGreen));

  ui::View empty({0, 0, 0, 40});
  // Zero width gives no image, even with a height of 40.
  EXPECT_EQ(NXShareImageManager::getRectImageWithView(empty), nullptr);
}

}  // namespace
