#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TestEnvironment.h"

namespace {

using platform::Array;
using platform::Value;

// Entries that could mislead a reader of the text: tags, tabs and newlines inside texts and keys, nesting,
// empty containers, multi-line data, and top-level entries that are not dictionaries.
Array trickyEntries() {
  platform::Data bytes(100);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return {
      Value::makeDictionary({{"Note", "line\n\t<dict>\n\t</dict>\n\t<tab"}, {"\n\t<key>", 1}}),
      Value("\t<dict>\n</array>\n</plist>\n"),
      Value::makeDictionary(
          {{"a",
            Value::makeDictionary({{"b", Value::makeArray({1, Value::makeDictionary({{"c", "x"}})})}})}}),
      Value::makeDictionary(),
      Value::makeArray(),
      Value(bytes),
      Value::makeDictionary({{"when", platform::Date{1434326400}}, {"real", 1.5}, {"yes", true}, {"n", -5}}),
      Value::makeArray({Value::makeArray({"deep"})}),
  };
}

class PropertyListArrayFileTest : public nxtest::TestEnvironment {
 protected:
  std::filesystem::path path() const { return platform::AppDirectories::library() / "list.plist"; }
  void write(const Array& entries) { ASSERT_TRUE(platform::writePropertyListFile(path(), Value(entries))); }
  Value onDisk() const { return platform::readPropertyListFile(path()).value_or(Value()); }
};

TEST_F(PropertyListArrayFileTest, FrontOperationsOnTheTextAgreeWithTheParsedList) {
  const Array all = trickyEntries();
  for (std::size_t k = 0; k <= all.size() + 1; ++k) {
    SCOPED_TRACE(k);
    const std::size_t cut = std::min(k, all.size());
    Array front(all.begin(), all.begin() + cut), back(all.begin() + cut, all.end());

    write(all);
    PropertyListArrayFile file(path());
    EXPECT_EQ(file.count(), all.size());
    EXPECT_EQ(file.readRange(0, k), front);

    EXPECT_EQ(file.removeFirst(k), front);
    EXPECT_EQ(onDisk(), Value(back));
    ASSERT_TRUE(file.append({Value("after")}));
    back.push_back("after");
    EXPECT_EQ(onDisk(), Value(back));

    write(all);
    file.moveFirstToEnd(k);
    Array rotated = all;
    if (k <= all.size()) std::rotate(rotated.begin(), rotated.begin() + k, rotated.end());
    EXPECT_EQ(file.read(), rotated);
  }
}

TEST_F(PropertyListArrayFileTest, FilesInAnotherLayoutAreReadWholeAndRewrittenInTheWritersLayout) {
  const Array all = trickyEntries();
  // The same entries as another writer may lay them out: without the document type line.
  std::string other = *platform::propertyListXml(Value(all));
  other.erase(other.find("<!DOCTYPE"), other.find("<plist") - other.find("<!DOCTYPE"));
  ASSERT_TRUE(platform::writeFileAtomically(path(), other));
  ASSERT_EQ(onDisk(), Value(all));

  PropertyListArrayFile file(path());
  EXPECT_EQ(file.count(), all.size());
  EXPECT_EQ(file.readRange(0, 2), Array(all.begin(), all.begin() + 2));
  EXPECT_EQ(file.removeFirst(1), Array{all[0]});
  EXPECT_EQ(platform::readTextFile(path()),
            platform::propertyListXml(Value(Array(all.begin() + 1, all.end()))));

  ASSERT_TRUE(platform::writePropertyListFile(path(), Value(Array{})));  // "<array/>"
  EXPECT_EQ(file.count(), 0u);
  EXPECT_EQ(file.removeFirst(3), Array{});
  file.moveFirstToEnd(0);
  ASSERT_TRUE(file.append({Value(1), Value(2)}));
  EXPECT_EQ(file.read(), (Array{1, 2}));
}

TEST_F(PropertyListArrayFileTest, SingleRecordRootsAreReadButNeverCutOrRotated) {
  Value record = Value::makeDictionary({{"n", 1}});
  ASSERT_TRUE(platform::writePropertyListFile(path(), record));
  PropertyListArrayFile file(path());
  EXPECT_EQ(file.readRoot(), record);
  EXPECT_EQ(file.read(), std::nullopt);
  EXPECT_EQ(file.removeFirst(1), std::nullopt);
  file.moveFirstToEnd(1);
  EXPECT_FALSE(file.update([](Array& entries) { entries.clear(); }));
  EXPECT_EQ(onDisk(), record);
}

}  // namespace
