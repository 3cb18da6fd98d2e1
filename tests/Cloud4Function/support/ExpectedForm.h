#pragma once
// What a request's form should hold after the configure string's own fields, written by hand: text fields
// compared as text, JSON payloads compared as JSON, and no field more or less.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/cloud-sim/SimForm.h"

namespace nxtest {

struct FormField {
  std::string key;
  std::string text;
  bool json = false;
};
inline FormField jsonField(std::string key, std::string text) {
  return {std::move(key), std::move(text), true};
}

inline void expectForm(const cloudsim::SimForm& form, const std::vector<FormField>& fields) {
  static const std::set<std::string> kConfigureKeys = {
      "sc",        "sv",      "AppVersion",    "AppGuid",     "PhoneID",
      "PhoneName", "PhoneOS", "PhoneLanguage", "PhoneRegion", "Token"};
  std::set<std::string> expectedKeys = kConfigureKeys;
  expectedKeys.insert("QueueNum");
  for (const FormField& field : fields) {
    SCOPED_TRACE(field.key);
    expectedKeys.insert(field.key);
    auto found = form.find(field.key);
    ASSERT_NE(found, form.end());
    if (field.json) {
      EXPECT_EQ(nlohmann::json::parse(found->second, nullptr, false), nlohmann::json::parse(field.text));
    } else {
      EXPECT_EQ(found->second, field.text);
    }
  }
  std::set<std::string> keys;
  for (const auto& [key, value] : form) keys.insert(key);
  EXPECT_EQ(keys, expectedKeys);
}

}  // namespace nxtest
