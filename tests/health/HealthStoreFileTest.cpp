// The earlier one-file form of the health store: imported once and kept aside, and kept aside untouched when
// it reads only in part.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Files.h"
#include "platform/foundation/ProcessReset.h"
#include "platform/foundation/PropertyList.h"
#include "platform/health/HealthDatabase.h"
#include "tests/health/HealthStoreFixture.h"

namespace healthtest {
namespace {

using health::AuthorizationStatus;
using platform::Date;
using platform::Value;

// Builds a quantity record in the dictionary form the earlier file keeps, with start and end both
// at `at`. Metadata is attached only when given, so a default Value leaves the key out entirely.
Value quantityRecord(const char* uuid, const char* type, double value, double at, Value metadata = {}) {
  Value record = Value::makeDictionary({{"kind", "quantity"},
                                        {"uuid", uuid},
                                        {"type", type},
                                        {"unit", "count/min"},
                                        {"value", value},
                                        {"startDate", Date{at}},
                                        {"endDate", Date{at}}});
  if (!metadata.isNull()) record.set("metadata", metadata);
  return record;
}

// A blood-pressure correlation record tagged by `id`, whose two objects are systolic 131 and
// diastolic 85 at the same time. The import test checks that 131 comes back through the
// correlation.
Value pressureRecord(const char* uuid, double at, const char* id) {
  return Value::makeDictionary({{"kind", "correlation"},
                                {"uuid", uuid},
                                {"type", kPressure},
                                {"startDate", Date{at}},
                                {"endDate", Date{at}},
                                {"metadata", Value::makeDictionary({{"id", id}})},
                                {"objects", Value::makeArray({quantityRecord("S1", kSystolic, 131, at),
                                                              quantityRecord("D1", kDiastolic, 85, at)})}});
}

// Wraps samples in the earlier file's root dictionary with fixed authorizations. The first test
// reads heart rate's 2 back as SharingAuthorized and diastolic's 1 as SharingDenied.
Value legacyDocument(Value samples) {
  return Value::makeDictionary(
      {{"authorizations", Value::makeDictionary({{kHeartRate, 2}, {kSystolic, 2}, {kDiastolic, 1}})},
       {"samples", std::move(samples)}});
}

class HealthStoreFileTest : public HealthStoreFixture {
 protected:
  // The earlier file sits in the store's own folder. The import moves it away, so later checks
  // find it by name prefix instead.
  std::filesystem::path legacyFile() const { return storeFolder() / "HealthStore.plist"; }
  void writeLegacy(const Value& document) {
    ASSERT_TRUE(platform::writePropertyListFile(legacyFile(), document));
    // Resets process-wide state so the next store call starts as after a restart and so meets the
    // file just written.
    platform::runProcessResets();
  }
  // Takes raw bytes so that a case can hand in text that is not a property list at all.
  void writeLegacyBytes(const std::string& bytes) {
    ASSERT_TRUE(platform::writeFileAtomically(legacyFile(), bytes));
    platform::runProcessResets();
  }
};

TEST_F(HealthStoreFileTest, AnEarlierFileIsImportedOnceAndKeptAside) {
  Value document = legacyDocument(
      Value::makeArray({quantityRecord("H1", kHeartRate, 66, 100, Value::makeDictionary({{"id", "a"}})),
                        pressureRecord("P1", 100, "a")}));
  writeLegacy(document);

  auto heartRates = query(kHeartRate);
  EXPECT_EQ(ids(heartRates), std::vector<std::string>{"a"});
  EXPECT_EQ(heartRates->front()->uuid(), "H1");
  auto pressures = query(kPressure);
  ASSERT_EQ(pressures->size(), 1u);
  auto kept = std::dynamic_pointer_cast<const health::Correlation>(pressures->front());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->uuid(), "P1");
  EXPECT_EQ(kept->objectOfType(kSystolic)->value(), 131);
  EXPECT_EQ(store.authorizationStatusForType(kHeartRate), AuthorizationStatus::SharingAuthorized);
  EXPECT_EQ(store.authorizationStatusForType(kDiastolic), AuthorizationStatus::SharingDenied);
  // The file is moved aside, not deleted: exactly one imported- copy remains, and it reads back
  // equal to what was written.
  EXPECT_FALSE(std::filesystem::exists(legacyFile()));
  auto imported = filesStartingWith("HealthStore.plist.imported-");
  ASSERT_EQ(imported.size(), 1u);
  EXPECT_EQ(platform::readPropertyListFile(imported.front()), document);

  // The same file found again (the process ended before it was moved aside) adds nothing, and keeps the
  // statuses set since.
  health::HealthDatabase::shared().setAuthorizationStatus(kDiastolic, AuthorizationStatus::SharingAuthorized);
  // A second copy of the same document leaves both counts at one. It also leaves in place the
  // diastolic status set after the first import, instead of the denial the file holds.
  writeLegacy(document);
  EXPECT_EQ(query(kHeartRate)->size(), 1u);
  EXPECT_EQ(query(kPressure)->size(), 1u);
  EXPECT_EQ(store.authorizationStatusForType(kDiastolic), AuthorizationStatus::SharingAuthorized);
}

TEST_F(HealthStoreFileTest, AFileThatReadsOnlyInPartIsKeptAsideUntouched) {
  // The second sample has a kind and a uuid but no type, value or dates, so it cannot be read
  // while H1 still can.
  Value unreadableSample = legacyDocument(
      Value::makeArray({quantityRecord("H1", kHeartRate, 66, 100, Value::makeDictionary({{"id", "a"}})),
                        Value::makeDictionary({{"kind", "quantity"}, {"uuid", "H2"}})}));
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> imported;
  };
  // A partly readable file imports only "a". An array root and a truncated document import
  // nothing. In every case the bytes end up in one damaged- file.
  const Case cases[] = {
      {"one unreadable sample", *platform::propertyListXml(unreadableSample), {"a"}},
      {"a wrong root",
       *platform::propertyListXml(Value::makeArray({quantityRecord("H1", kHeartRate, 66, 100)})),
       {}},
      {"not a property list", "<?xml version=\"1.0\"?><plist><dict><key>samples", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the damaged- count and the imported ids belong to
    // this case alone.
    for (const auto& aside : filesStartingWith("HealthStore.plist.")) std::filesystem::remove(aside);
    std::filesystem::remove(storeFolder() / "HealthStore.sqlite");
    writeLegacyBytes(c.bytes);

    EXPECT_EQ(ids(query(kHeartRate)), c.imported);
    // Asking and saving after the failed import shows the store still works, and the reset ends
    // the process before the asides are inspected.
    ask({kHeartRate});
    EXPECT_TRUE(save({pulse(70, 200, "new")})->success);
    platform::runProcessResets();

    auto damaged = filesStartingWith("HealthStore.plist.damaged-");
    ASSERT_EQ(damaged.size(), 1u);
    // The aside holds exactly the bytes written, even when part of them was imported.
    EXPECT_EQ(platform::readTextFile(damaged.front()), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(legacyFile()));
  }
}

// A file found readable by others is kept aside its owner's alone, imported or not, and so is every file the
// store leaves in its folder.
TEST_F(HealthStoreFileTest, AnEarlierFileFoundReadableByOthersIsKeptAsideTheOwnersAlone) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* keptAs;
  };
  const Case cases[] = {
      {"imported",
       *platform::propertyListXml(legacyDocument(Value::makeArray(
           {quantityRecord("H1", kHeartRate, 66, 100, Value::makeDictionary({{"id", "a"}}))}))),
       "HealthStore.plist.imported-"},
      {"not a property list", "<?xml version=\"1.0\"?><plist><dict><key>samples",
       "HealthStore.plist.damaged-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0644 leaves the file readable by group and others.
    ASSERT_TRUE(platform::writeFileAtomically(legacyFile(), c.bytes, 0644));
    platform::runProcessResets();

    // The count is the first store use, which runs the import or the move aside. Only its presence
    // is checked.
    EXPECT_TRUE(count(kHeartRate));
    ASSERT_EQ(filesStartingWith(c.keptAs).size(), 1u);
    // Every entry the store leaves in its folder must be owner read and write only, with no other
    // bit set.
    for (const auto& entry : std::filesystem::directory_iterator(storeFolder()))
      EXPECT_EQ(entry.status().permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << entry.path();
  }
}

}  // namespace
}  // namespace healthtest
