/*
 * Tests the queue files that Cloud4GenerateLogClass keeps in the library directory: names built
 * from owner and numbered type, appends, trims that emit push records, rotations, sync and
 * equal-sync records, handling of damaged files, XML-safe text and date conversion. An append may
 * go into a QueueJournal beside the file, so the helpers fold the queue with PropertyListArrayFile
 * before reading raw bytes, which lets assertions see the file as any property-list reader would.
 * Trims post push records to the main queue, so tests call runUntilIdle before inspecting the
 * facade. A damaged file is renamed with ".damaged-" in its name, and keptAside finds these
 * copies.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"
#include "Cloud4Function/actionlog/files/QueueJournal.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "tests/Cloud4Function/support/PlistlibReader.h"
#include "tests/Cloud4Function/support/RecordingCloudFacadeServices.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Value;

class ActionLogFilesTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    facade = nxtest::RecordingCloudFacadeServices::install();
  }

  static fs::path library(const std::string& name) { return platform::AppDirectories::library() / name; }
  // The file as any property-list reader sees it once its queue is folded into it; null when missing or
  // unreadable.
  static Value onDisk(const std::string& name) {
    // Folding is needed because readPropertyListFile reads the file alone, not the journal beside
    // it.
    PropertyListArrayFile(library(name)).fold();
    return platform::readPropertyListFile(library(name)).value_or(Value());
  }
  static bool existsOnDisk(const std::string& name) {
    // A queue held only in its journal becomes a file once folded, so existence is judged after
    // the fold.
    PropertyListArrayFile(library(name)).fold();
    return fs::exists(library(name));
  }
  static void writeBytes(const std::string& name, const std::string& bytes) {
    // Plants exact bytes (garbage, binary, cut short) without going through the class.
    ASSERT_TRUE(platform::writeFileAtomically(library(name), bytes));
  }
  static std::string bytesOf(const std::string& name) {
    PropertyListArrayFile(library(name)).fold();
    // bytesOf folds first; rawBytesOf does not, so NoChangeRewritesBytesAlreadyWritten can watch
    // the file and journal separately.
    return rawBytesOf(library(name));
  }
  static std::string rawBytesOf(const fs::path& path) {
    // "<missing>" differs from any real contents, including an empty file, so a file that is
    // created or deleted still counts as a change.
    return platform::readTextFile(path).value_or("<missing>");
  }
  static std::vector<fs::path> keptAside() {
    // Only names containing ".damaged-" are counted, so normal queue files and journals are
    // ignored.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(platform::AppDirectories::library()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        kept.push_back(entry.path());
    return kept;
  }

  // A pending blood-pressure entry as the trim reads it.
  static Value reading(const std::string& id, Value changeType = 1) {
    // HP, LP and HR are the values that a trim copies into the push message as hp, lp and hr.
    return Value::makeDictionary(
        {{"PhoneDataID", id}, {"ChangeType", changeType}, {"HP", 128}, {"LP", 84}, {"HR", 72}});
  }
  static std::vector<std::string> idsIn(const Value& entries) {
    std::vector<std::string> ids;
    for (const Value& e : entries.array()) ids.push_back(e["PhoneDataID"].stringValue());
    return ids;
  }

  Cloud4GenerateLogClass logs;
  std::shared_ptr<nxtest::RecordingCloudFacadeServices> facade;
};

TEST_F(ActionLogFilesTest, FileNamesCarryTheOwnerAndTheNumberedType) {
  // The name is owner, "_", 10000 plus the type, then "Data.plist": type 75 gives 10075. Sync
  // names use 20000 plus the type and "SyncData"; equal-sync names use the fixed owner
  // "EqualSyncUser" with 30000 plus the type.
  EXPECT_EQ(logs.getLogPathWithDataType(0, "0000"), library("0000_10000Data.plist"));
  EXPECT_EQ(logs.getLogPathWithDataType(75, "52341"), library("52341_10075Data.plist"));
  EXPECT_EQ(logs.getLogPathWithSyncDataType(12, "52341"), library("52341_20012SyncData.plist"));
  EXPECT_EQ(logs.getLogPathWithEqualSyncDataType(1), library("EqualSyncUser_30001EqualSyncData.plist"));
  EXPECT_EQ(logs.getLogPathWithDataType(1, "8CDE52A1B2C3"), library("8CDE52A1B2C3_10001Data.plist"));
}

TEST_F(ActionLogFilesTest, OwnersThatCannotNameAFileAreRefusedAndNothingIsWritten) {
  // Refused owners: empty, path separators, dot names, a space, "(null)", a newline, and a name 65
  // characters long.
  for (const std::string& owner : std::vector<std::string>{"", "../52341", "a/b", ".", "..", "52 341",
                                                           "(null)", "x\n", std::string(65, '7')}) {
    SCOPED_TRACE(owner);
    EXPECT_EQ(logs.getLogPathWithDataType(0, owner), std::nullopt);
    EXPECT_EQ(logs.getLogPathWithSyncDataType(13, owner), std::nullopt);
    EXPECT_FALSE(logs.saveActionLogWithData({reading("a")}, 0, owner));
    EXPECT_FALSE(logs.saveActionLogWithSyncData(reading("a"), 13, owner));
    // Deleting the caches of an owner that names no file reports success, because there is nothing
    // to delete.
    EXPECT_TRUE(logs.delAllCloudCacheDataForDataOwner(owner));
  }
  // The recursive scan of the whole data directory catches a file written anywhere, not only in
  // library.
  for (const auto& entry : fs::recursive_directory_iterator(platform::AppDirectories::data()))
    EXPECT_EQ(entry.path().filename().string().find("Data.plist"), std::string::npos) << entry.path();
}

TEST_F(ActionLogFilesTest, AppendsKeepTheOrderAndWriteTheSameFileAsAWholeRewrite) {
  ASSERT_TRUE(logs.saveActionLogWithData({reading("a"), reading("b")}, 0, "52341"));
  ASSERT_TRUE(logs.saveActionLogWithData({reading("c")}, 0, "52341"));
  // The same PhoneDataID appended again is stored as a separate entry.
  ASSERT_TRUE(logs.saveActionLogWithData({reading("a")}, 0, "52341"));  // no merging: a second entry

  Array expected = {reading("a"), reading("b"), reading("c"), reading("a")};
  EXPECT_EQ(onDisk("52341_10000Data.plist"), Value(expected));
  // The folded file matches, byte for byte, the XML of the whole array written in one go.
  EXPECT_EQ(bytesOf("52341_10000Data.plist"), *platform::propertyListXml(Value(expected)));
  EXPECT_EQ(idsIn(Value(logs.readActionLogWithDataType(0, "52341"))),
            (std::vector<std::string>{"a", "b", "c", "a"}));
}

// A change is a new file renamed into place or a record added at the journal's end: bytes already written
// stay as they are, so a process killed in the middle of a change leaves every earlier change whole.
TEST_F(ActionLogFilesTest, NoChangeRewritesBytesAlreadyWritten) {
  struct Case {
    const char* what;
    std::string name;
    std::function<void()> change;
  };
  // Equal-sync and sync files are created ahead of the loop, so the cases that change them have
  // existing bytes to compare.
  ASSERT_TRUE(logs.saveActionLogWithEqualSyncData(
      {Value::makeDictionary({{"BottleId", "ab"}}), Value::makeDictionary({{"BottleId", "cd"}})}, 0));
  ASSERT_TRUE(logs.saveActionLogWithSyncData(reading("s"), 13, "52341"));
  for (const Case& c : {
           Case{"append", "52341_10000Data.plist",
                [&] { logs.saveActionLogWithData({reading("n")}, 0, "52341"); }},
           Case{"trim", "52341_10000Data.plist", [&] { logs.deleteActionLogWithDataType(0, "52341", 1); }},
           Case{"rotation", "52341_10000Data.plist", [&] { logs.moveActionLogWithDataType(0, "52341", 1); }},
           Case{"fold", "52341_10000Data.plist", [&] { bytesOf("52341_10000Data.plist"); }},
           Case{"sync record", "52341_20013SyncData.plist",
                [&] { logs.saveActionLogWithSyncData(reading("t"), 13, "52341"); }},
           Case{"equal-sync delete", "EqualSyncUser_30000EqualSyncData.plist",
                [&] { logs.deleteActionLogWithEqualSyncDataType(0, 1, "ab"); }},
       }) {
    SCOPED_TRACE(c.what);
    // Each case starts by appending two readings, so the data file or its journal exists.
    ASSERT_TRUE(logs.saveActionLogWithData({reading("a"), reading("b")}, 0, "52341"));
    const fs::path file = library(c.name), journal = QueueJournal::pathFor(file);
    const std::string fileBefore = rawBytesOf(file), journalBefore = rawBytesOf(journal);
    // Streams opened now keep reading the old file on POSIX after a rename replaces it, so their
    // contents differ from the saved bytes only if those bytes were edited in place.
    std::ifstream oldFile(file, std::ios::binary), oldJournal(journal, std::ios::binary);
    c.change();
    // Guards against a case that does nothing and so passes vacuously.
    EXPECT_TRUE(rawBytesOf(file) != fileBefore || rawBytesOf(journal) != journalBefore) << "nothing changed";
    // A file that did not exist before the change leaves the stream closed and is skipped.
    if (oldFile.is_open()) {
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(oldFile), {}), fileBefore)
          << "the file was edited";
    }
    if (oldJournal.is_open()) {
      // The journal may grow, but only past its old end.
      EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(oldJournal), {}).starts_with(journalBefore))
          << "the journal was edited";
    }
  }
}

TEST_F(ActionLogFilesTest, AppendAfterTheQueueWasEmptiedOrWrittenInAnotherForm) {
  ASSERT_TRUE(logs.saveActionLogWithData({reading("a")}, 0, "52341"));
  logs.deleteActionLogWithDataType(0, "52341", 1);
  // A trim that removes the last entry leaves an empty array on disk, not a missing file.
  EXPECT_EQ(onDisk("52341_10000Data.plist"), Value(Array{}));
  ASSERT_TRUE(logs.saveActionLogWithData({reading("b")}, 0, "52341"));
  EXPECT_EQ(idsIn(onDisk("52341_10000Data.plist")), std::vector<std::string>{"b"});

  // A binary property list (as an older build may have left) keeps its entries and becomes XML.
  platform::Data binary = {0x62, 0x70, 0x6C, 0x69, 0x73, 0x74, 0x30, 0x30, 0xA1, 0x01, 0x51, 0x78,
                           0x08, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C};
  // Planted binary bytes: the append keeps their entries, rewrites the file as XML, and does not
  // treat it as damage.
  writeBytes("52341_10075Data.plist", std::string(binary.begin(), binary.end()));
  ASSERT_EQ(onDisk("52341_10075Data.plist"), Value(Array{"x"}));
  ASSERT_TRUE(logs.saveActionLogWithData({reading("c")}, 75, "52341"));
  EXPECT_EQ(onDisk("52341_10075Data.plist"), Value(Array{"x", reading("c")}));
  EXPECT_TRUE(bytesOf("52341_10075Data.plist").starts_with("<?xml"));
  EXPECT_TRUE(keptAside().empty());
}

TEST_F(ActionLogFilesTest, ADamagedFileIsKeptAsideAndANewOneHoldsTheNewRecords) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string closed = *platform::propertyListXml(Value(Array{reading("old"), reading("older")}));
  // Header and closing as the writer leaves them, an entry inside that no reader accepts.
  std::string damagedInside = closed;
  // Replaces the first "<integer>" (9 characters) with "<integr>", so header and closing stay
  // intact while an element inside cannot be read.
  damagedInside.replace(damagedInside.find("<integer>"), 9, "<integr>");
  for (const Case& c :
       {Case{"not a property list", "garbage"}, Case{"cut short", closed.substr(0, closed.size() / 2)},
        Case{"damaged inside", damagedInside},
        Case{"another root", *platform::propertyListXml(Value::makeDictionary({{"k", 1}}))},
        Case{"empty", ""}}) {
    // Checked ahead of the append, as when a measurement starts, or met by the append itself: one outcome.
    for (bool prepared : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (prepared ? ", checked ahead" : ""));
      // Copies from the previous iteration are removed, so exactly one copy per iteration can be
      // counted.
      for (const fs::path& kept : keptAside()) fs::remove(kept);
      writeBytes("52341_10000Data.plist", c.bytes);
      if (prepared) {
        // The check runs on a background queue; runUntilIdle lets it finish before the append, so
        // both orders are compared.
        logs.prepareActionLogWithDataType(0, "52341");
        runUntilIdle();
      }

      EXPECT_TRUE(logs.saveActionLogWithData({reading("new")}, 0, "52341"));
      EXPECT_EQ(idsIn(onDisk("52341_10000Data.plist")), std::vector<std::string>{"new"});
      std::vector<fs::path> kept = keptAside();
      ASSERT_EQ(kept.size(), 1u);
      // The kept copy holds the planted bytes unchanged, even an empty file.
      EXPECT_EQ(platform::readTextFile(kept[0]), c.bytes);
    }
  }
}

// A note is typed by the user, and other records carry texts from elsewhere: control characters XML cannot
// hold are dropped, bytes that are not UTF-8 and the two code points XML excludes become U+FFFD, and a
// carriage return is written as a reference, so that other readers open the file and get the text back.
TEST_F(ActionLogFilesTest, TypedTextIsWrittenSoEveryReaderReadsItBack) {
  // Traced: \x01, \x0B, \x0C and \x1F are dropped; \r, \n and \t stay; the cut UTF-8 sequence
  // \xE5\xA4, the stray \xFF and \xEF\xBF\xBF (U+FFFF) each become U+FFFD; U+5907 passes through.
  const std::string typed =
      "a\x01"
      "b\x0B\x0C\r\nc\td\x1F\xE5\xA4 \xFF\xEF\xBF\xBF\u5907";
  const std::string kept = "ab\r\nc\td\uFFFD \uFFFD\uFFFD\u5907";
  Value record = reading("a");
  record.set("Note", typed);
  // Keys are cleaned too: "k\x02" is read back as "k".
  record.set("Nested", Value::makeArray({Value::makeDictionary({{"k\x02", typed}})}));
  ASSERT_TRUE(logs.saveActionLogWithData({record}, 0, "52341"));
  // The second append goes into a file that already holds the &#13; reference, so appending is
  // checked against such content as well.
  ASSERT_TRUE(logs.saveActionLogWithData({record}, 0, "52341"));  // an append after one with the reference
  ASSERT_TRUE(logs.saveActionLogWithSyncData(record, 13, "52341"));

  for (const char* name : {"52341_10000Data.plist", "52341_20013SyncData.plist"}) {
    std::string bytes = bytesOf(name);
    EXPECT_NE(bytes.find("&#13;"), std::string::npos) << name;
    // No raw byte below 0x20 is left except tab and newline.
    EXPECT_FALSE(std::any_of(bytes.begin(), bytes.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
    })) << name;
  }
  // The second reader, plistlib, reads both files in one call; its results come back in the order
  // of the paths.
  std::vector<nxtest::PlistlibReading> other =
      nxtest::readWithPlistlib({library("52341_10000Data.plist"), library("52341_20013SyncData.plist")});
  ASSERT_TRUE(other[0].root && other[1].root) << other[0].error << other[1].error;
  // Both entries of the data file are checked, and the sync file's root, which is a single record
  // rather than an array.
  for (const Value& entry : {(*other[0].root)[0], (*other[0].root)[1], *other[1].root}) {
    EXPECT_EQ(entry["Note"], Value(kept));
    EXPECT_EQ(entry["Nested"][0]["k"], Value(kept));
  }
  // The class's own readers return the same cleaned text.
  for (const Value& entry : logs.readActionLogWithDataType(0, "52341")) EXPECT_EQ(entry["Note"], Value(kept));
  EXPECT_EQ(logs.readActionLogWithSyncDataType(13, "52341")["Note"], Value(kept));
}

TEST_F(ActionLogFilesTest, TrimRemovesTheDeliveredEntriesAndTellsTheFamilyOfNewReadings) {
  struct Case {
    const char* what;
    Array entries;
    int delNub;
    std::vector<std::string> left;
    std::vector<std::string> pushed;
  };
  for (const Case& c : {
           // Worked cases: a count above the size removes all; zero or negative removes none. Only
           // removed entries with ChangeType 1 push: in "deleted then new", the first two go and
           // only b pushes. "1" as text counts as 1, and a ChangeType 1 entry without HP, LP and
           // HR is removed without a push.
           Case{"more than held", {reading("a"), reading("b")}, 5, {}, {"a", "b"}},
           Case{"none", {reading("a")}, 0, {"a"}, {}},
           Case{"negative count", {reading("a")}, -3, {"a"}, {}},
           Case{"deleted first", {reading("a", 2), reading("b", 1)}, 1, {"b"}, {}},
           Case{"deleted then new", {reading("a", 2), reading("b", 1), reading("c", 3)}, 2, {"c"}, {"b"}},
           Case{"change type as text", {reading("a", "1"), reading("b", "3")}, 2, {}, {"a"}},
           Case{"not a reading",
                {Value::makeDictionary({{"ChangeType", 1}, {"PhoneDataID", "w"}})},
                1,
                {},
                {}},
       }) {
    SCOPED_TRACE(c.what);
    facade->pushes.clear();
    // Writing the property list directly starts each case from exactly these entries, with no
    // journal.
    ASSERT_TRUE(platform::writePropertyListFile(library("52341_10000Data.plist"), Value(c.entries)));

    logs.deleteActionLogWithDataType(0, "52341", c.delNub);
    EXPECT_EQ(idsIn(onDisk("52341_10000Data.plist")), c.left);

    EXPECT_TRUE(facade->pushes.empty()) << "push records go out on the main queue";
    runUntilIdle();
    std::vector<std::string> pushed;
    for (const auto& push : facade->pushes) {
      pushed.push_back(push.message["dataid"].stringValue());
      EXPECT_EQ(push.userID, "52341");
      // Each push carries the owner as userID, the queue value checked here, and a message of only
      // dataid, nickname, hp, lp and hr.
      EXPECT_EQ(push.queueNub, Value(4444));
      EXPECT_EQ(
          push.message,
          Value::makeDictionary(
              {{"dataid", push.message["dataid"]}, {"nickname", ""}, {"hp", 128}, {"lp", 84}, {"hr", 72}}));
    }
    EXPECT_EQ(pushed, c.pushed);
  }
}

// The store belongs to the main thread, so the name is read there, when the push record goes out.
TEST_F(ActionLogFilesTest, PushRecordsNameThePersonSelectedOnThePhone) {
  // The store holds an account user with serial 52341 and a member 777, and that user is made
  // current, so a push can be named from the store.
  auto context = StoreStack::shared().managedObjectContext();
  auto holder = context->insertNewObject<User>();
  holder->setNuvexaCloud("li.lei@example.com");
  holder->setCloudSerialNumber(52341);
  auto member = context->insertNewObject<MemberUser>();
  member->setMemberCloudSerialNumber(777);
  member->setMemberGUID("m-777");
  holder->addMemberUserObject(member);
  NXUserDatabaseControllerYQ::setCurrentUser("li.lei@example.com");

  ASSERT_TRUE(logs.saveActionLogWithData({reading("a"), reading("b")}, 0, "52341"));
  logs.deleteActionLogWithDataType(0, "52341", 1);
  runUntilIdle();
  // Until CurrentMemberUserID is set, the push names the account user; once it is set to 777, the
  // push names the member by its GUID. Each trim removes one entry and sends one push.
  platform::UserDefaults::standard().setString("CurrentMemberUserID", "777");
  logs.deleteActionLogWithDataType(0, "52341", 1);
  runUntilIdle();
  ASSERT_EQ(facade->pushes.size(), 2u);
  EXPECT_EQ(facade->pushes[0].un, "li.lei@example.com");
  EXPECT_EQ(facade->pushes[1].un, "m-777");
}

TEST_F(ActionLogFilesTest, RotationMovesTheFrontEntriesToTheEnd) {
  struct Case {
    std::vector<std::string> before;
    int moveNub;
    std::vector<std::string> after;
  };
  // Rotation by n moves the first n entries to the end: [a,b,c] by 1 gives [b,c,a]. A count larger
  // than the queue (3 on two entries) or a negative count changes nothing; it does not wrap
  // around.
  for (const Case& c : {Case{{"a", "b", "c"}, 1, {"b", "c", "a"}}, Case{{"a", "b", "c"}, 2, {"c", "a", "b"}},
                        Case{{"a"}, 1, {"a"}}, Case{{}, 1, {}}, Case{{"a", "b"}, 3, {"a", "b"}},
                        Case{{"a", "b"}, -1, {"a", "b"}}}) {
    Array entries;
    for (const std::string& id : c.before) entries.push_back(reading(id));
    ASSERT_TRUE(platform::writePropertyListFile(library("777_10075Data.plist"), Value(entries)));
    logs.moveActionLogWithDataType(75, "777", c.moveNub);
    EXPECT_EQ(idsIn(onDisk("777_10075Data.plist")), c.after) << c.before.size() << " by " << c.moveNub;
  }
}

TEST_F(ActionLogFilesTest, TrimAndRotationOfAMissingFileDoNothing) {
  // Neither call creates the file.
  logs.deleteActionLogWithDataType(0, "52341", 1);
  logs.moveActionLogWithDataType(0, "52341", 1);
  EXPECT_FALSE(fs::exists(library("52341_10000Data.plist")));
  EXPECT_TRUE(logs.readActionLogWithDataType(0, "52341").empty());
}

// A file the upload side cannot read would hold back every later reading of its owner: it is kept aside
// (bytes unchanged) and the queue starts anew. Damage anywhere in the file counts, not only at its ends.
TEST_F(ActionLogFilesTest, ADamagedFileMetByTheUploadSideIsKeptAsideAndTheQueueStartsAnew) {
  std::string damagedInside = *platform::propertyListXml(Value(Array{reading("a"), reading("b")}));
  // rfind damages the last integer, so the entries before it still parse; touching only the first
  // entry still finds the damage.
  damagedInside.replace(damagedInside.rfind("<integer>"), 9, "<integr>");
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void()> touch;
  };
  for (const Case& c : {
           // Each of these calls on a damaged file moves it aside and returns empty or zero.
           Case{"trim", "garbage", [&] { logs.deleteActionLogWithDataType(0, "52341", 1); }},
           Case{"rotation", "garbage", [&] { logs.moveActionLogWithDataType(0, "52341", 1); }},
           Case{"read", "garbage", [&] { EXPECT_TRUE(logs.readActionLogWithDataType(0, "52341").empty()); }},
           Case{"trim of an entry before the damage", damagedInside,
                [&] { logs.deleteActionLogWithDataType(0, "52341", 1); }},
           Case{"read of an entry before the damage", damagedInside,
                [&] { EXPECT_TRUE(logs.readFirstActionLogsWithDataType(0, "52341", 1).empty()); }},
           Case{"count", damagedInside, [&] { EXPECT_EQ(logs.countActionLogWithDataType(0, "52341"), 0u); }},
       }) {
    SCOPED_TRACE(c.what);
    for (const fs::path& kept : keptAside()) fs::remove(kept);
    writeBytes("52341_10000Data.plist", c.bytes);
    c.touch();
    // The damaged file is moved away, not replaced with an empty one.
    EXPECT_FALSE(fs::exists(library("52341_10000Data.plist")));
    ASSERT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(platform::readTextFile(keptAside()[0]), c.bytes);
    runUntilIdle();
    // Nothing was delivered, so no push goes out.
    EXPECT_TRUE(facade->pushes.empty());
  }
}

TEST_F(ActionLogFilesTest, EqualSyncDeleteRemovesTheOwnersFirstRowsAndTheirTwins) {
  Value first = Value::makeDictionary({{"BottleId", "ab"}, {"Left", 10}});
  Value other = Value::makeDictionary({{"BottleId", "cd"}, {"Left", 20}});
  Value second = Value::makeDictionary({{"BottleId", "ab"}, {"Left", 30}});
  Value numbered = Value::makeDictionary({{"BottleId", 5}, {"Left", 40}});
  ASSERT_TRUE(logs.saveActionLogWithEqualSyncData({first, other, second, first, numbered}, 0));

  // Traced: the count 1 with key "ab" removes the first "ab" row and its identical twin at index
  // 3, but keeps the "ab" row with Left 30.
  logs.deleteActionLogWithEqualSyncDataType(0, 1, "ab");
  EXPECT_EQ(onDisk("EqualSyncUser_30000EqualSyncData.plist"), Value(Array{other, second, numbered}));

  // "?*" matches any text key; the row whose BottleId is a number does not match and stays.
  logs.deleteActionLogWithEqualSyncDataType(0, 5, "?*");  // a pattern: every text key
  EXPECT_EQ(onDisk("EqualSyncUser_30000EqualSyncData.plist"), Value(Array{numbered}));

  // Type 1 keys its rows by "mDeviceId"; case matters.
  Value device = Value::makeDictionary({{"mDeviceId", "AB12"}, {"TS", 1}});
  ASSERT_TRUE(logs.saveActionLogWithEqualSyncData({device}, 1));
  // "ab12" does not match "AB12"; the pattern "AB*" does.
  logs.deleteActionLogWithEqualSyncDataType(1, 1, "ab12");
  EXPECT_EQ(onDisk("EqualSyncUser_30001EqualSyncData.plist"), Value(Array{device}));
  logs.deleteActionLogWithEqualSyncDataType(1, 1, "AB*");
  EXPECT_EQ(onDisk("EqualSyncUser_30001EqualSyncData.plist"), Value(Array{}));
}

TEST_F(ActionLogFilesTest, SyncRecordsAppendForType12AndReplaceForTheOthers) {
  Value one = Value::makeDictionary({{"n", 1}}), two = Value::makeDictionary({{"n", 2}});
  ASSERT_TRUE(logs.saveActionLogWithSyncData(one, 13, "52341"));
  ASSERT_TRUE(logs.saveActionLogWithSyncData(two, 13, "52341"));
  // For type 13 the second save replaces the first.
  EXPECT_EQ(logs.readActionLogWithSyncDataType(13, "52341"), two);

  ASSERT_TRUE(logs.saveActionLogWithSyncData(one, 12, "52341"));
  ASSERT_TRUE(logs.saveActionLogWithSyncData(two, 12, "52341"));
  EXPECT_EQ(onDisk("52341_20012SyncData.plist"), Value(Array{one, two}));

  // The type 12 array loses its first record; the single type 13 record stays.
  logs.deleteActionLogWithSyncDataType(12, "52341", 1);
  EXPECT_EQ(onDisk("52341_20012SyncData.plist"), Value(Array{two}));
  logs.deleteActionLogWithSyncDataType(13, "52341", 1);  // one record, no array: stays
  EXPECT_EQ(onDisk("52341_20013SyncData.plist"), two);
}

TEST_F(ActionLogFilesTest, ForgettingAnOwnerDeletesOnlyItsActionLogs) {
  // Forgetting an owner with no files still returns true.
  EXPECT_TRUE(logs.delAllCloudCacheDataForDataOwner("52341"));
  ASSERT_TRUE(logs.saveActionLogWithData({reading("a")}, 0, "52341"));
  ASSERT_TRUE(logs.saveActionLogWithData({reading("b")}, 75, "52341"));
  ASSERT_TRUE(logs.saveActionLogWithData({reading("c")}, 0, "777"));
  ASSERT_TRUE(logs.saveActionLogWithSyncData(reading("d"), 13, "52341"));

  EXPECT_TRUE(logs.delAllCloudCacheDataForDataOwner("52341"));
  EXPECT_FALSE(existsOnDisk("52341_10000Data.plist"));
  EXPECT_FALSE(existsOnDisk("52341_10075Data.plist"));
  EXPECT_TRUE(existsOnDisk("777_10000Data.plist"));
  // The owner's sync file is not an action log and survives.
  EXPECT_TRUE(existsOnDisk("52341_20013SyncData.plist"));
}

TEST_F(ActionLogFilesTest, DatesBecomeWholeSecondsCutTowardZero) {
  Value record = Value::makeDictionary({{"late", platform::Date{0.9}},
                                        {"early", platform::Date{-0.5}},
                                        {"then", platform::Date{1434326400.75}},
                                        {"number", 1434326400},
                                        {"text", "2015-06-15"}});
  // Cutting toward zero gives 0.9 to 0 and -0.5 to 0, where a floor would give -1; 1434326400.75
  // gives 1434326400. A plain number, a text and a missing key each give nullopt.
  EXPECT_EQ(logs.getTimeIntervalFrom(record, "late"), 0);
  EXPECT_EQ(logs.getTimeIntervalFrom(record, "early"), 0);
  EXPECT_EQ(logs.getTimeIntervalFrom(record, "then"), 1434326400);
  EXPECT_EQ(logs.getTimeIntervalFrom(record, "number"), std::nullopt);
  EXPECT_EQ(logs.getTimeIntervalFrom(record, "text"), std::nullopt);
  EXPECT_EQ(logs.getTimeIntervalFrom(record, "missing"), std::nullopt);
}

}  // namespace
