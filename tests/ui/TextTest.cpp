/*
 * Checks that text measurement and label layout agree with Pango's own line breaking, honour
 * height limits and line spacing, shrink one-line titles down to a floor, react to attributed
 * runs, and redraw correctly after changes. Plain-text cases are compared against a layout built
 * with Pango alone, so the toolkit's numbers can be judged against an outside reference. Drawing
 * is compared by rendering PNG snapshots at scale 2.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ui;

constexpr const char* kLongChinese =
    "【解读】：您的血压处于理想水平，请继续保持健康的生活方式，坚持每天早晚各测量一次。"
    "适量运动、少盐少油、按时作息，有助于血压长期稳定；如有头晕、胸闷等不适，请及时就医。";

// The height Pango itself gives, measured without the toolkit: the face the system font maps to, 72 dpi,
// character wrapping at the width.
double pangoHeight(const char* text, double size, double width) {
  // Metric hinting and hint style are switched off so that glyph advances stay fractional and are
  // not snapped to whole pixels.
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(context, 72);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
  // An absolute size is given in device units, so 18 means 18 units no matter what resolution is
  // set.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // Pango works in units of PANGO_SCALE per point, so a width of 320 becomes 320 × 1024.
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
  pango_layout_set_text(layout, text, -1);
  int pangoWidth = 0, pangoHeightUnits = 0;
  pango_layout_get_size(layout, &pangoWidth, &pangoHeightUnits);
  pango_font_description_free(font);
  g_object_unref(layout);
  g_object_unref(context);
  // Dividing by PANGO_SCALE turns the height back into points, and the result may be fractional.
  return static_cast<double>(pangoHeightUnits) / PANGO_SCALE;
}

class TextTest : public nxtest::TestEnvironment {};

// Setting the number of lines to 0 lets the label take as many lines as the text needs.
TEST_F(TextTest, LabelMeasuresLongChineseTextAsPangoDoes) {
  Label label;
  label.setFont(Font::systemFont(18));
  label.setNumberOfLines(0);
  label.setLineBreakMode(LineBreakMode::CharWrap);
  label.setText(kLongChinese);

  double expected = pangoHeight(kLongChinese, 18, 320);
  Size fitting = label.sizeThatFits({320, 20000});
  // sizeThatFits rounds the height up to a whole point, so a Pango height of 130.4 would have to
  // come back as 131.
  EXPECT_EQ(fitting.height, std::ceil(expected));
  EXPECT_LE(fitting.width, 320);
  // Several lines: the text really wrapped at the width.
  EXPECT_GT(expected, 3 * 18);

  // The screens' own measurement (system font 18, width 320, height limit 20000, character wrapping).
  Size measured = measureText(kLongChinese, Font::systemFont(18), {320, 20000}, LineBreakMode::CharWrap);
  // measureText is compared without rounding, so it must return exactly the fractional Pango
  // height.
  EXPECT_DOUBLE_EQ(measured.height, expected);
}

TEST_F(TextTest, HeightLimitKeepsWholeLinesAndLineSpacingAddsBetweenLines) {
  // A height limit of 0 leaves the height unbounded, so `one` is the height of a single line and
  // `all` is the full wrapped height.
  Size one = measureText("血压", Font::systemFont(18), {320, 0});
  Size all = measureText(kLongChinese, Font::systemFont(18), {320, 0}, LineBreakMode::CharWrap);
  int lines = static_cast<int>(std::lround(all.height / one.height));
  ASSERT_GE(lines, 3);

  // A limit of two and a half lines has to keep only whole lines, so the height drops to exactly
  // two lines.
  Size limited =
      measureText(kLongChinese, Font::systemFont(18), {320, one.height * 2.5}, LineBreakMode::CharWrap);
  EXPECT_NEAR(limited.height, one.height * 2, 0.01);

  // The last argument is line spacing. It goes only between lines, so five lines would add 4 × 3 =
  // 12 points.
  Size spaced = measureText(kLongChinese, Font::systemFont(18), {320, 0}, LineBreakMode::CharWrap, 3);
  EXPECT_NEAR(spaced.height - all.height, 3.0 * (lines - 1), 0.01);
}

// The floor here is 18 × 0.3 = 5.4 points. The short title fits at full size, the long one shrinks
// to somewhere between the floor and 18, and 200 W's cannot fit even at the floor, so the size
// stays at 5.4.
TEST_F(TextTest, OneLineLabelShrinksToItsMinimumScaleThenTruncates) {
  // A title label of a 320-point screen with margins of 60: 200 points wide, bold 18, down to 0.3.
  Label label(Rect(0, 0, 200, 44));
  label.setFont(Font::boldSystemFont(18));
  label.setAdjustsFontSizeToFitWidth(true);
  label.setMinimumScaleFactor(0.3);

  label.setText("测量结果");
  EXPECT_EQ(label.displayedFontSize(), 18);

  label.setText("一个相当长的标题文字需要缩小才能放进导航栏");
  EXPECT_LT(label.displayedFontSize(), 18);
  EXPECT_GT(label.displayedFontSize(), 18 * 0.3);

  label.setText(std::string(200, 'W'));
  EXPECT_DOUBLE_EQ(label.displayedFontSize(), 18 * 0.3);
}

// A label keeps its layout between drawings: after any change it must draw exactly as a new label made with
// the final settings.
TEST_F(TextTest, AChangedLabelDrawsAsANewLabelWithItsSettings) {
  struct Change {
    const char* what;
    std::function<void(Label&)> apply;
  };
  const Change changes[] = {
      {"text", [](Label& l) { l.setText("收缩压 135 mmHg"); }},
      {"attributed text",
       [](Label& l) {
         AttributedText text("【解读】：理想");
         text.addAttributes({0, 5}, TextAttributes{.font = Font::systemFont(24), .color = Color::redColor()});
         l.setAttributedText(text);
       }},
      {"font", [](Label& l) { l.setFont(Font::boldSystemFont(22)); }},
      {"colour", [](Label& l) { l.setTextColor(Color::blueColor()); }},
      {"alignment", [](Label& l) { l.setTextAlignment(TextAlignment::Right); }},
      {"lines", [](Label& l) { l.setNumberOfLines(0); }},
      {"line break", [](Label& l) { l.setLineBreakMode(LineBreakMode::TruncateHead); }},
      {"width", [](Label& l) { l.setFrame(Rect(0, 0, 90, 60)); }},
      {"shrinking", [](Label& l) {
         l.setAdjustsFontSizeToFitWidth(true);
         l.setMinimumScaleFactor(0.5);
       }}};
  auto makeLabel = [] {
    auto label = std::make_shared<Label>(Rect(0, 0, 160, 60));
    label->setText("上次测量时间：2016 年 03 月 05 日 09:05");
    return label;
  };
  // Each label is drawn once before the change, so any cached layout is in place. It must then
  // match a label that first draws only after the change, which catches any setter that fails to
  // throw away the cached layout.
  for (const Change& change : changes) {
    auto drawnBefore = makeLabel();
    snapshot(*drawnBefore, 2);
    change.apply(*drawnBefore);
    auto fresh = makeLabel();
    change.apply(*fresh);
    EXPECT_EQ(snapshot(*drawnBefore, 2)->pngData(), snapshot(*fresh, 2)->pngData()) << change.what;
  }
}

TEST_F(TextTest, AttributedRunsChangeTheMeasure) {
  AttributedText text("【解读】：理想");
  // A zero size is passed as the limit, so the measurement is not bounded by width or height.
  Size plain = measureText(text, {0, 0}, TextOptions{.font = Font::systemFont(18)});
  text.addAttributes({0, 5}, TextAttributes{.font = Font::systemFont(30), .color = Color::redColor()});
  // Only the run given the 30-point font differs from the 18-point default, and that alone must
  // make the text both wider and taller.
  Size mixed = measureText(text, {0, 0}, TextOptions{.font = Font::systemFont(18)});
  EXPECT_GT(mixed.width, plain.width);
  EXPECT_GT(mixed.height, plain.height);
}

}  // namespace
