/*
 * Turns a stored member into the editor's form dictionary, and the form into field texts, wheel
 * starting values and the list of fields an add still lacks. Each function reads only the values
 * it is given and keeps no state, so the editor can call them in any order. A key enters the form
 * only when the member has a value for it.
 */
#include "family/members/FamilyMemberForm.h"

#include <algorithm>
#include <cmath>

#include "User/edit/ProfileEditorValues.h"
#include "common/dates/Birthdays.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NumberText.h"
#include "store/model/MemberUser.h"

namespace family_form {
namespace {

using platform::Value;
namespace wheels = profile_editor;

// A whole number as the system's plain number style writes it, then the unit.
std::string wholeWithUnit(double value, const char* unit) {
  return platform::formatDecimal(value, 0) + " " + platform::localized(unit);
}

}  // namespace

Value formOf(const MemberUser& member) {
  Value form = Value::makeDictionary();
  // The member's memberRule is the form's "name", and weightCurrent its "weight".
  if (auto name = member.memberRule()) form.set("name", *name);
  if (auto sex = member.sex()) form.set("sex", *sex);
  if (auto birthday = member.birthday()) form.set("birthday", *birthday);
  if (auto height = member.height()) form.set("height", *height);
  if (auto weight = member.weightCurrent()) form.set("weight", *weight);
  return form;
}

int heightRow(const Value& height) {
  // A non-number counts as 0, so it gets the default too: "abc" gives 170, 172.8 gives 172, 300
  // gives kTallest.
  double centimetres = height.isNumber() ? height.doubleValue() : 0;
  if (centimetres <= 0) return kDefaultHeight;
  return static_cast<int>(std::min(std::floor(centimetres), static_cast<double>(wheels::kTallest)));
}

double startingWeight(const Value& weight) {
  // 0.5 or a missing weight gives 70, and 1 or more is kept as it is.
  return weight.isNumber() && weight.doubleValue() >= 1 ? weight.doubleValue() : kDefaultWeight;
}

std::string sexText(const Value& sex) {
  // 0 gives "男"; 1, 2 or 0.5 give "女"; -1 gives an empty text.
  if (!sex.isNumber() || sex.doubleValue() < 0) return {};
  return platform::localized(sex.doubleValue() == 0 ? "男" : "女");
}

FormTexts formTexts(const Value& form, bool addMode) {
  FormTexts texts;
  texts.name = form["name"].stringValue();
  texts.sex = sexText(form["sex"]);
  const Value& birthday = form["birthday"];
  if (!addMode && birthday.isDate()) texts.birthday = birthdays::text(birthday.date());
  const Value& height = form["height"];
  // A height or weight below 1, such as 0, leaves its field empty rather than showing "0".
  if (height.isNumber() && height.doubleValue() >= 1)
    texts.height = wholeWithUnit(height.doubleValue(), "厘米");
  const Value& weight = form["weight"];
  if (weight.isNumber() && weight.doubleValue() >= 1)
    texts.weight = wholeWithUnit(weight.doubleValue(), wheels::kWeightUnitTitle);
  return texts;
}

std::vector<Field> missingFields(const Value& form) {
  std::vector<Field> missing;
  // Name must be present and non-empty; the other keys only need to be present, whatever value
  // they hold.
  if (!form.contains("name") || form["name"].stringValue().empty()) missing.push_back(Field::Name);
  for (auto [key, field] : {std::pair{"birthday", Field::Birthday},
                            {"sex", Field::Sex},
                            {"height", Field::Height},
                            {"weight", Field::Weight}})
    if (!form.contains(key)) missing.push_back(field);
  // The pushes already follow the enum's order, so a form holding only name and sex gives
  // Birthday, Height, Weight.
  std::sort(missing.begin(), missing.end());
  return missing;
}

const char* placeholderFor(Field field) {
  switch (field) {
    case Field::Name:
      return "请填写您的昵称";
    case Field::Birthday:
      return "请填写您的生日";
    case Field::Sex:
      return "请填写您的性别";
    case Field::Height:
      return "请填写您的身高";
    case Field::Weight:
      return "请填写您的体重";
  }
  // Reached only for a value outside the five enumerators.
  return "";
}

}  // namespace family_form
