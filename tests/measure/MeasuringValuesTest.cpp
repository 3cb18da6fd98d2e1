// The values the measuring screen computes: the cuff gauge's frames, the wave line's window and the stored
// wave bytes, the hint's slide, and the typed-in test reading.

#include <gtest/gtest.h>

#include "measure/run/HintSlide.h"
#include "measure/run/PressureGauge.h"
#include "measure/run/PulseWave.h"
#include "measure/run/TypedReading.h"
#include "platform/foundation/DateFormatter.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The bar keeps one bottom edge as pressure rises: at 0 it is 10 high at y 410, and at 150 it is
// 160 high at y 260, so its bottom stays at 420 and its height is the pressure plus 10. The bubble
// and the label share one frame placed 15 above the bar's top (260 − 15 = 245), and passing true
// lifts all three by 20.
TEST(PressureGaugeTest, TheBarGrowsUpFromItsBottomEdgeOnePointPerMmHg) {
  const ui::Size bubble{30, 30};
  EXPECT_EQ(pressureGaugeFor(0, false, bubble).bar, ui::Rect(34, 410, 10, 10));
  PressureGaugeFrames at150 = pressureGaugeFor(150, false, bubble);
  EXPECT_EQ(at150.bar, ui::Rect(34, 260, 10, 160));
  EXPECT_EQ(at150.bubble, ui::Rect(24, 245, 30, 30));
  EXPECT_EQ(at150.label, at150.bubble);
  EXPECT_EQ(pressureGaugeFor(150, true, bubble).bar, ui::Rect(34, 240, 10, 160));
  EXPECT_EQ(pressureGaugeFor(150, true, bubble).bubble.y(), 225);

  // The rest frames are not pressureGaugeFor at zero: the bar is 15 high at y 400 with the bubble
  // only 5 above its top, and true again shifts every frame up by 20.
  EXPECT_EQ(pressureGaugeAtRest(false),
            (PressureGaugeFrames{{34, 400, 10, 15}, {24, 395, 30, 30}, {24, 395, 30, 30}}));
  EXPECT_EQ(pressureGaugeAtRest(true),
            (PressureGaugeFrames{{34, 380, 10, 15}, {24, 375, 30, 30}, {24, 375, 30, 30}}));
}

// Packs doubles into one array value, the form appendToWaveLine takes as a packet of samples.
platform::Value samples(std::initializer_list<double> values) {
  platform::Value array = platform::Value::makeArray();
  for (double v : values) array.push(v);
  return array;
}

// Samples under 20 are dropped from both ends only (5, 6, 7 and 8, 3 go), so the 10 between 200
// and 300 stays. All-quiet or empty input gives no bytes, and each kept sample keeps its low byte,
// so 300 becomes 44.
TEST(PulseWaveTest, StoredBytesLeaveOutTheQuietEndsAndKeepTheLowEightBits) {
  EXPECT_EQ(waveBytes({5, 6, 7, 30, 40, 8, 3}), (platform::Data{30, 40}));
  EXPECT_EQ(waveBytes({5, 19, 19.9, 3}), platform::Data{});
  EXPECT_EQ(waveBytes({}), platform::Data{});
  EXPECT_EQ(waveBytes({200, 10, 300}), (platform::Data{0xC8, 10, 300 & 0xFF}));
}

// Seven packets of ten fill the window to exactly 70 with sample 1 in front; one more sample
// pushes 1 out, leaving 2 in front and 500 at the back.
TEST(PulseWaveTest, TheLineShowsTheNewestSeventySamples) {
  std::vector<double> shown;
  for (int packet = 0; packet < 7; ++packet)
    appendToWaveLine(shown,
                     samples({10.0 * packet + 1, 10.0 * packet + 2, 10.0 * packet + 3, 10.0 * packet + 4,
                              10.0 * packet + 5, 10.0 * packet + 6, 10.0 * packet + 7, 10.0 * packet + 8,
                              10.0 * packet + 9, 10.0 * packet + 10}));
  ASSERT_EQ(shown.size(), 70u);
  EXPECT_EQ(shown.front(), 1);
  appendToWaveLine(shown, samples({500}));
  ASSERT_EQ(shown.size(), 70u);
  EXPECT_EQ(shown.front(), 2);
  EXPECT_EQ(shown.back(), 500);
}

// The 354-high hint moves one point per tick: y is −353 at tick 1 and reaches 0 at tick 354. It
// rests at 0 through tick 17700, then rises as −(tick − 17700), so tick 18055, the last before
// kHintLastTick, puts it at −355, just above its own height.
TEST(HintSlideTest, TheHintSlidesInRestsAndSlidesOut) {
  EXPECT_EQ(hintFrameAtTick(1), ui::Rect(57, -353, 203, 354));
  EXPECT_EQ(hintFrameAtTick(354).y(), 0);
  EXPECT_EQ(hintFrameAtTick(355).y(), 0);
  EXPECT_EQ(hintFrameAtTick(17700).y(), 0);
  EXPECT_EQ(hintFrameAtTick(17701).y(), -1);
  EXPECT_EQ(hintFrameAtTick(kHintLastTick - 1).y(), -355);
  EXPECT_EQ(kHintLastTick, 18056);
}

// The parser reads the date in the device zone that the environment sets, and the clock time
// expected below depends on it.
class TypedReadingTest : public nxtest::TestEnvironment {};

TEST_F(TypedReadingTest, AWellFormedEntryIsReadInThePhonesTimeZone) {
  // The 24 characters split into 14 of date and time, three each for systolic, diastolic and pulse
  // (120, 080, 072), and a final flag, here 1 for an irregular beat.
  std::optional<TypedReading> reading = parseTypedReading("201506151830451200800721");
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->systolic, 120);
  EXPECT_EQ(reading->diastolic, 80);
  EXPECT_EQ(reading->pulse, 72);
  EXPECT_TRUE(reading->irregular);
  EXPECT_EQ(platform::formatDate(reading->measured, "yyyy-MM-dd HH:mm:ss"), "2015-06-15 18:30:45");
}

// Each entry differs from the well-formed one in a single respect, so the refusal of each one
// shows that its check alone rejects it.
TEST_F(TypedReadingTest, AnythingElseIsIgnored) {
  for (const char* text : {
           "20150615183045120080072",    // 23 characters
           "2015061518304512008007210",  // 25
           "201502301830451200800721",   // 30 February
           "201506152530451200800721",   // hour 25
           "2015061518304512008007a1",   // a letter
           "20150615183045+120800721",   // a sign
           "201506151830451200800722",   // flag 2
           "201506151830450801200721",   // systolic below diastolic
           "201506151830459990800721",   // systolic beyond what the monitor measures
           "201506151830451200800001",   // no pulse
           "201506151830451200809991",   // a pulse no heart beats
       })
    EXPECT_FALSE(parseTypedReading(text)) << text;
}

}  // namespace
