// The account field validators: whole-text matches, nothing trimmed, letter case counting; and the
// copy-proof field, which never shows an edit menu.

#include <gtest/gtest.h>

#include "User/validators/NXVerifyMethodsYQ.h"
#include "User/validators/NoneCopyTextField.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/testing/UiDriver.h"
#include "platform/ui/text/EditMenu.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Check = bool (*)(const NXVerifyMethodsYQ::Text&);

// One table row: the label printed on failure, the validator under test, its input, and whether
// that input must be accepted.
struct Case {
  const char* rule;
  Check check;
  // Optional so that a missing text can be passed as well; the phone rule must refuse std::nullopt
  // rather than fail on it.
  std::optional<std::string> text;
  bool accepted;
};

// All rules run over one table, so a new case is one more row. EXPECT_EQ rather than ASSERT keeps
// the loop going, so one mismatch does not hide the rest.
TEST(ValidatorsTest, EachRuleAcceptsExactlyItsTexts) {
  // The range-for walks a braced list of Case values, so every row must be written as a full Case
  // of the same type.
  for (const Case& c : {
           // Phone rows fix eleven digits starting with 1, with a second digit of 3, 5, 7 or 8:
           // 12… and 16… are refused, and so are ten or twelve digits, a country prefix and any
           // inner or leading space. External accounts take any text, even none, and then exactly
           // "@mi" or "@weixin" in lower case, with no line break. The password 2 rows need a
           // lower-case letter, an upper-case letter and a digit, so "aB1" passes at three
           // characters. Digits from another script count for the digit rule, but empty text does
           // not.
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "13012345678", true},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "15912345678", true},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "17912345678", true},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "18912345678", true},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "12912345678", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "16912345678", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "1|912345678", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "1391234567", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "139123456789", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, " 13912345678", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "+8613912345678", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, "139 12345678", false},
           Case{"phone", NXVerifyMethodsYQ::isValidatePhoneNumber, std::nullopt, false},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "88001@mi", true},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "o1$*$u1@weixin", true},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "@mi", true},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "88001@MI", false},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "88001@mix", false},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "88001", false},
           Case{"external", NXVerifyMethodsYQ::isValidateThirdUserFormatter, "a\n@mi", false},
           Case{"email", NXVerifyMethodsYQ::isValidateEmail, "wang.li@example.com", true},
           Case{"email", NXVerifyMethodsYQ::isValidateEmail, "wang@example", false},
           Case{"password 1", NXVerifyMethodsYQ::isValidatePassword1, "abc123", true},
           Case{"password 1", NXVerifyMethodsYQ::isValidatePassword1, "abc12", false},
           Case{"password 1", NXVerifyMethodsYQ::isValidatePassword1, std::string(129, 'a'), false},
           Case{"password 1", NXVerifyMethodsYQ::isValidatePassword1, "abc 123", false},
           Case{"password 2", NXVerifyMethodsYQ::isValidatePassword2, "aB1", true},
           Case{"password 2", NXVerifyMethodsYQ::isValidatePassword2, "ab12", false},
           Case{"password 2", NXVerifyMethodsYQ::isValidatePassword2, "AB12", false},
           Case{"password 2", NXVerifyMethodsYQ::isValidatePassword2, "abCD", false},
           Case{"digits", NXVerifyMethodsYQ::isValidateNumber, "7", true},
           Case{"digits", NXVerifyMethodsYQ::isValidateNumber, "١٢٣", true},
           Case{"digits", NXVerifyMethodsYQ::isValidateNumber, "12a3", false},
           Case{"digits", NXVerifyMethodsYQ::isValidateNumber, "", false},
       }) {
    // On a mismatch, prints the rule and the quoted text, with "<absent>" shown for the
    // missing-text row.
    EXPECT_EQ(c.check(c.text), c.accepted) << c.rule << " \"" << c.text.value_or("<absent>") << "\"";
  }
}

class CopyProofFieldTest : public nxtest::TestEnvironment {};

// The field must refuse the edit menu and still take typing.
TEST_F(CopyProofFieldTest, ALongPressBringsUpNoEditMenu) {
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  auto field = std::make_shared<NoneCopyTextField>(ui::Rect{20, 100, 280, 40});
  field->setText("secret");
  window->addSubview(field);
  ui::testing::UiDriver driver;
  // The tap makes the field the first responder, so the long press is tried on a field that is
  // being edited.
  driver.tap(*field);
  driver.longPress(*field);
  // The shared menu controller is queried, since the menu would be shown there and not inside the
  // field.
  EXPECT_FALSE(ui::MenuController::sharedMenuController().isMenuVisible());
  // Refusing the menu must not block input: typing still succeeds and is appended, so "secret"
  // becomes "secret!".
  EXPECT_TRUE(driver.type("!"));
  EXPECT_EQ(field->text(), "secret!");
}

}  // namespace
