// What the result screen shows of a reading and what its marks, read-out and doctor card make of it.

#include <gtest/gtest.h>

#include "measure/result/DoctorWarning.h"
#include "measure/result/ReadingLevel.h"
#include "measure/result/ReadingMarks.h"
#include "measure/result/ResultCard.h"
#include "measure/result/VoiceClips.h"
#include "platform/foundation/UserDefaults.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Fixture for the result-screen tests; its helpers create a stored reading and set the pressure
// unit before the code under test reads them.
class ResultValuesTest : public nxtest::TestEnvironment {
 protected:
  // Inserts a new reading into the shared store context; an absent level (nullopt) goes to setWHO,
  // which exercises the missing-level fallback in the level lookups.
  std::shared_ptr<BPMeasureResult> reading(std::int64_t sys, std::int64_t dia, std::int64_t pulse,
                                           std::optional<std::int64_t> level) {
    auto made = StoreStack::shared().managedObjectContext()->insertNewObject<BPMeasureResult>();
    made->setSys(sys);
    made->setDia(dia);
    made->setPulse(pulse);
    made->setWHO(level);
    return made;
  }
  // Writes the "BPUnit" user default; the tests set it before each call that formats pressures.
  void useUnit(const char* unit) { platform::UserDefaults::standard().setString("BPUnit", unit); }
};

TEST_F(ResultValuesTest, AnOptimalReadingInMmHg) {
  useUnit("mmHg");
  // Level 6 selects the optimal entry: its colour, its "6-1.png" picture and its text come
  // straight from that entry.
  ResultValues values = resultValuesFor(*reading(118, 76, 64, 6));
  EXPECT_EQ(values.systolic, "118");
  EXPECT_EQ(values.diastolic, "76");
  EXPECT_EQ(values.unit, "mmHg");
  EXPECT_EQ(values.pulse, "64");
  EXPECT_EQ(values.level->colour, ui::Color::rgb(76, 136, 98));
  EXPECT_STREQ(values.level->picture, "6-1.png");
  EXPECT_STREQ(values.level->text, "理想血压");
}

// Only "mmHg" keeps millimetres: both "kPa" and an empty unit give kilopascals to one decimal,
// e.g. 118 mmHg is 15.7 kPa and 76 is 10.1, while the pulse is never converted.
TEST_F(ResultValuesTest, AnyOtherUnitShowsKiloPascalWithOneDecimal) {
  for (const char* unit : {"kPa", ""}) {
    useUnit(unit);
    ResultValues values = resultValuesFor(*reading(118, 76, 64, 6));
    EXPECT_EQ(values.systolic, "15.7");
    EXPECT_EQ(values.diastolic, "10.1");
    EXPECT_EQ(values.unit, "kPa");
    EXPECT_EQ(values.pulse, "64");
  }
}

// Levels 1, 3 and 5 have their own entries; 0, 7 and an absent level have none and are shown with
// the normal entry's text and "6-2.png".
TEST_F(ResultValuesTest, LevelsOutsideTheTableShowAsNormal) {
  const std::vector<std::tuple<std::optional<std::int64_t>, const char*, const char*>> cases = {
      {1, "重度高血压", "6-6.png"}, {3, "轻度高血压", "6-4.png"}, {5, "正常血压", "6-2.png"},
      {0, "正常血压", "6-2.png"},   {7, "正常血压", "6-2.png"},   {std::nullopt, "正常血压", "6-2.png"},
  };
  for (const auto& [level, text, picture] : cases) {
    const ReadingLevel& shown = shownReadingLevel(level);
    EXPECT_STREQ(shown.text, text);
    EXPECT_STREQ(shown.picture, picture);
  }
  // The raw lookup answers nullptr for a level without an entry, so the substitution happens only
  // in shownReadingLevel, which also supplies the normal colour.
  EXPECT_EQ(readingLevel(0), nullptr);
  EXPECT_EQ(shownReadingLevel(0).colour, ui::Color::rgb(135, 194, 93));
}

// Cards stack under a note of height h: with h 0 the result card spans y 80 to 450, mood sits at
// 470 and medicine at 640 in an 800-point page; with h 44 the note is 94 high and the page grows
// by exactly 44.
TEST(ResultLayoutTest, CardsStackBelowAnInterpretationOfHeightH) {
  ResultLayout empty = normalResultLayout(0);
  EXPECT_EQ(empty.resultCard, ui::Rect(0, 80, 320, 370));
  EXPECT_EQ(empty.moodCard.y(), 470);
  EXPECT_EQ(empty.medicineCard.y(), 640);
  EXPECT_EQ(empty.content, ui::Size(320, 800));
  ResultLayout tall = normalResultLayout(44);
  EXPECT_EQ(tall.note, ui::Rect(0, 330, 320, 94));
  EXPECT_EQ(tall.noteLine, ui::Rect(0, 413, 320, 1));
  EXPECT_EQ(tall.content, ui::Size(320, 844));
}

// pressMark maps a button and the stored mark to what gets saved: Good, SoSo and Bad save 1, 3 and
// 5 and Yes and No save 1 and 0; pressing the button already stored saves the cleared value (0 for
// moods, -1 for medicine) with nothing selected. Good at 2 and No at 7 save nothing, while an
// absent mark is treated like any other value.
TEST(ReadingMarksTest, ThePressTable) {
  struct Case {
    MarkButton button;
    std::optional<std::int64_t> current;
    std::optional<std::int64_t> saved;
    std::optional<MarkButton> selected;
  };
  const std::vector<Case> cases = {
      {MarkButton::Good, 0, 1, MarkButton::Good},
      {MarkButton::Good, 3, 1, MarkButton::Good},
      {MarkButton::Good, 1, 0, std::nullopt},
      {MarkButton::SoSo, 5, 3, MarkButton::SoSo},
      {MarkButton::SoSo, 3, 0, std::nullopt},
      {MarkButton::Bad, 1, 5, MarkButton::Bad},
      {MarkButton::Bad, 5, 0, std::nullopt},
      {MarkButton::Good, 2, std::nullopt, std::nullopt},
      {MarkButton::Yes, 0, 1, MarkButton::Yes},
      {MarkButton::Yes, -1, 1, MarkButton::Yes},
      {MarkButton::Yes, 1, -1, std::nullopt},
      {MarkButton::No, 1, 0, MarkButton::No},
      {MarkButton::No, 0, -1, std::nullopt},
      {MarkButton::No, 7, std::nullopt, std::nullopt},
      {MarkButton::Good, std::nullopt, 1, MarkButton::Good},
  };
  for (const Case& c : cases) {
    MarkPress press = pressMark(c.button, c.current);
    // An absent current mark prints as -99 so a failing case can still be told apart.
    EXPECT_EQ(press.saved, c.saved) << static_cast<int>(c.button) << " at " << c.current.value_or(-99);
    // The selection is only checked when something is saved, since a press that saves nothing has
    // no meaningful selection.
    if (press.saved) {
      EXPECT_EQ(press.selected, c.selected) << static_cast<int>(c.button);
    }
  }
}

// Mood 0 counts as shown but selects no button, and mood 2 is not shown at all; every medicine
// value other than -1 and 1 selects No, as 0 and 4 do. A selected button's picture ends in "-2",
// an unselected one in "-1".
TEST(ReadingMarksTest, TheShownMarks) {
  EXPECT_TRUE(isShownMood(0));
  EXPECT_EQ(shownMood(0), std::nullopt);
  EXPECT_EQ(shownMood(3), MarkButton::SoSo);
  EXPECT_FALSE(isShownMood(2));  // the interface file's pictures stay
  EXPECT_EQ(shownMedicine(-1), std::nullopt);
  EXPECT_EQ(shownMedicine(1), MarkButton::Yes);
  EXPECT_EQ(shownMedicine(0), MarkButton::No);
  EXPECT_EQ(shownMedicine(4), MarkButton::No);
  EXPECT_EQ(markPicture(MarkButton::No, true), "没有-2.png");
  EXPECT_EQ(markPicture(MarkButton::Good, false), "好-1.png");
}

// The reading is created before the unit is set, so the clips follow the unit in force when
// readOutClips is called, not when the reading was made.
TEST_F(ResultValuesTest, TheReadOutsClips) {
  auto measured = reading(135, 88, 72, 3);
  useUnit("mmHg");
  EXPECT_EQ(readOutClips(*measured),
            (std::vector<std::string>{"celiangjieguo", "HighBP", "BP135", "LowBP", "BP88", "HR72",
                                      "zonghepingjia", "qingdugaoxueya"}));
  // Kilopascal clips carry tenths without the point: 135 mmHg gives "KP180" (18.0 kPa) and 88
  // gives "KP117" (11.7).
  useUnit("kPa");
  EXPECT_EQ(readOutClips(*measured),
            (std::vector<std::string>{"celiangjieguo", "HighBP", "KP180", "LowBP", "KP117", "HR72",
                                      "zonghepingjia", "qingdugaoxueya"}));
  // The unit is still kPa from the previous step: 125 mmHg gives "KP167", and level 0 falls back
  // to the normal-pressure clip just as it falls back to the normal entry on screen.
  EXPECT_EQ(readOutClips(*reading(125, 80, 60, 0))[2], "KP167");
  EXPECT_EQ(readOutClips(*reading(125, 80, 60, 0))[7], "zhengchangxueya");
}

// One history entry as the doctor reply carries it: systolic "HP", diastolic "LP" and
// "MeasureTime" in seconds.
platform::Value entry(platform::Value high, platform::Value low, std::int64_t measured) {
  return platform::Value::makeDictionary({{"HP", high}, {"LP", low}, {"MeasureTime", measured}});
}

// At most six entries are possible, since the systolic table has six values; each entry is one day
// (86400 seconds) older than the one before it.
platform::Value reply(std::size_t entries, platform::Value level = 1) {
  platform::Value list = platform::Value::makeArray();
  // Newest first; 2015-06-15 08:00 Beijing time, then a day earlier each.
  const std::int64_t systolic[] = {150, 140, 140, 160, 130, 120};
  for (std::size_t i = 0; i < entries; ++i)
    list.push(entry(systolic[i], 90, 1434326400 - 86400 * static_cast<std::int64_t>(i)));
  return platform::Value::makeDictionary(
      {{"WaringLevel", level}, {"BPData", list}, {"WaringText", "请联系医生"}});
}

// The newest entry becomes the current value and the following ones fill the rows; with a single
// entry every row shows "--" without an arrow. The second argument, 2, picks the
// moderate-hypertension text and the orange band.
TEST_F(ResultValuesTest, TheDoctorCardsRowsAndArrows) {
  useUnit("mmHg");
  DoctorCard one = doctorCardFor(reply(1), 2);
  EXPECT_EQ(one.currentValue, "150/90");
  EXPECT_EQ(one.currentUnit, "mmHg");
  for (const DoctorCardRow& row : one.rows) {
    EXPECT_EQ(row.value, "--");
    EXPECT_EQ(row.arrow, "");
  }
  EXPECT_EQ(one.levelText, "本次测量血压为中度高血压");
  EXPECT_EQ(one.band, ui::Color::rgb(233, 124, 70));
  EXPECT_EQ(one.warningText, "请联系医生");

  // With three entries, rows 0 and 1 hold the second and third entries and row 2 stays "--"; rows
  // are formatted as month, day and time.
  DoctorCard three = doctorCardFor(reply(3), 2);
  EXPECT_EQ(three.rows[0].value, "140/90");
  EXPECT_EQ(three.rows[0].time, "06月14日 08:00");
  EXPECT_EQ(three.rows[0].arrow, "");  // rows 1 and 2 measured the same systolic
  EXPECT_EQ(three.rows[1].value, "140/90");
  EXPECT_EQ(three.rows[1].arrow, "");
  EXPECT_EQ(three.rows[2].value, "--");

  // A row's arrow compares its systolic with the next older entry: row 1 (140) after row 2's 160
  // points down, and row 2 (160) after the 130 below it points up.
  DoctorCard six = doctorCardFor(reply(6), 2);
  EXPECT_EQ(six.rows[1].arrow, "down@2x.png");  // 140 after 160
  EXPECT_EQ(six.rows[2].arrow, "up@2x.png");    // 160 after 130
  EXPECT_EQ(six.rows[2].value, "160/90");
}

// HP given as the string "120" is still read as a number, giving 16.0 kPa over 10.7; the card
// writes its unit as "KPa", unlike the result values' "kPa".
TEST_F(ResultValuesTest, TheDoctorCardInKiloPascalAndForUnknownLevels) {
  useUnit("kPa");
  platform::Value list = platform::Value::makeArray({entry("120", 80, 1434326400)});
  DoctorCard card = doctorCardFor(platform::Value::makeDictionary({{"BPData", list}}), 0);
  EXPECT_EQ(card.currentValue, "16.0/10.7");
  EXPECT_EQ(card.currentUnit, "KPa");
  EXPECT_EQ(card.band, ui::Color::rgb(135, 194, 93));
  // Level 0 has no level text and uses the normal green band, and a reply without "WaringText"
  // leaves the warning empty.
  EXPECT_FALSE(card.levelText);
  EXPECT_EQ(card.warningText, "");
  // A reply with no entries shows "--" for both the value and the unit.
  DoctorCard empty = doctorCardFor(platform::Value::makeDictionary(), 7);
  EXPECT_EQ(empty.currentValue, "--");
  EXPECT_EQ(empty.currentUnit, "--");
}

// doctorWarningLevel accepts the level as a string or a number and gives 0 when "WaringLevel" is
// missing.
TEST(DoctorWarningTest, WarningLevelsAndTheSlide) {
  EXPECT_EQ(doctorWarningLevel(reply(0, "1")), 1);
  EXPECT_EQ(doctorWarningLevel(reply(0, 2)), 2);
  EXPECT_EQ(doctorWarningLevel(platform::Value::makeDictionary()), 0);
  // The slide frame is right-aligned to x 320 at its given width: width 3 starts at 317 and width
  // 99 at 221, both 30 high, while width 102 starts at 218 and is 36 high.
  EXPECT_EQ(doctorButtonFrameAt(3), ui::Rect(317, 98, 3, 30));
  EXPECT_EQ(doctorButtonFrameAt(99), ui::Rect(221, 98, 99, 30));
  EXPECT_EQ(doctorButtonFrameAt(102), ui::Rect(218, 98, 102, 36));
}

}  // namespace
