#pragma once
// The family member editor's form as plain values: what it holds ("name", "sex", "birthday", "height",
// "weight"; a key only once the form has a value for it), what its fields show, the wheels' starting rows,
// and what an add still lacks. Heights are centimetres and weights kilograms, whatever the unit settings.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class MemberUser;

namespace family_form {

// The editor's two modes, which are also its titles.
inline constexpr char kAddMode[] = "添加家人信息";
inline constexpr char kViewMode[] = "个人信息";

inline constexpr std::size_t kLongestName = 32;
inline constexpr int kDefaultHeight = 170;
inline constexpr double kDefaultWeight = 70;

// The member's stored values; the portrait is never part of it.
platform::Value formOf(const MemberUser& member);

// The height wheel's row: without a height above 0, 170; above 255, 255; else the whole centimetres.
int heightRow(const platform::Value& height);
// The weight the wheel keeps until one is picked: 70 without a weight of at least 1.
double startingWeight(const platform::Value& weight);

struct FormTexts {
  std::string name;
  std::string sex;
  std::string birthday;
  std::string height;
  std::string weight;
};
// The fields as the form is filled; an add shows no birthday.
FormTexts formTexts(const platform::Value& form, bool addMode);
// "男" for 0, "女" for any other number; empty without one or for a negative one.
std::string sexText(const platform::Value& sex);

enum class Field { Name, Birthday, Sex, Height, Weight };
// The fields an add cannot go without that the form lacks, in the form's order.
std::vector<Field> missingFields(const platform::Value& form);
// The red placeholder that asks for it.
const char* placeholderFor(Field field);

}  // namespace family_form
