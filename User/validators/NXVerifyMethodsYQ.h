#pragma once
// Tests of the texts typed into the account screens. Each answers whether the whole text matches its rule;
// an absent or empty text never does. Nothing is trimmed and letter case counts.

#include <optional>
#include <string>

class NXVerifyMethodsYQ {
 public:
  using Text = std::optional<std::string>;

  // "1", then one of 3, 5, 7 and 8, then nine digits (the cloud client's own test).
  static bool isValidatePhoneNumber(const Text& text);
  // An account name made for a WeChat or Xiaomi sign-in: anything ending in "@mi" or "@weixin".
  static bool isValidateThirdUserFormatter(const Text& text);
  // The cloud client's own e-mail test.
  static bool isValidateEmail(const Text& text);
  // 6 to 128 ASCII letters and digits.
  static bool isValidatePassword1(const Text& text);
  // ASCII letters and digits with at least one upper-case letter, one lower-case letter and one digit.
  static bool isValidatePassword2(const Text& text);
  // One or more decimal digits of any script.
  static bool isValidateNumber(const Text& text);
};
