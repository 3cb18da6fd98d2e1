/*
 * Checks the cache behind InterfaceDocuments::read: a parsed file comes back as the same result
 * until it changes on disk, a process reset empties the cache, missing files and files that are
 * not a JSON object give nothing, and past kMaximumKept the least recently used entry is dropped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/foundation/ProcessReset.h"
#include "platform/ui/interface/InterfaceDocuments.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::InterfaceDocuments;

class InterfaceDocumentsTest : public nxtest::TestEnvironment {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::filesystem::path path = dataDirectory() / name;
    // Overwrites the file each time, so tests can edit it in place.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(InterfaceDocumentsTest, KeepsAParsedFileUntilItChangesOrTheProcessResets) {
  auto path = write("Card.json", R"({"view": {"kind": "Label"}})");
  auto first = InterfaceDocuments::read(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(InterfaceDocuments::read(path), first);

  // Same size, later time: the edit is read.
  write("Card.json", R"({"view": {"kind": "Image"}})");
  // Label and Image have the same length, so only the modification time, moved two seconds ahead,
  // tells the cache of the edit.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  auto edited = InterfaceDocuments::read(path);
  ASSERT_TRUE(edited);
  EXPECT_EQ((*edited)["view"]["kind"].string(), "Image");

  platform::runProcessResets();
  EXPECT_NE(InterfaceDocuments::read(path), edited);
}

TEST_F(InterfaceDocumentsTest, MissingOrNonObjectFilesAreNotKept) {
  EXPECT_FALSE(InterfaceDocuments::read(dataDirectory() / "Missing.json"));
  auto path = write("List.json", "[1, 2]");
  EXPECT_FALSE(InterfaceDocuments::read(path));
  write("List.json", R"({"objects": []})");
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_TRUE(InterfaceDocuments::read(path));
}

TEST_F(InterfaceDocumentsTest, LetsTheLeastRecentlyUsedGoBeyondTheBound) {
  auto oftenUsed = write("Often.json", "{}");
  auto rarelyUsed = write("Rarely.json", "{}");
  auto often = InterfaceDocuments::read(oftenUsed);
  auto rarely = InterfaceDocuments::read(rarelyUsed);
  // The loop reads kMaximumKept minus one new screens, so together with Often and Rarely there is
  // one entry too many; touching Often on each pass leaves Rarely least recent, and it alone is
  // dropped.
  for (std::size_t i = 0; i + 1 < InterfaceDocuments::kMaximumKept; ++i) {
    InterfaceDocuments::read(oftenUsed);
    InterfaceDocuments::read(write("Screen" + std::to_string(i) + ".json", "{}"));
  }
  EXPECT_EQ(InterfaceDocuments::read(oftenUsed), often);
  EXPECT_NE(InterfaceDocuments::read(rarelyUsed), rarely);
}

}  // namespace
