#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "tests/Cloud4Function/support/ForeignLayouts.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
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
  // A whole queue as another writer leaves it: the file alone.
  void write(const Array& entries) { writeBytes(*platform::propertyListXml(Value(entries))); }
  void writeBytes(const std::string& bytes) {
    fs::remove(QueueJournal::pathFor(path()));
    ASSERT_TRUE(platform::writeFileAtomically(path(), bytes));
  }
  // The file as every other reader reads it, once the queue is folded into it.
  Value onDisk() const {
    PropertyListArrayFile(path()).fold();
    return platform::readPropertyListFile(path()).value_or(Value());
  }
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

// A visit hands over the entries in order, across its windows and from the file and the journal alike, and
// stops where told; either way it answers the queue's length.
TEST_F(PropertyListArrayFileTest, AVisitHandsOverEveryEntryInOrderUntilTold) {
  Array inFile, appended;
  for (int i = 0; i < 70; ++i) inFile.push_back(Value::makeDictionary({{"n", i}, {"Note", "\t<dict>"}}));
  for (int i = 70; i < 130; ++i) appended.push_back(Value(std::to_string(i)));
  write(inFile);
  PropertyListArrayFile file(path());
  ASSERT_TRUE(file.append(appended));
  const Array all = *file.read();

  for (std::size_t stopAfter :
       {std::size_t{1}, std::size_t{50}, std::size_t{51}, all.size(), all.size() + 1}) {
    SCOPED_TRACE(stopAfter);
    Array visited;
    EXPECT_EQ(file.visit([&](const Value& entry) {
      visited.push_back(entry);
      return visited.size() < stopAfter;
    }),
              all.size());
    EXPECT_EQ(visited, Array(all.begin(), all.begin() + std::min(stopAfter, all.size())));
  }
  EXPECT_EQ(
      PropertyListArrayFile(path().parent_path() / "none.plist").visit([](const Value&) { return true; }),
      std::nullopt);
}

// Another writer's layout is read through the parser, never guessed from lines; the next change writes the
// file in the writer's layout, each entry's own bytes kept.
TEST_F(PropertyListArrayFileTest, FilesInAnotherLayoutAreReadAsTheParserReadsThem) {
  for (const nxtest::ForeignLayout& layout : nxtest::foreignLayouts()) {
    SCOPED_TRACE(layout.what);
    writeBytes(layout.xml);
    const Array all = platform::readPropertyListFile(path()).value_or(Value()).array();
    ASSERT_EQ(onDisk(), Value(all)) << "every reader takes it for an array";

    PropertyListArrayFile file(path());
    EXPECT_EQ(file.count(), all.size());
    EXPECT_EQ(file.read(), all);
    EXPECT_EQ(file.readRange(all.size() - 1, 5),
              Array(all.end() - std::min<std::size_t>(all.size(), 1), all.end()));
    ASSERT_TRUE(file.append({Value("after")}));
    Array after = all;
    after.push_back("after");
    EXPECT_EQ(onDisk(), Value(after));
    std::string bytes = platform::readTextFile(path()).value_or("");
    EXPECT_TRUE(bytes.starts_with(PropertyListArrayLayout::kHeader)) << bytes;
    EXPECT_TRUE(
        bytes.ends_with("\n\t<string>after</string>\n" + std::string(PropertyListArrayLayout::kClosing)))
        << bytes;
    EXPECT_EQ(file.removeFirst(1), Array(after.begin(), after.begin() + 1));
  }
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(path().parent_path()))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      aside.push_back(entry.path());
  EXPECT_TRUE(aside.empty()) << aside.front();
}

// What the process knows of a file, whether from its own write or from a check ahead of an append, is keyed
// by the file's identity: a change by anyone else is read afresh. A writer that changes the file alone leaves
// the journal, whose entries were reported queued: they follow what the file then holds.
TEST_F(PropertyListArrayFileTest, AFileChangedByAnotherWriterIsReadAfresh) {
  struct Case {
    const char* what;
    std::function<void()> change;
    Array expected;
    bool journalStays = true;
  };
  auto inPlace = [this](const Array& entries) {
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << *platform::propertyListXml(Value(entries));
  };
  for (const Case& c : {
           Case{"replaced",
                [this] {
                  write({7, 8, 9});
                },
                {7, 8, 9},
                false},
           Case{"rewritten in place",
                [&] {
                  inPlace({3, 4, 5});
                },
                {3, 4, 5}},
           Case{"rewritten in place in another layout", [&] { inPlace({}); }, {}},
           Case{"removed", [this] { fs::remove(path()); }, {}},
       }) {
    for (bool checkedAhead : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (checkedAhead ? ", checked ahead" : ", written here"));
      PropertyListArrayFile file(path());
      write({1, 2});
      if (checkedAhead) {
        file.prepare();
      } else {
        ASSERT_TRUE(file.append({Value(0)}));
        ASSERT_EQ(file.count(), 3u);
      }
      c.change();
      Array now = c.expected;
      if (!checkedAhead && c.journalStays) now.push_back(0);
      if (!checkedAhead) {
        EXPECT_EQ(file.count().value_or(0), now.size());
        EXPECT_EQ(file.read().value_or(Array{}), now);
      }
      ASSERT_TRUE(file.append({Value(10)}));
      Array after = now;
      after.push_back(10);
      EXPECT_EQ(onDisk(), Value(after));
      EXPECT_EQ(file.read(), after);
    }
  }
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
