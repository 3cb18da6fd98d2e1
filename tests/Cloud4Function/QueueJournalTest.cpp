// How a queue reads its journal after a process was killed or the disk damaged it: a record cut short is
// dropped, a damaged one is kept aside with everything after it, a fold cut short after it put the file in
// place keeps the records written since it began, and a journal that builds on other entries than its file
// holds is kept aside.

#include <gtest/gtest.h>

#include <filesystem>

#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/QueueEntries.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;

QueueDigest digestOf(const Array& entries) {
  QueueDigest digest;
  for (const QueueEntry& entry : NewEntries::of(entries)->placedAt(0, false)) digest.add(entry.hash);
  return digest;
}

std::string appendOf(const Array& entries) {
  return QueueJournal::appendRecord(*NewEntries::of(entries), "").bytes;
}

class QueueJournalTest : public nxtest::TestEnvironment {
 protected:
  fs::path path() const { return platform::AppDirectories::library() / "queue.plist"; }
  fs::path journal() const { return QueueJournal::pathFor(path()); }
  void writeFile(const Array& entries) {
    ASSERT_TRUE(platform::writePropertyListFile(path(), Value(entries)));
  }
  void writeJournal(const std::string& bytes) {
    ASSERT_TRUE(platform::writeFileAtomically(journal(), bytes));
  }
  std::vector<std::string> keptAside() const {
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(path().parent_path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        kept.push_back(entry.path().filename().string());
    return kept;
  }
};

TEST_F(QueueJournalTest, WhatAJournalLeftByAKillOrDamageReadsAs) {
  const Array file = {"a", "b"};
  const std::string header = QueueJournal::header(digestOf(file));
  const std::string addC = appendOf({"c"}), addD = appendOf({"d"});
  const std::string removeOne = QueueJournal::countRecord(QueueJournal::Record::Kind::RemoveFirst, 1);
  std::string damagedC = addC;
  damagedC[damagedC.size() / 2] ^= 0x20;
  struct Case {
    const char* what;
    std::string journal;
    Array queue;
    bool keptAside;
  };
  for (const Case& c : {
           Case{"whole records", header + addC + removeOne + addD, {"b", "c", "d"}, false},
           Case{"the last record cut short",
                header + addC + addD.substr(0, addD.size() - 3),
                {"a", "b", "c"},
                false},
           Case{"only its length written", header + addC + addD.substr(0, 5), {"a", "b", "c"}, false},
           Case{"its making cut short", header.substr(0, 11), {"a", "b"}, false},
           Case{"a damaged record before others", header + damagedC + addD, {"a", "b"}, true},
           Case{"a damaged header", "NXQJRNL1" + std::string(24, '\0') + addC, {"a", "b"}, true},
           Case{"built on other entries", QueueJournal::header(digestOf({"a"})) + addC, {"a", "b"}, true},
       }) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : keptAside()) fs::remove(path().parent_path() / name);
    writeFile(file);
    writeJournal(c.journal);
    PropertyListArrayFile queue(path());
    EXPECT_EQ(queue.read(), c.queue);
    EXPECT_EQ(keptAside().size(), c.keptAside ? 1u : 0u);
    // The queue folds from there, and goes on after.
    ASSERT_TRUE(queue.fold());
    EXPECT_EQ(platform::readPropertyListFile(path()), Value(c.queue));
    ASSERT_TRUE(queue.append({"e"}));
    Array after = c.queue;
    after.push_back("e");
    ASSERT_TRUE(queue.fold());
    EXPECT_EQ(platform::readPropertyListFile(path()), Value(after));
    EXPECT_FALSE(fs::exists(journal()));
  }
}

// The fold wrote its mark and put the new file in place, then the process was killed before the new
// journal: the records written while it copied (after the mark's `covered`) are still owed.
TEST_F(QueueJournalTest, AFoldCutShortAfterItsFileKeepsTheRecordsWrittenMeanwhile) {
  const Array before = {"a", "b"};
  const std::string header = QueueJournal::header(digestOf(before));
  const std::string folded = header + appendOf({"c"});
  const Array foldedQueue = {"a", "b", "c"};
  const std::string meanwhile =
      appendOf({"d"}) + QueueJournal::countRecord(QueueJournal::Record::Kind::RemoveFirst, 1);
  writeFile(foldedQueue);
  writeJournal(folded + meanwhile + QueueJournal::foldedIntoRecord(digestOf(foldedQueue), folded.size()));

  PropertyListArrayFile queue(path());
  EXPECT_EQ(queue.read(), (Array{"b", "c", "d"}));
  EXPECT_TRUE(keptAside().empty());
  ASSERT_TRUE(queue.fold());
  EXPECT_EQ(platform::readPropertyListFile(path()), Value(Array{"b", "c", "d"}));
}

}  // namespace
