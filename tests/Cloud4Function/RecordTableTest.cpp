/*
 * Checks what Cloud4GenerateLogClass writes to the library folder for each record case. A case is
 * queued through one of four entry methods; the folder must then hold exactly that case's file,
 * and differenceBetween compares its property list with the expected value. Cases whose expected
 * value is null must be refused and write nothing. Further tests check that a type's file is
 * rotated and trimmed through the move and delete calls, and that a python plistlib script lists
 * every written file the same way appendLeaves lists our own reading of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SourceTree.h"
#include "platform/foundation/TextCoding.h"
#include "tests/Cloud4Function/support/FoldedLibrary.h"
#include "tests/Cloud4Function/support/RecordCase.h"

namespace nxtest {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Gives the kind names used in mismatch messages and in the listing compared with the script; "?"
// appears only for a value outside the enum.
const char* kindName(Value::Type type) {
  switch (type) {
    case Value::Type::Null:
      return "null";
    case Value::Type::Bool:
      return "boolean";
    case Value::Type::Integer:
      return "integer";
    case Value::Type::Double:
      return "real";
    case Value::Type::String:
      return "string";
    case Value::Type::Data:
      return "data";
    case Value::Type::Date:
      return "date";
    case Value::Type::Array:
      return "array";
    case Value::Type::Dictionary:
      return "dictionary";
  }
  return "?";
}

bool isNewIdentifier(const Value& value) {
  // Accepts only uppercase hexadecimal in 8-4-4-4-12 groups, so lowercase or braced forms do not
  // match.
  static const std::regex kForm("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  return value.isString() && std::regex_match(value.string(), kForm);
}

// The listing of the second reader's script, made here from our own reader's value.
void appendLeaves(const Value& value, const std::string& path, std::string& lines) {
  // Each line holds path, kind and value separated by tabs. The root path is empty, and children
  // add "/index" or "/key", so a dictionary's "a" item is listed at "/a".
  std::string line = path + "\t" + kindName(value.type()) + "\t";
  switch (value.type()) {
    case Value::Type::Array:
    case Value::Type::Dictionary:
      // Containers show only their item count; their items get their own lines below.
      line += std::to_string(value.size());
      break;
    case Value::Type::Bool:
      line += value.boolValue() ? "true" : "false";
      break;
    case Value::Type::Double: {
      char text[40];
      // Seventeen significant digits tell any two doubles apart, so a value the two readers read
      // differently shows up in the comparison.
      std::snprintf(text, sizeof text, "%.17g", value.doubleValue());
      line += text;
      break;
    }
    case Value::Type::Data:
      line += platform::base64Encode(value.data());
      break;
    default:
      line += value.stringValue();
  }
  lines += line + "\n";
  // Array items come first, then dictionary entries in the order our reader gives them; the
  // listings are compared as whole strings, so the script must produce the same order.
  for (std::size_t i = 0; i < value.array().size(); ++i)
    appendLeaves(value.array()[i], path + "/" + std::to_string(i), lines);
  for (const auto& [key, item] : value.dictionary()) appendLeaves(item, path + "/" + key, lines);
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'
  // and each path reaches the shell as one word.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string outputOf(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A failed popen gives an empty string, which then fails the comparison against our listing.
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  ::pclose(pipe);
  return output;
}

std::vector<RecordCase> allRecordCases() {
  std::vector<RecordCase> all;
  // Concatenates the same nine case tables that the suites below instantiate, in the same order.
  for (auto table : {planRecordCases, measurementRecordCases, diaryRecordCases, medicineRecordCases,
                     serviceRecordCases, activitySleepRecordCases, oxygenTemperatureRecordCases,
                     stripDeviceRecordCases, favouriteAndFileRecordCases}) {
    std::vector<RecordCase> cases = table();
    all.insert(all.end(), cases.begin(), cases.end());
  }
  return all;
}

}  // namespace

// base is taken by value, so the caller's value is unchanged; each listed key is set over any
// existing value.
Value with(Value base, std::initializer_list<std::pair<const std::string, Value>> set) {
  for (const auto& [key, value] : set) base.set(key, value);
  return base;
}

// Works on its own copy of base, erasing each listed key.
Value without(Value base, const std::vector<std::string_view>& keys) {
  for (std::string_view key : keys) base.erase(key);
  return base;
}

// Returns an empty string when the values match; otherwise it returns the first difference found,
// prefixed by its path.
std::string differenceBetween(const Value& actual, const Value& expected, const std::string& path) {
  std::string at = path.empty() ? "the file" : path;
  // The kAnyNewIdentifier placeholder is checked before the type, so it accepts any string in the
  // identifier form.
  if (expected == kAnyNewIdentifier)
    return isNewIdentifier(actual) ? "" : at + ": \"" + actual.stringValue() + "\" is no new identifier";
  // Types are compared before values, so an integer against a real of equal value is reported as a
  // kind mismatch.
  if (actual.type() != expected.type())
    return at + ": a " + kindName(actual.type()) + " where a " + kindName(expected.type()) + " belongs";
  if (expected.isArray()) {
    if (actual.size() != expected.size())
      return at + ": " + std::to_string(actual.size()) + " items instead of " +
             std::to_string(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (std::string d = differenceBetween(actual[i], expected[i], path + "/" + std::to_string(i));
          !d.empty())
        return d;
    return "";
  }
  if (expected.isDictionary()) {
    // Unexpected keys are reported before missing ones: actual {"a":1} against expected {"b":1}
    // names "a".
    for (const auto& [key, item] : actual.dictionary())
      if (!expected.contains(key)) return at + ": unexpected key \"" + key + "\"";
    for (const auto& [key, item] : expected.dictionary()) {
      if (!actual.contains(key)) return at + ": missing key \"" + key + "\"";
      if (std::string d = differenceBetween(actual[key], item, path + "/" + key); !d.empty()) return d;
    }
    return "";
  }
  if (actual == expected) return "";
  return at + ": " + actual.description() + " instead of " + expected.description();
}

std::string recordCaseName(const ::testing::TestParamInfo<RecordCase>& info) {
  // gtest builds each test's name from this, so case names must be unique and use only letters,
  // digits and underscores.
  return info.param.name;
}

void RecordTableTest::SetUp() {
  TestEnvironment::SetUp();
  // The installed facade is kept so tests can inspect what it recorded, such as its pushes.
  facade = RecordingCloudFacadeServices::install();
  advance(kBuildSeconds - kTestStartSeconds);
}

bool RecordTableTest::queue(const RecordCase& c) {
  Cloud4GenerateLogClass logs;
  // The door picks the entry method: Owner and Sync pass kRecordOwner, NoAccount passes no owner,
  // and EqualSync passes only the records and type. Sync hands over the whole input rather than
  // its array.
  switch (c.door) {
    case Door::Owner:
      return logs.addActionLogWithData(c.input.array(), c.type, c.changeType, kRecordOwner);
    case Door::NoAccount:
      return logs.addActionLogWithData(c.input.array(), c.type, c.changeType);
    case Door::Sync:
      return logs.addActionLogWithSyncDic(c.input, c.type, kRecordOwner);
    case Door::EqualSync:
      return logs.addActionLogWithEqualSyncData(c.input.array(), c.type);
  }
  return false;
}

std::vector<std::string> RecordTableTest::libraryFiles() {
  return nxtest::foldedLibraryFileNames();
}

TEST_P(RecordTableTest, FilesWhatTheFieldTableMakesUnderTheTypesName) {
  const RecordCase& c = GetParam();
  bool queued = queue(c);
  // A null expected value means the case must be refused and leave the folder empty.
  if (c.expected.isNull()) {
    EXPECT_FALSE(queued);
    EXPECT_EQ(libraryFiles(), std::vector<std::string>{});
    return;
  }
  EXPECT_TRUE(queued);
  // An ASSERT, so a missing or extra file stops the test before any file is read.
  ASSERT_EQ(libraryFiles(), std::vector<std::string>{c.fileName});
  std::optional<Value> content =
      platform::readPropertyListFile(platform::AppDirectories::library() / c.fileName);
  ASSERT_TRUE(content);
  EXPECT_EQ(differenceBetween(*content, c.expected), "");
}

INSTANTIATE_TEST_SUITE_P(Plans, RecordTableTest, ::testing::ValuesIn(planRecordCases()), recordCaseName);
INSTANTIATE_TEST_SUITE_P(Measurements, RecordTableTest, ::testing::ValuesIn(measurementRecordCases()),
                         recordCaseName);
INSTANTIATE_TEST_SUITE_P(FoodAndSport, RecordTableTest, ::testing::ValuesIn(diaryRecordCases()),
                         recordCaseName);
INSTANTIATE_TEST_SUITE_P(MedicineAndInsulin, RecordTableTest, ::testing::ValuesIn(medicineRecordCases()),
                         recordCaseName);
INSTANTIATE_TEST_SUITE_P(Services, RecordTableTest, ::testing::ValuesIn(serviceRecordCases()),
                         recordCaseName);
INSTANTIATE_TEST_SUITE_P(ActivityAndSleep, RecordTableTest, ::testing::ValuesIn(activitySleepRecordCases()),
                         recordCaseName);
INSTANTIATE_TEST_SUITE_P(OxygenAndTemperature, RecordTableTest,
                         ::testing::ValuesIn(oxygenTemperatureRecordCases()), recordCaseName);
INSTANTIATE_TEST_SUITE_P(StripsAndDevices, RecordTableTest, ::testing::ValuesIn(stripDeviceRecordCases()),
                         recordCaseName);
INSTANTIATE_TEST_SUITE_P(FavouritesAndFiles, RecordTableTest,
                         ::testing::ValuesIn(favouriteAndFileRecordCases()), recordCaseName);

// Whatever the type, the queue keeps its file the same way: a rejected entry moves to the end, accepted ones
// leave the front. Only new blood-pressure readings tell the family.
TEST_F(RecordTableTest, EveryTypesFileIsRotatedAndTrimmedLikeTheReadings) {
  Cloud4GenerateLogClass logs;
  Value first = Value::makeDictionary({{"content", "first"}, {"askTime", platform::Date{1434326400}}});
  Value second = with(first, {{"content", "second"}});
  // Two type 63 entries with change type 1; their Content values show the order the file keeps.
  ASSERT_TRUE(logs.addActionLogWithData({first, second}, 63, 1, kRecordOwner));
  auto contents = [&] {
    std::vector<std::string> texts;
    for (const Value& entry : logs.readActionLogWithDataType(63, kRecordOwner))
      texts.push_back(entry["Content"].stringValue());
    return texts;
  };

  // Moving one entry sends the front one, "first", behind "second".
  logs.moveActionLogWithDataType(63, kRecordOwner, 1);
  EXPECT_EQ(contents(), (std::vector<std::string>{"second", "first"}));
  // Deleting one entry then drops the front one, "second". runUntilIdle runs before the check so
  // the deletion has finished.
  logs.deleteActionLogWithDataType(63, kRecordOwner, 1);
  runUntilIdle();
  EXPECT_EQ(contents(), std::vector<std::string>{"first"});

  Value dialogue = Value::makeDictionary({{"dataID", "dl-1"},
                                          {"lastChangeTime", platform::Date{1434330000}},
                                          {"lat", 31.2},
                                          {"lon", 121.5},
                                          {"timeZone", 8},
                                          {"phoneCreateTime", platform::Date{1434326000}},
                                          {"toUserID", 880},
                                          {"content", "new"},
                                          {"fromUserID", 52341}});
  ASSERT_TRUE(logs.addActionLogWithData({dialogue}, 38, 1, kRecordOwner));
  logs.deleteActionLogWithDataType(38, kRecordOwner, 1);
  runUntilIdle();
  // After a type 38 entry is added and deleted, its file counts none, and the facade has recorded
  // no push.
  EXPECT_EQ(logs.countActionLogWithDataType(38, kRecordOwner), 0u);
  EXPECT_TRUE(facade->pushes.empty());
}

// Every file the cases write, read by another property-list reader, holds what our reader finds in it.
TEST_F(RecordTableTest, AnotherReaderSeesEveryFileAsWeDo) {
  // Skipped when python3 or its plistlib module cannot be run.
  if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // Every case is queued into the same library before any file is listed; the return values are
  // not checked here.
  for (const RecordCase& c : allRecordCases()) queue(c);

  fs::path script = platform::sourceTree() / "tests/Cloud4Function/support/plist_leaves.py";
  std::string command = "python3 " + shellQuoted(script.string());
  std::string ours;
  for (const std::string& name : libraryFiles()) {
    fs::path path = platform::AppDirectories::library() / name;
    // Each file path is quoted onto one command line, and our listing gets a "== name" header in
    // the same order, which the script's output has to match.
    command += " " + shellQuoted(path.string());
    ours += "== " + name + "\n";
    std::optional<Value> content = platform::readPropertyListFile(path);
    ASSERT_TRUE(content) << name;
    appendLeaves(*content, "", ours);
  }
  // Each case that should have written a file must find that file present.
  for (const RecordCase& c : allRecordCases()) {
    if (c.expected.isNull()) continue;
    EXPECT_TRUE(fs::exists(platform::AppDirectories::library() / c.fileName)) << c.name;
  }
  // stderr is merged into the output, so a script error shows up as a mismatch.
  EXPECT_EQ(outputOf(command + " 2>&1"), ours);
}

}  // namespace nxtest
