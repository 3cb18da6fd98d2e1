/*
 * Tests the object store behind the app's records against a real SQLite file. StoreFixture
 * supplies the context, save and restart, and each test writes records, reopens the stack and
 * checks what comes back. Helpers read the file directly, as raw bytes or as row counts seen by
 * SQLite, sometimes on a lone copy without the write-ahead log. That lets assertions tell what is
 * on disk apart from what the context only holds in memory. The cases cover live-record identity,
 * fetches over unsaved changes, failed and partial saves, syncing, deletes, secrets, an older
 * model, a damaged file, and the new-store callback across a killed process.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DiskFlushes.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/model/FestivalActivities.h"
#include "store/model/MeasureRemind.h"
#include "store/model/StoreModel.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

using objectstore::FetchRequest;
using objectstore::Predicate;

// Reads the whole file into a string. A file that cannot be opened gives an empty string, because
// the stream's buffer is at end from the start, so a missing log adds nothing.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the order of the list it is given and puts -1 for a reading without a systolic value, so
// expectations compare plain number lists.
std::vector<std::int64_t> systolics(const std::vector<std::shared_ptr<BPMeasureResult>>& readings) {
  std::vector<std::int64_t> values;
  for (const auto& reading : readings) values.push_back(reading->sys().value_or(-1));
  return values;
}

// Rows of the reading table as SQLite itself reads the file; -1 when the file holds no such table.
int readingRows(const std::filesystem::path& file) {
  // The handle is closed even when the open fails, because sqlite3_open can still hand back a
  // connection that has to be released; closing a null handle is harmless.
  sqlite3* db = nullptr;
  int rows = -1;
  // A separate connection sees only committed data, which is how the tests prove that something
  // did or did not reach storage.
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* count = nullptr;
    // A failed prepare, such as a missing table or a file that is not a database, or a failed step
    // leaves rows at -1. A result of 0 therefore means the table exists but is empty.
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM \"BPMeasureResult\"", -1, &count, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
      rows = sqlite3_column_int(count, 0);
    // Called whether or not the prepare succeeded; finalizing a null statement does nothing.
    sqlite3_finalize(count);
  }
  sqlite3_close(db);
  return rows;
}

// The same for a copy of the file alone, without its write-ahead log.
int readingRowsInACopyOf(const std::filesystem::path& file, const std::filesystem::path& folder) {
  // Only the main file is copied. Rows that still sit in the log are invisible to the copy, so a
  // count here measures what has been checkpointed into the file.
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(file, folder / file.filename());
  int rows = readingRows(folder / file.filename());
  // Removing the folder lets a later call copy again, since copy_file with default options throws
  // when the target already exists.
  std::filesystem::remove_all(folder);
  return rows;
}

// An empty subclass, so every test below runs with StoreFixture's set-up and tear-down under this
// suite's name.
class ObjectStoreTest : public StoreFixture {};

// The store file is created lazily: it is absent until the context is first requested.
TEST_F(ObjectStoreTest, FirstAccessCreatesTheStoreFileInDocuments) {
  EXPECT_FALSE(std::filesystem::exists(storeFile()));
  ASSERT_NE(context(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(storeFile()));
}

// Each start opens the store; one that finds it up to date keeps its identity and writes nothing (a write
// would cost a synced commit on every start).
TEST_F(ObjectStoreTest, OpeningAnUpToDateStoreKeepsItsIdentityAndWritesNothing) {
  // The identifier is taken from the first open, before the restart, so the comparison below spans
  // two openings of the same file.
  std::string identity = StoreStack::shared().persistentStoreCoordinator()->identifier();
  ASSERT_FALSE(identity.empty());
  restart();
  // The bytes are captured after the reopen, so the checks below also catch writes made by the
  // identifier query itself.
  auto log = storeFile().string() + "-wal";
  std::string before = fileBytes(storeFile());

  EXPECT_EQ(StoreStack::shared().persistentStoreCoordinator()->identifier(), identity);
  // A missing log and an empty log both count as zero.
  EXPECT_EQ(std::filesystem::exists(log) ? std::filesystem::file_size(log) : 0u, 0u);
  EXPECT_EQ(fileBytes(storeFile()), before);
}

TEST_F(ObjectStoreTest, RecordsAndRelationshipsSurviveARestart) {
  {
    auto user = makeUser("13800138000", 501);
    // The note is a dictionary value, which the store has to archive and restore intact, including
    // non-ASCII text.
    user->setUserNote(platform::Value::makeDictionary({{"UserNote", "早上测量"}}));
    auto first = makeReading(60, 121);
    first->setWave(platform::Data{0x2C, 0x01, 0x00});
    user->addBpMeasureResultObject(first);
    user->addBpMeasureResultObject(makeReading(120, 122));
    auto member = makeMember(user, 777);
    // A member's readings use their own relationship, spelled as it stands, separate from the
    // owner's.
    member->addBpMeasureReasultObject(makeReading(180, 140));
    auto remind = context()->insertNewObject<MeasureRemind>();
    remind->setRemindID("r1");
    member->addMeasureRemindObject(remind);
    ASSERT_TRUE(save());
  }
  restart();

  auto users = context()->fetch<User>(FetchRequest{});
  ASSERT_EQ(users.size(), 1u);
  auto user = users.front();
  EXPECT_EQ(user->userNote()["UserNote"].string(), "早上测量");
  auto own = user->bpMeasureResult();
  // The expectation fixes the order of the owner's list as well as its contents.
  EXPECT_EQ(systolics(own), (std::vector<std::int64_t>{121, 122}));
  EXPECT_EQ(own.front()->wave(), (platform::Data{0x2C, 0x01, 0x00}));
  // The test never sets these three fields, so they show the values a reading gets from
  // makeReading or the model's defaults, and that those values survive storage.
  EXPECT_EQ(own.front()->takeMedicine(), -1);
  EXPECT_EQ(own.front()->bpMood(), 0);
  EXPECT_EQ(own.front()->weather(), "--,--,--,3200");
  EXPECT_EQ(own.front()->user(), user);  // the same live record, not a copy
  EXPECT_EQ(own.front()->memberUser(), nullptr);

  auto members = user->memberUser();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members.front()->user(), user);
  auto memberReadings = members.front()->bpMeasureReasult();
  EXPECT_EQ(systolics(memberReadings), (std::vector<std::int64_t>{140}));
  // A member's reading has no owning user, because the two relationships are independent.
  EXPECT_EQ(memberReadings.front()->user(), nullptr);
  ASSERT_EQ(members.front()->measureRemind().size(), 1u);
  EXPECT_EQ(members.front()->measureRemind().front()->remindID(), "r1");
}

// Fetching twice, following a relationship back and looking up by object ID must all give the same
// pointer: the context keeps one live object per row.
TEST_F(ObjectStoreTest, EveryRoadToARowGivesTheSameLiveRecord) {
  auto user = makeUser("a", 1);
  user->addBpMeasureResultObject(makeReading(60));
  ASSERT_TRUE(save());
  restart();

  FetchRequest all;
  auto fetchedOnce = context()->fetch<BPMeasureResult>(all);
  auto fetchedAgain = context()->fetch<BPMeasureResult>(all);
  ASSERT_EQ(fetchedOnce.size(), 1u);
  EXPECT_EQ(fetchedOnce.front(), fetchedAgain.front());
  auto owner = fetchedOnce.front()->user();
  EXPECT_EQ(owner->bpMeasureResult().front(), fetchedOnce.front());
  EXPECT_EQ(context()->existingObjectWithID(owner->objectID()), owner);
}

TEST_F(ObjectStoreTest, MovingAReadingBetweenOwnersUpdatesBothSides) {
  auto first = makeUser("a", 1), second = makeUser("b", 2);
  auto reading = makeReading(60), other = makeReading(120);
  first->addBpMeasureResultObject(reading);
  first->addBpMeasureResultObject(other);
  ASSERT_TRUE(save());
  restart();
  // Records held from before the restart belong to the closed context, so both users are looked up
  // again.
  first = NXUserDatabaseControllerYQ::getOneUser("a");
  second = NXUserDatabaseControllerYQ::getOneUser("b");
  // Both sets are loaded first, so the move has to update lists that are already cached in memory
  // on both sides.
  ASSERT_EQ(first->bpMeasureResult().size(), 2u);  // both sets loaded before the move
  ASSERT_TRUE(second->bpMeasureResult().empty());

  reading = first->bpMeasureResult().front();
  // Adding the reading to the second user removes it from the first, because a reading has a
  // single owner.
  second->addBpMeasureResultObject(reading);
  EXPECT_EQ(first->bpMeasureResult().size(), 1u);
  EXPECT_EQ(second->bpMeasureResult(), (std::vector<std::shared_ptr<BPMeasureResult>>{reading}));
  EXPECT_EQ(reading->user(), second);
  // Passing the first user's own list removes everything it still owns.
  first->removeBpMeasureResult(first->bpMeasureResult());
  EXPECT_TRUE(first->bpMeasureResult().empty());
  ASSERT_TRUE(save());
  restart();
  EXPECT_TRUE(NXUserDatabaseControllerYQ::getOneUser("a")->bpMeasureResult().empty());
  EXPECT_EQ(NXUserDatabaseControllerYQ::getOneUser("b")->bpMeasureResult().size(), 1u);
  // Removal only detaches, so both reading rows remain, one now without an owner.
  EXPECT_EQ(context()->fetch<BPMeasureResult>(FetchRequest{}).size(), 2u);  // detached, not deleted
}

TEST_F(ObjectStoreTest, AnUnsavedChangeOutlivesEveryReferenceToItsRecord) {
  makeUser("a", 1)->addBpMeasureResultObject(makeReading(60, 120));
  ASSERT_TRUE(save());
  restart();
  // The fetched pointer is a temporary that dies at the end of this statement, so only the context
  // can keep the changed record alive until the next fetch and save.
  context()->fetch<BPMeasureResult>(FetchRequest{}).front()->setSys(175);
  // Nothing outside the context holds the record now; a fetch must still see the change.
  EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(FetchRequest{})), (std::vector<std::int64_t>{175}));
  ASSERT_TRUE(save());
  restart();
  EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(FetchRequest{})), (std::vector<std::int64_t>{175}));
}

TEST_F(ObjectStoreTest, FetchesSeeUnsavedInsertsChangesAndDeletes) {
  auto user = makeUser("a", 1);
  std::shared_ptr<BPMeasureResult> changed, deleted;
  user->addBpMeasureResultObject(makeReading(60, 120));
  user->addBpMeasureResultObject(changed = makeReading(120, 130));
  user->addBpMeasureResultObject(deleted = makeReading(180, 160));
  ASSERT_TRUE(save());

  // Three kinds of pending change are made without saving: an edit (130 to 170), a delete (160)
  // and two inserts, 150 owned and 190 unowned.
  changed->setSys(170);
  context()->deleteObject(deleted);
  user->addBpMeasureResultObject(makeReading(240, 150));
  auto unowned = makeReading(300, 190);  // pending, but nobody's

  FetchRequest high;
  // Worked through: the predicate keeps the user's readings with sys at least 140. That excludes
  // 120 and 130, the deleted 160 and the unowned 190, and descending order gives 170 then 150.
  high.predicate =
      Predicate::related("user", user) && Predicate::compare("sys", Predicate::Operator::GreaterOrEqual, 140);
  high.sortDescriptors = {{"sys", false}};
  EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(high)), (std::vector<std::int64_t>{170, 150}));
  // The relationship itself now holds three readings, 120, 170 and 150, because the delete also
  // took the reading out of the owner's list.
  EXPECT_EQ(systolics(user->bpMeasureResult()).size(), 3u);

  // The limit is applied after pending changes are merged and sorted, so the first result is the
  // edited 170.
  high.fetchLimit = 1;
  EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(high)), (std::vector<std::int64_t>{170}));

  ASSERT_TRUE(save());
  // A limit of 0 means no limit. After the save the same answer has to come from the file.
  high.fetchLimit = 0;
  EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(high)), (std::vector<std::int64_t>{170, 150}));
}

TEST_F(ObjectStoreTest, ListConditionsAnswerAlikeFromTheFileAndFromUnsavedChanges) {
  auto user = makeUser("a", 1);
  auto other = makeUser("b", 2);
  // makeReading(s) is named "id-<s>"; readings 60 and 120 are saved, 180 and 240 only pending.
  user->addBpMeasureResultObject(makeReading(60, 120));
  user->addBpMeasureResultObject(makeReading(120, 130));
  other->addBpMeasureResultObject(makeReading(60, 140));
  ASSERT_TRUE(save());
  user->addBpMeasureResultObject(makeReading(180, 150));
  auto moved = makeReading(240, 160);
  other->addBpMeasureResultObject(moved);

  struct Case {
    const char* name;
    Predicate predicate;
    std::vector<std::int64_t> systolics;
  };
  // The list holds names that match saved readings, pending readings and nothing at all, plus a
  // null value that must match nothing and must not break the query.
  platform::Array named{"id-60", "id-180", "id-240", "id-999", platform::Value()};
  // Worked through for the first case: id-60 matches both saved readings, 120 and 140. id-180 and
  // id-240 match the pending 150 and 160, and the result in ascending order is 120, 140, 150, 160.
  // The dates case matches only the reading made at offset 120, whose systolic value is 130.
  const Case cases[] = {
      {"texts", Predicate::in("bpDataID", named), {120, 140, 150, 160}},
      {"texts of one owner",
       Predicate::related("user", user) && Predicate::in("bpDataID", named),
       {120, 150}},
      {"numbers", Predicate::in("sys", {130, 150, 999}), {130, 150}},
      {"dates", Predicate::in("bpMeasureDate", {platform::Date{nxtest::kTestStartSeconds + 120}}), {130}},
      {"an empty list", Predicate::in("bpDataID", {}), {}},
  };
  FetchRequest request;
  request.sortDescriptors = {{"sys", true}};
  for (const Case& c : cases) {
    request.predicate = c.predicate;
    // The case name is streamed into the failure message, so a failing row of the table can be
    // identified.
    EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(request)), c.systolics) << c.name;
  }
  // Pending changes decided in memory, then the same question answered by the file alone.
  user->addBpMeasureResultObject(moved);
  ASSERT_TRUE(save());
  restart();
  user = NXUserDatabaseControllerYQ::getOneUser("a");
  request.predicate = Predicate::related("user", user) && Predicate::in("bpDataID", named);
  EXPECT_EQ(systolics(context()->fetch<BPMeasureResult>(request)),
            (std::vector<std::int64_t>{120, 150, 160}));
}

TEST_F(ObjectStoreTest, AFailedSaveKeepsEveryChangePendingForTheNextSave) {
  auto user = makeUser("a", 1);
  ASSERT_TRUE(save());

  sqlite3* other = nullptr;
  // A second connection holding an exclusive transaction makes the store's commit fail on the lock
  // while the changes below are pending.
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  user->setName("renamed");
  user->addBpMeasureResultObject(makeReading(60));
  objectstore::StoreError error;
  // The error object receives a non-empty message when the save fails.
  EXPECT_FALSE(context()->save(&error));
  EXPECT_FALSE(error.message.empty());
  // The controller's locked save passes on the same failure instead of reporting success.
  EXPECT_FALSE(NXCommDataController::saveDataToCoredataLock(context()));  // the real outcome, not always yes
  EXPECT_TRUE(context()->hasChanges());
  // Releasing the lock lets the retry below succeed with the same pending changes.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(save());
  restart();
  auto reloaded = context()->fetch<User>(FetchRequest{});
  ASSERT_EQ(reloaded.size(), 1u);
  EXPECT_EQ(reloaded.front()->name(), "renamed");
  EXPECT_EQ(reloaded.front()->bpMeasureResult().size(), 1u);
}

TEST_F(ObjectStoreTest, ASaveThatFailsHalfwayWritesNothing) {
  auto user = makeUser("a", 1);
  ASSERT_TRUE(save());
  // The reading's row is written before the user's note, which cannot be archived, stops the save.
  user->addBpMeasureResultObject(makeReading(60));
  // The raw attribute setter bypasses the typed one, storing a dictionary with a null entry that
  // cannot be archived.
  user->setAttributeValue(User::kUserNote,
                          platform::Value::makeDictionary({{"UserNote", platform::Value()}}));
  EXPECT_FALSE(save());
  // A count of 0, rather than 1 or -1, shows that the reading's row was rolled back along with the
  // failed save.
  EXPECT_EQ(readingRows(storeFile()), 0);

  // Replacing only the note lets the still-pending reading go in with the next save.
  user->setUserNote(platform::Value::makeDictionary({{"UserNote", "fine"}}));
  ASSERT_TRUE(save());
  restart();
  EXPECT_EQ(context()->fetch<BPMeasureResult>(FetchRequest{}).size(), 1u);
}

TEST_F(ObjectStoreTest, TheStoreFileAloneHoldsTheSavesAlongTheRunAndAllOfThemAfterClosing) {
  auto user = makeUser("a", 1);
  ASSERT_TRUE(save());
  sqlite3* connection = context()->persistentStore().database().handle();
  sqlite3_stmt* synchronous = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(connection, "PRAGMA synchronous", -1, &synchronous, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(synchronous), SQLITE_ROW);
  // OFF: the caller's thread never waits on the disk; the log is flushed on the disk-flush queue.
  EXPECT_EQ(sqlite3_column_int(synchronous, 0), 0);
  sqlite3_finalize(synchronous);

  // A reading at a time, as they are measured: the log is folded into the file as it grows, on the
  // disk-flush queue.
  constexpr int kReadings = 60;
  // Sixty separate saves, each its own commit into the log.
  for (int i = 0; i < kReadings; ++i) {
    user->addBpMeasureResultObject(makeReading(60.0 * i));
    ASSERT_TRUE(save());
  }
  // Waits for queued flush work, so the checkpoints triggered by the growing log have run before
  // the file is copied.
  platform::waitForFlushes();
  // Only part of the data needs to be in the file at this point, so the check is for more than
  // zero rows.
  EXPECT_GT(readingRowsInACopyOf(storeFile(), dataDirectory() / "copy"), 0);

  // Closing folds the whole log into the file and removes it, so a lone copy then holds all sixty
  // rows.
  StoreStack::shared().close();
  EXPECT_FALSE(std::filesystem::exists(storeFile().string() + "-wal"));
  EXPECT_EQ(readingRowsInACopyOf(storeFile(), dataDirectory() / "copy"), kReadings);
  // A record kept past the close has no context any more; the stack opens the file again for what follows.
  EXPECT_FALSE(user->managedObjectContext());
  // Asking for the context again reopens the store, and it finds every reading.
  EXPECT_EQ(context()->fetch<BPMeasureResult>(FetchRequest{}).size(), static_cast<std::size_t>(kReadings));
}

TEST_F(ObjectStoreTest, DeletingAnOwnerDetachesItsReadingsAndMembers) {
  auto user = makeUser("a", 1);
  user->addBpMeasureResultObject(makeReading(60));
  makeMember(user, 9);
  ASSERT_TRUE(save());
  restart();

  // Deleting the owner has to leave its reading and its member in place, with their links cleared;
  // the checks after the restart confirm this.
  context()->deleteObject(context()->fetch<User>(FetchRequest{}).front());
  ASSERT_TRUE(save());
  restart();
  EXPECT_TRUE(context()->fetch<User>(FetchRequest{}).empty());
  auto readings = context()->fetch<BPMeasureResult>(FetchRequest{});
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings.front()->user(), nullptr);
  auto members = context()->fetch<MemberUser>(FetchRequest{});
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members.front()->user(), nullptr);
}

TEST_F(ObjectStoreTest, SecretsStayOutOfTheStoreFileAndLeaveWithTheirRecord) {
  // Distinctive markers, so a byte search of the files cannot match by chance.
  const std::string password = "pw-5f3a91", token = "tok-77c2e0";
  auto user = makeUser("a", 1);
  user->setPassword(password);
  makeMember(user, 9)->setMemberToken(token);
  ASSERT_TRUE(save());

  // The log is included because a fresh save may not yet be checkpointed into the main file.
  std::string stored = fileBytes(storeFile()) + fileBytes(storeFile().string() + "-wal");
  EXPECT_EQ(stored.find(password), std::string::npos);
  EXPECT_EQ(stored.find(token), std::string::npos);
  restart();
  auto reloaded = context()->fetch<User>(FetchRequest{}).front();
  // The values come back after the restart although they are absent from the store, so they are
  // kept elsewhere.
  EXPECT_EQ(reloaded->password(), password);
  EXPECT_EQ(reloaded->memberUser().front()->memberToken(), token);

  context()->deleteObject(reloaded);
  ASSERT_TRUE(save());
  // After the user is deleted, its password is gone from the keychain file. The token stays
  // because the member survives, only detached.
  std::string keychain = fileBytes(platform::AppDirectories::privateData() / "keychain.plist");
  EXPECT_EQ(keychain.find(password), std::string::npos);
  EXPECT_NE(keychain.find(token), std::string::npos);  // the member is detached, not deleted
}

TEST_F(ObjectStoreTest, AStoreOfAnOlderModelKeepsItsRowsAndGainsTheNewFields) {
  {
    // Version 0 of the model: no festival activities, no interpretation text, no family fields.
    std::vector<objectstore::EntityDescription> entities;
    // Builds version 0 of the model from the current one by dropping one entity and three
    // attributes.
    for (auto entity : StoreModel::entities()) {
      if (entity.name == "FestivalActivities") continue;
      std::erase_if(entity.attributes, [](const auto& attribute) {
        return attribute.name == "bpResultKnowledge" || attribute.name == "createrId" ||
               attribute.name == "fId";
      });
      entities.push_back(std::move(entity));
    }
    auto older = std::make_shared<const objectstore::Model>(StoreModel::kName, 0, std::move(entities));
    // The store is opened directly with the older model, and records are written by entity and key
    // name, because the generated classes match the current model.
    auto store = objectstore::PersistentStore::open(older, storeFile());
    ASSERT_NE(store, nullptr);
    auto oldContext = objectstore::Context::create(store);
    auto user = oldContext->insertNewObject("User");
    user->setValue("old", "NuvexaCloud");
    auto reading = oldContext->insertNewObject("BPMeasureResult");
    reading->setValue(133, "sys");
    reading->setValue(std::string("d-1"), "bpDataID");
    // The scope ends here, so the old store and context are released before the fixture's stack
    // opens the same file with the current model.
    ASSERT_TRUE(oldContext->save());
  }

  auto users = context()->fetch<User>(FetchRequest{});
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users.front()->NuvexaCloud(), "old");
  // An attribute added by the migration reads as empty on old rows.
  EXPECT_EQ(users.front()->fId(), std::nullopt);
  auto readings = context()->fetch<BPMeasureResult>(FetchRequest{});
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings.front()->sys(), 133);
  // Writing to a new column and to a new entity's table checks that the migrated file accepts
  // both.
  readings.front()->setBpResultKnowledge("建议复测");
  context()->insertNewObject<FestivalActivities>()->setActCode("spring");
  users.front()->setFId(42);
  ASSERT_TRUE(save());
  restart();
  EXPECT_EQ(context()->fetch<BPMeasureResult>(FetchRequest{}).front()->bpResultKnowledge(), "建议复测");
  EXPECT_EQ(context()->fetch<FestivalActivities>(FetchRequest{}).size(), 1u);
  // New rows must not take the keys of the old ones.
  EXPECT_EQ(context()->fetch<User>(FetchRequest{}).size(), 1u);
  makeUser("new", 2);
  ASSERT_TRUE(save());
  EXPECT_EQ(context()->fetch<User>(FetchRequest{}).size(), 2u);
}

TEST_F(ObjectStoreTest, ADamagedStoreFileIsKeptAsideAndANewStoreTakesItsPlace) {
  std::filesystem::create_directories(storeFile().parent_path());
  { std::ofstream(storeFile(), std::ios::binary) << std::string(4096, 'x'); }

  ASSERT_NE(context(), nullptr);
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(storeFile().parent_path())) {
    // rfind with position 0 tests for a prefix: exactly one set-aside copy must exist, and it must
    // keep the original bytes.
    if (entry.path().filename().string().rfind("Nuvexa_Domivara.sqlite.damaged-", 0) == 0)
      aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fileBytes(aside.front()), std::string(4096, 'x'));

  // The replacement store has to accept and keep new records.
  makeUser("after", 3);
  ASSERT_TRUE(save());
  restart();
  EXPECT_EQ(context()->fetch<User>(FetchRequest{}).size(), 1u);
}

TEST_F(ObjectStoreTest, AStoreMadeNewIsToldBeforeItIsCommittedAndToldAgainWhenTheProcessEndedInBetween) {
  // A process ends (as if killed) as it is told of the new store.
  const pid_t child = ::fork();
  if (child == 0) {
    objectstore::StoreOptions ending;
    ending.madeNew = [] { std::_Exit(7); };
    objectstore::PersistentStore::open(StoreModel::current(), storeFile(), nullptr, ending);
    std::_Exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Exit code 7 shows the callback ran. Code 1 would mean open returned without calling it.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;

  // Two openings with a counting callback: the first has to notify again because the earlier
  // creation never committed, and the second finds a committed store, so the count stays at 1.
  int told = 0;
  objectstore::StoreOptions counting;
  counting.madeNew = [&told] { ++told; };
  for (int opening : {1, 2}) {
    SCOPED_TRACE(opening);
    auto store = objectstore::PersistentStore::open(StoreModel::current(), storeFile(), nullptr, counting);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(told, 1);
  }
}

}  // namespace
}  // namespace storetest
