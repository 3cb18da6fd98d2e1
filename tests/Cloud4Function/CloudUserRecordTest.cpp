/*
 * Checks how Cloud4GenerateLogClass::produceUserLogWithID turns a stored profile into the
 * dictionary the cloud receives for a user. The fixture's record helper fills all fourteen
 * arguments, and each test overrides defaults from the front and compares keys of the produced
 * Value. The tests cover truncated numbers, defaults for nulls, omitted fields and fields taken
 * from otherInfo. They also check that the portrait is always sent as base64 PNG.
 */
#include <gtest/gtest.h>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TextCoding.h"
#include "platform/ui/graphics/Image.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Date;
using platform::Value;

class CloudUserRecordTest : public nxtest::TestEnvironment {
 protected:
  // Every argument given, as the account operations pass a stored profile.
  std::optional<Value> record(Value birthday = Date{399024000.8},
                              Value email = Value::makeArray({"li@example.com"}), Value isSporter = 5,
                              Value name = "Li Lei", Value height = 170.9, Value imageData = Value(),
                              Value otherInfo = Value()) {
    // The fixed arguments come through unchanged in the expected record: weight 65.5, Gender and
    // UseCloud 1, TS 1434000000, the portrait's TS 1433000000 and ActivityLevel 2.
    return logs.produceUserLogWithID(52341, birthday, email, 1, isSporter, name, 65.5, height, 1, 1434000000,
                                     imageData, 1433000000, 2, otherInfo);
  }
  Cloud4GenerateLogClass logs;
};

TEST_F(CloudUserRecordTest, TheCloudUserRecordOfAProfile) {
  // Nation and Language are expected to follow this locale: zh_Hans_CN gives "CN" and "zh-Hans".
  platform::Locale::setCurrent("zh_Hans_CN");
  std::optional<Value> made = record();
  ASSERT_TRUE(made);
  // IsSporter 5 arrives as 1, Height 170.9 as 170 and the birthday 399024000.8 as 399024000, so
  // fractions are truncated and the flag is reduced to 0 or 1.
  EXPECT_EQ(*made, Value::makeDictionary({{"ID", 52341},
                                          {"Gender", 1},
                                          {"IsSporter", 1},
                                          {"Name", "Li Lei"},
                                          {"Weight", 65.5},
                                          {"Height", 170},
                                          {"UseCloud", 1},
                                          {"Nation", "CN"},
                                          {"Language", "zh-Hans"},
                                          {"TS", 1434000000},
                                          {"Logo", Value::makeDictionary({{"Data", ""}, {"TS", 1433000000}})},
                                          {"Birthday", 399024000},
                                          {"Email", Value::makeArray({"li@example.com"})},
                                          {"ActivityLevel", 2},
                                          {"TimeZone", 8.0}}));
}

TEST_F(CloudUserRecordTest, ConversionsAndDefaults) {
  EXPECT_EQ((*record(Date{0}, Value(), 0))["IsSporter"], Value(0));
  EXPECT_EQ((*record(Date{0}, Value(), 0, "x", 165.7))["Height"], Value(165));
  // A null birthday falls back to the test environment's start seconds. An email given as a plain
  // string rather than an array yields an empty array.
  EXPECT_EQ((*record(Value()))["Birthday"], Value(static_cast<std::int64_t>(nxtest::kTestStartSeconds)));
  EXPECT_EQ((*record(Date{0}, "li@example.com"))["Email"], Value::makeArray());
  // A null name makes the whole record fail, giving nullopt instead of a dictionary.
  EXPECT_EQ(record(Date{0}, Value(), 1, Value()), std::nullopt);

  // With only a name given, null fields are left out rather than sent as null. The Logo dictionary
  // keeps its empty Data but loses TS.
  Value partial = *logs.produceUserLogWithID(Value(), Value(), Value(), Value(), Value(), "Li Lei", Value(),
                                             Value(), Value(), Value(), Value(), Value(), Value(), Value());
  for (const char* key : {"ID", "Gender", "IsSporter", "Weight", "Height", "UseCloud", "TS", "ActivityLevel",
                          "FirstName", "Mobile", "InsulinExamine"})
    EXPECT_FALSE(partial.contains(key)) << key;
  EXPECT_EQ(partial["Logo"], Value::makeDictionary({{"Data", ""}}));
}

TEST_F(CloudUserRecordTest, FurtherProfileFieldsComeFromOtherInfo) {
  Value otherInfo = Value::makeDictionary({{"firstName", "Lei"},
                                           {"lastName", "Li"},
                                           {"ethnicity", 1},
                                           {"zipCode", "200000"},
                                           {"affiliation", "x"},
                                           {"takeMedicine", 0},
                                           {"medicalHistory", "none"},
                                           {"insulinExamine", 0},
                                           {"unknown", 1}});
  // Only the recognised otherInfo keys are copied, each with its first letter capitalised; the
  // unknown key stays out, and so does Mobile, which otherInfo lacks.
  Value made = *record(Date{0}, Value(), 1, "Li Lei", 170, Value(), otherInfo);
  EXPECT_EQ(made["FirstName"], Value("Lei"));
  EXPECT_EQ(made["LastName"], Value("Li"));
  EXPECT_EQ(made["Ethnicity"], Value(1));
  EXPECT_EQ(made["ZipCode"], Value("200000"));
  EXPECT_EQ(made["Affiliation"], Value("x"));
  EXPECT_EQ(made["TakeMedicine"], Value(0));
  EXPECT_EQ(made["MedicalHistory"], Value("none"));
  EXPECT_EQ(made["InsulinExamine"], Value(0));
  EXPECT_FALSE(made.contains("Mobile"));
  EXPECT_FALSE(made.contains("unknown"));
}

// A red picture of 2 x 3 pixels.
const platform::Data kRedPng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02,
                                0x00, 0x00, 0x00, 0x36, 0x88, 0x49, 0xD6, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44,
                                0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x28, 0x14,
                                0x00, 0x44, 0xD0, 0x05, 0xFB, 0xA4, 0xCF, 0xDE, 0x80, 0x00, 0x00, 0x00, 0x00,
                                0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST_F(CloudUserRecordTest, ThePortraitIsSentAsPngWhateverItWasStoredAs) {
  platform::Data jpeg = *ui::Image::fromData(kRedPng)->jpegData(1.0);
  // The stored portrait may be the PNG or the JPEG made from it above. Either way the sent Data
  // must base64-decode to bytes that open with the first eight of kRedPng and describe a 2 by 3
  // picture.
  for (const platform::Data& stored : {kRedPng, jpeg}) {
    Value logo = (*record(Date{0}, Value(), 1, "Li Lei", 170, Value(stored)))["Logo"];
    EXPECT_EQ(logo["TS"], Value(1433000000));
    std::optional<platform::Data> sent = platform::base64Decode(logo["Data"].string());
    ASSERT_TRUE(sent);
    ASSERT_GE(sent->size(), 8u);
    EXPECT_TRUE(std::equal(kRedPng.begin(), kRedPng.begin() + 8, sent->begin())) << "a PNG signature";
    ui::ImagePtr picture = ui::Image::fromData(*sent);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 2);
    EXPECT_EQ(picture->pixelHeight(), 3);
  }
  // Bytes that are no image, and empty data, both give an empty Data string rather than a failed
  // record.
  EXPECT_EQ((*record(Date{0}, Value(), 1, "Li Lei", 170, Value(platform::Data{1, 2, 3})))["Logo"]["Data"],
            Value(""));
  EXPECT_EQ((*record(Date{0}, Value(), 1, "Li Lei", 170, Value(platform::Data{})))["Logo"]["Data"],
            Value(""));
}

}  // namespace
