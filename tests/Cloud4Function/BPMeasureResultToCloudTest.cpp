/*
 * Exercises BPMeasureResultToCloud, which builds the local dictionary of a saved reading and
 * queues it as an action log for whoever owns it. Tests sign in a User or make a MemberUser in the
 * shared store, then call the static upload methods. They read the queue back through
 * Cloud4GenerateLogClass and list the queue files in the library folder. The owner decides the
 * queue: the account's cloud serial number with data type 0, 0000 for guest and demo, a member's
 * serial with type 75, or the monitor serial with type 1 for readings taken without an account.
 */
#include "Cloud4Function/bloodpressure/BPMeasureResultToCloud.h"

#include <gtest/gtest.h>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/TimeZone.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"
#include "tests/Cloud4Function/support/FoldedLibrary.h"
#include "tests/Cloud4Function/support/RecordingCloudFacadeServices.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::Date;
using platform::Value;
using ToCloud = BPMeasureResultToCloud;

// The fraction is dropped on the cloud side: queued records show MeasureTime 1434326400.
const Date kMeasured{1434326400.7};  // 2015-06-15 00:00:00.7 UTC
const Date kModified{1434326000.0};  // an older modification time that the dictionary does not use

// The local dictionary of a reading as the phone reading saver asks for it.
Value savedReading(Value weather = "--,--,--,3200", Value noteTime = Date{1434327000}) {
  // Arguments are positional and only weather and noteTime vary between callers, so the fixed
  // values here are the ones the first test expects back.
  return ToCloud::createUploadMeasureResultDictionaryDeviceID(
      "8CDE52A1B2C3", "8C5D78C16BC21F4EABA8C00FD13A31", kMeasured, 84, 128, 72, 4, 0,
      Value(platform::Data{1, 200}), 0, 0, 2, 1, weather, kModified, Value(platform::Data{'o', 'k'}),
      noteTime, 0, "KA10L", "single", "single", -1);
}

class BPMeasureResultToCloudTest : public nxtest::TestEnvironment {
 protected:
  // The recording facade is installed after the base environment is set up, and each test reads
  // what it recorded through facade.
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    facade = nxtest::RecordingCloudFacadeServices::install();
  }
  std::shared_ptr<objectstore::Context> context() { return StoreStack::shared().managedObjectContext(); }
  // Stores the cloud name and optional serial number on a new User and makes that name current. A
  // nullopt serial models an account the cloud has not numbered.
  std::shared_ptr<User> signIn(const std::string& name, std::optional<std::int64_t> number) {
    auto user = context()->insertNewObject<User>();
    user->setNuvexaCloud(name);
    user->setCloudSerialNumber(number);
    NXUserDatabaseControllerYQ::setCurrentUser(name);
    return user;
  }
  std::shared_ptr<MemberUser> member(std::optional<std::int64_t> number) {
    auto made = context()->insertNewObject<MemberUser>();
    made->setMemberCloudSerialNumber(number);
    return made;
  }
  // dataType and owner select one queue; the matching file names are checked through
  // actionLogFiles.
  Array queued(int dataType, const std::string& owner) {
    return Cloud4GenerateLogClass().readActionLogWithDataType(dataType, owner);
  }
  // Only names ending in Data.plist are action-log queues. Their form is owner, underscore, then
  // 10000 plus the data type, so type 75 for owner 777 gives 777_10075Data.plist.
  std::vector<std::string> actionLogFiles() {
    std::vector<std::string> names = nxtest::foldedLibraryFileNames();
    std::erase_if(names, [](const std::string& name) { return !name.ends_with("Data.plist"); });
    return names;
  }

  std::shared_ptr<nxtest::RecordingCloudFacadeServices> facade;
};

TEST_F(BPMeasureResultToCloudTest, TheLocalDictionaryOfASavedReading) {
  // Kathmandu is +5:45 and the dictionary keeps whole hours only, so timezone comes out as 5.
  platform::TimeZone::setDevice(*platform::TimeZone::named("Asia/Kathmandu"));  // +5:45
  advance(30);
  Value local = savedReading();
  // bpModifyDate and LastChangeTime take the clock at save time, 30 seconds after the start, not
  // the kModified argument.
  Date now{nxtest::kTestStartSeconds + 30};
  EXPECT_EQ(local, Value::makeDictionary({{"deviceID", "8CDE52A1B2C3"},
                                          {"bpDataID", "8C5D78C16BC21F4EABA8C00FD13A31"},
                                          {"bpMeasureDate", kMeasured},
                                          {"bpMeasureID", "8C5D78C16BC21F4EABA8C00FD13A31"},
                                          {"bpMeasureNote", "ok"},
                                          {"bpResultSource", 0},
                                          {"deviceSource", "KA10L"},
                                          {"dia", 84},
                                          {"lat", 0},
                                          {"lon", 0},
                                          {"pulse", 72},
                                          {"sys", 128},
                                          {"bigGroupID", "single"},
                                          {"smallGroupID", "single"},
                                          {"wave", platform::Data{1, 200}},
                                          {"wHO", 4},
                                          {"bpModifyDate", now},
                                          {"LastChangeTime", now},
                                          {"isIHB", 0},
                                          {"timezone", 5},
                                          {"createDate", kMeasured},
                                          {"mood", 2},
                                          {"activity", 1},
                                          {"takeMedicine", -1},
                                          {"weather", "--,--,--,3200"},
                                          {"noteTS", Date{1434327000}}}));
}

TEST_F(BPMeasureResultToCloudTest, DefaultsOfTheLocalDictionary) {
  // Empty or null weather falls back to the placeholder text; any other text is kept as given.
  EXPECT_EQ(savedReading("")["weather"], Value("--,--,--,3200"));
  EXPECT_EQ(savedReading(Value())["weather"], Value("--,--,--,3200"));
  EXPECT_EQ(savedReading("晴,25,60,100")["weather"], Value("晴,25,60,100"));
  // With no note time, noteTS takes the modification date passed in.
  EXPECT_EQ(savedReading("x", Value())["noteTS"], Value(kModified));

  Value bare = ToCloud::createUploadMeasureResultDictionaryDeviceID(
      "A1", "id", kMeasured, 84, 128, 72, 4, 0, Value(), 0, 0, 0, 0, "", kModified,
      Value(platform::Data{0xFF, 0xFE}), Value(), 0, "KA10L", "single", "single", -1);
  // A null wave becomes empty bytes, not a missing key.
  EXPECT_EQ(bare["wave"], Value(platform::Data{}));
  EXPECT_FALSE(bare.contains("bpMeasureNote")) << "bytes that are no UTF-8 text give no note";
}

TEST_F(BPMeasureResultToCloudTest, AnAccountHoldersReadingIsQueuedForEverySaveEditAndDelete) {
  signIn("li.lei@example.com", 52341);
  ToCloud::uploadDataToCloudWithData({savedReading()}, 1);
  advance(60);
  ToCloud::uploadDataToCloudWithData({savedReading()}, 3);
  advance(60);
  ToCloud::uploadDataToCloudWithData({savedReading()}, 2);

  Array entries = queued(0, "52341");
  ASSERT_EQ(entries.size(), 3u);
  std::vector<std::int64_t> changeTypes, changeTimes;
  for (const Value& entry : entries) {
    changeTypes.push_back(entry["ChangeType"].integerValue());
    changeTimes.push_back(entry["LastChangeTime"].integerValue());
    EXPECT_EQ(entry["PhoneDataID"], Value("8C5D78C16BC21F4EABA8C00FD13A31"));
    EXPECT_EQ(entry["MeasureTime"], entry["PhoneCreateTime"]);
    EXPECT_EQ(entry["MeasureTime"], Value(1434326400));
    // The wave bytes 1 and 200 are read as signed values, so 200 becomes -56.
    EXPECT_EQ(entry["WL"], Value::makeArray({"1", "-56"}));
    // No zone is set in this test, so the environment's default zone gives 8.
    EXPECT_EQ(entry["TimeZone"], Value(8));
    EXPECT_EQ(entry["Note"], Value("ok"));
  }
  const std::int64_t start = static_cast<std::int64_t>(nxtest::kTestStartSeconds);
  EXPECT_EQ(changeTypes, (std::vector<std::int64_t>{1, 3, 2}));
  // Each advance(60) moves the clock, so the three change times are start, start plus 60 and start
  // plus 120, whatever the measurement date.
  EXPECT_EQ(changeTimes, (std::vector<std::int64_t>{start, start + 60, start + 120}));
  // All three changes share one queue file for the account's serial and type 0.
  EXPECT_EQ(actionLogFiles(), std::vector<std::string>{"52341_10000Data.plist"});
}

TEST_F(BPMeasureResultToCloudTest, GuestAndDemoReadingsAreQueuedUnder0000) {
  for (const char* name : {"Guest", "Demo"}) {
    // Guest and Demo both get the shared owner 0000 even though a serial number is set.
    signIn(name, 1);
    ToCloud::uploadDataToCloudWithData({savedReading()}, 1);
  }
  EXPECT_EQ(queued(0, "0000").size(), 2u);
  EXPECT_EQ(actionLogFiles(), std::vector<std::string>{"0000_10000Data.plist"});
  ASSERT_EQ(facade->entryCalls.size(), 2u);
  // Only the first entry point is checked; for the Guest account it is guest.
  EXPECT_EQ(facade->entryCalls[0].entryPoint, "guest");
}

TEST_F(BPMeasureResultToCloudTest, AFamilyMembersReadingGoesToTheMembersFamilyFile) {
  signIn("li.lei@example.com", 52341);
  std::shared_ptr<MemberUser> grandmother = member(777);
  // The member's serial, not the signed-in account's 52341, owns these readings.
  ToCloud::uploadMemberDataToCloudWithData({savedReading()}, 1, grandmother);
  advance(5);
  ToCloud::uploadMemberDataToCloudWithData({savedReading()}, 3, grandmother);
  ToCloud::uploadMemberDataToCloudWithData({savedReading()}, 2, grandmother);

  Array entries = queued(75, "777");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["ChangeType"], Value(1));
  EXPECT_EQ(entries[1]["ChangeType"], Value(3));
  EXPECT_EQ(entries[2]["ChangeType"], Value(2));
  // advance(5) separates the first two saves, so their change times must strictly increase. The
  // last two share one clock value and are only checked for the order of ChangeType.
  EXPECT_GT(entries[1]["LastChangeTime"].integerValue(), entries[0]["LastChangeTime"].integerValue());
  EXPECT_EQ(actionLogFiles(), std::vector<std::string>{"777_10075Data.plist"});
}

TEST_F(BPMeasureResultToCloudTest, NothingIsQueuedWithoutAKnownOwner) {
  ToCloud::uploadDataToCloudWithData({savedReading()}, 1);  // nobody signed in
  signIn("li.lei@example.com", std::nullopt);
  ToCloud::uploadDataToCloudWithData({savedReading()}, 1);
  ToCloud::uploadMemberDataToCloudWithData({savedReading()}, 1, nullptr);
  ToCloud::uploadMemberDataToCloudWithData({savedReading()}, 1, member(std::nullopt));
  // Each of the four calls lacks an owner serial, so none reaches the facade or writes a queue
  // file.
  EXPECT_TRUE(facade->entryCalls.empty());
  EXPECT_TRUE(actionLogFiles().empty());
}

// A measurement's start has the queue checked that its reading will be appended to, and no other.
TEST_F(BPMeasureResultToCloudTest, AMeasurementPreparesTheQueueItsReadingGoesTo) {
  using Preparation = std::pair<int, std::string>;
  // what names the case in failure output, start runs the sign-in and the preparation, and
  // prepared lists the expected pairs of data type and owner.
  struct Case {
    const char* what;
    std::function<void()> start;
    std::vector<Preparation> prepared;
  };
  // Cases run in order in one environment, so a sign-in from an earlier case stays current for
  // later ones.
  for (const Case& c : {
           Case{"nobody signed in", [] { ToCloud::prepareUploadOfNewReading(nullptr); }, {}},
           Case{"account holder",
                [&] {
                  signIn("li.lei@example.com", 52341);
                  ToCloud::prepareUploadOfNewReading(nullptr);
                },
                {{0, "52341"}}},
           Case{"account without a cloud number",
                [&] {
                  signIn("han.mei@example.com", std::nullopt);
                  ToCloud::prepareUploadOfNewReading(nullptr);
                },
                {}},
           Case{"guest",
                [&] {
                  signIn("Guest", 1);
                  ToCloud::prepareUploadOfNewReading(nullptr);
                },
                {{0, "0000"}}},
           Case{"family member",
                [&] {
                  signIn("li.lei@example.com", 52341);
                  // A given member wins over the signed-in account: the prepared owner is the
                  // member's serial with type 75.
                  ToCloud::prepareUploadOfNewReading(member(777));
                },
                {{75, "777"}}},
           Case{"member without a cloud number",
                [&] { ToCloud::prepareUploadOfNewReading(member(std::nullopt)); },
                {}},
       }) {
    SCOPED_TRACE(c.what);
    // Preparations are cleared for each case so each comparison sees only that case's start. The
    // last case shows that a member without a serial prepares nothing, even though an account is
    // still signed in from earlier.
    facade->preparations.clear();
    c.start();
    EXPECT_EQ(facade->preparations, c.prepared);
  }
  // Lets any queued background work finish before checking that no queue file was written.
  runUntilIdle();
  EXPECT_TRUE(actionLogFiles().empty()) << "checking writes nothing";
}

TEST_F(BPMeasureResultToCloudTest, NoAccountReadingsAreQueuedPerMonitorSerial) {
  Value offline = ToCloud::createUploadOfflineMeasureResultDictionaryDeviceID(
      "A1", "id-1", kMeasured, 84, 128, 72, 4, 0, Value(), 0, 0, 0, 0, Value(), kModified, Value(), Value(),
      0, "KA10L", Date{1434326500}, "u-9");
  // Unlike the account dictionary, the offline one keeps the modification date passed in and takes
  // createDate from its own argument.
  EXPECT_EQ(offline["bpModifyDate"], Value(kModified));
  EXPECT_EQ(offline["createDate"], Value(Date{1434326500}));
  for (const char* key :
       {"bigGroupID", "smallGroupID", "takeMedicine", "LastChangeTime", "weather", "noteTS"})
    EXPECT_FALSE(offline.contains(key)) << key;

  ToCloud::uploadOfflineDataToCloudWithData({offline}, 1);
  // Offline readings are keyed by the monitor serial A1 with data type 1.
  Array entries = queued(1, "A1");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["UsedUserid"], Value("u-9"));
  EXPECT_EQ(entries[0]["PhoneCreateTime"], Value(1434326500));
  EXPECT_FALSE(entries[0].contains("Weather"));
  // Queueing registers the monitor serial with the facade once.
  ASSERT_EQ(facade->registrations.size(), 1u);
  EXPECT_EQ(facade->registrations[0].serial, "A1");
}

}  // namespace
