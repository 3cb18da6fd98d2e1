// The texts each target sends, byte for byte: the chat text, the mail and SMS bodies and the Sina Weibo
// reading lines with their line pass.

#include <gtest/gtest.h>

#include "BPHistory/share/ShareTexts.h"
#include "store/NXCommDataController.h"
#include "tests/BPHistory/share/ShareFixture.h"

namespace {

using sharetest::ShareFixture;

// Readings come from the store the fixture sets up, and the unit comes from the BPUnit default,
// which the fixture sets to mmHg before each test.
class ShareTextsTest : public ShareFixture {};

TEST_F(ShareTextsTest, ChatTextHoldsTheHeadingTheNameAndTheFirstReadingOnly) {
  // obtainBPShareInformation gives one block per reading, in the order given. Each block is a
  // time, systolic, diastolic and pulse line, and each line ends in "\r\n".
  auto texts = NXCommDataController::obtainBPShareInformation({reading(120, 80, 72), reading(150, 95, 88)});
  const std::string first = "时间: " + when() + "\r\n高压: 120 mmHg\r\n低压: 80 mmHg\r\n心率: 72 次/分\r\n";
  ASSERT_EQ(texts.front(), first);

  // chatText writes the heading, the name line and only the first block, then one more "\r\n". An
  // empty name still leaves its empty line, and no readings give an empty text whatever the name.
  EXPECT_EQ(share_texts::chatText(texts, share_texts::nameLine("李雷")),
            "[我的血压摘要]\r\n李雷\r\n" + first + "\r\n");
  EXPECT_EQ(share_texts::chatText(texts, share_texts::nameLine("")),
            "[我的血压摘要]\r\n\r\n" + first + "\r\n");
  EXPECT_EQ(share_texts::chatText({}, share_texts::nameLine("李雷")), "");
}

TEST_F(ShareTextsTest, MailBodyTakesTheFirstHundredReadingsAndSmsTheFirstOne) {
  std::vector<std::string> texts;
  // 150 readings, so that the cap of 100 in the mail body shows.
  for (int i = 0; i < 150; ++i) texts.push_back("reading " + std::to_string(i) + "\r\n");

  std::string expected = "[我的血压摘要]\r\n";
  for (int i = 0; i < 100; ++i) expected += "reading " + std::to_string(i) + "\r\n\r\n";
  EXPECT_EQ(share_texts::mailBody(texts), expected);
  // The SMS body keeps the heading and only the first text, with no break added after it. The mail
  // body adds one "\r\n" after each text it takes.
  EXPECT_EQ(share_texts::smsBody(texts), "[我的血压摘要]\r\nreading 0\r\n");
  EXPECT_EQ(share_texts::mailBody({}), "");
  EXPECT_EQ(share_texts::smsBody({}), "");
}

TEST_F(ShareTextsTest, SinaReadingTextFollowsTheUnitAndEndsWithoutALineBreak) {
  auto measured = reading(120, 80, 72);
  EXPECT_EQ(share_texts::sinaReadingText(*measured),
            "时间:" + when() + "\r\n高压:120 mmHg\r\n低压:80 mmHg\r\n心率:72 次/分");
  // The unit is changed after the reading exists, so the text follows the setting at the time it
  // is written. 120 and 80 mmHg show as 16.0 and 10.7 kPa, with one decimal; the pulse keeps its
  // own unit.
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  EXPECT_EQ(share_texts::sinaReadingText(*measured),
            "时间:" + when() + "\r\n高压:16.0 kPa\r\n低压:10.7 kPa\r\n心率:72 次/分");
}

TEST_F(ShareTextsTest, SinaLinePassPutsACommaBeforeEachBreakButAfterTheLastEmptyOrBracketedLines) {
  struct Case {
    std::string text;
    std::string passed;
  } cases[] = {
      {"Li\r\n时间:x\r\n高压:120 mmHg\r\n低压:80 mmHg\r\n心率:72 次/分",
       "Li,\r\n时间:x,\r\n高压:120 mmHg,\r\n低压:80 mmHg,\r\n心率:72 次/分\r\n"},
      {"\r\n时间:x\r\n心率:72 次/分", "\r\n时间:x,\r\n心率:72 次/分\r\n"},
      {"", "\r\n"},
      {"[Head]\r\nline", "[Head]\r\nline\r\n"},
      {"a\r\n", "a,\r\n\r\n"},
  };
  // Each "\r\n" gets a comma before it unless the line before it is empty or bracketed. The last
  // line then gets a bare "\r\n", so "" becomes "\r\n" and "a\r\n" becomes "a,\r\n\r\n".
  for (const auto& c : cases) EXPECT_EQ(share_texts::sinaLinePass(c.text), c.passed) << c.text;
}

}  // namespace
