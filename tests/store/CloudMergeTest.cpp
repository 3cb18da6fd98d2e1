// The merge of readings downloaded from the cloud: change types against newer and older local changes, the
// time-zone rule, the fields of a record, duplicate and missing identifiers, the notifications of the last
// page, the health-store batch of a page and the family members' pages.

#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/merge/DownloadedBPMeasureDataSaver.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/store/HealthFixture.h"

namespace storetest {
namespace {

using platform::Date;
using platform::Value;
using Merge = DownloadedBPMeasureDataSaver;

// The local change comes after the measurement. Cloud records are judged newer or older against
// kLocalChange.
constexpr std::int64_t kMeasureTime = 1434300000;
constexpr std::int64_t kLocalChange = 1434310000;
// The merge treats this zone like a missing "TimeZone" key, as the zone test shows.
constexpr std::int64_t kNoZone = 99999999;

// A cloud reading record with a zone of its own (no times move), changed at `lastChange`.
Value cloudRecord(const std::string& id, int changeType, std::int64_t lastChange = kLocalChange,
                  std::int64_t systolic = 130) {
  // In these tests a ChangeType of 1 adds, 2 deletes and 3 changes. Any other value leaves things
  // as they are.
  return Value::makeDictionary({{"PhoneDataID", id},
                                {"ChangeType", changeType},
                                {"MeasureTime", kMeasureTime},
                                {"MeasureType", 0},
                                {"MechineDeviceID", "A1B2C3D4E5F6"},
                                {"MechineType", "KA10L"},
                                {"LP", 85},
                                {"IsArr", 1},
                                {"Lat", 31.2},
                                {"Lon", 121.5},
                                {"HR", 66},
                                {"HP", systolic},
                                {"BPL", 4},
                                {"TimeZone", 8},
                                {"LastChangeTime", lastChange},
                                {"Mood", 1},
                                {"Activity", 2},
                                {"TakePill", 0}});
}

// Both helpers take the record by value, so each returns a changed copy and they can be nested to
// build variants.
Value with(Value record, const std::string& key, Value value) {
  record.set(key, std::move(value));
  return record;
}

Value without(Value record, const std::string& key) {
  record.erase(key);
  return record;
}

// The account holder "holder" (number 100) is signed in; he has the family member 200.
class CloudMergeTest : public HealthFixture {
 protected:
  // The holder and the member are saved before the holder is made current. The observers keep
  // names and objects in parallel, so both the order and the sender can be checked.
  void SetUp() override {
    HealthFixture::SetUp();
    holder = makeUser("holder", 100);
    member = makeMember(holder, 200);
    EXPECT_TRUE(save());
    NXUserDatabaseControllerYQ::setCurrentUser("holder");
    for (const char* name :
         {kBPHistoryViewShouldRefreshNotification, kDownloadMemberBPDataSuccessNotification}) {
      platform::NotificationCenter::defaultCenter().addObserver(this, name,
                                                                [this](const platform::Notification& n) {
                                                                  posted.push_back(n.name);
                                                                  postedObjects.push_back(n.object);
                                                                });
    }
  }

  // Always merges for the owner "100". `left` goes through as a Value so that numeric and text
  // forms can both be tried, and 0 in either form marks the last page.
  void merge(const platform::Array& page, Value left = 0) {
    Merge::saveBPMeasureDataToDatabaseWithDataArray(page, "100", left);
  }
  // A saved local reading of the holder, last changed at kLocalChange.
  std::shared_ptr<BPMeasureResult> local(const std::string& id, std::int64_t systolic = 110) {
    auto reading = makeReading(0, systolic);
    reading->setBpDataID(id);
    reading->setBpModifyDate(Date{static_cast<double>(kLocalChange)});
    holder->addBpMeasureResultObject(reading);
    EXPECT_TRUE(save());
    return reading;
  }
  // Returns every match, so a double insertion shows as two readings.
  static std::vector<std::shared_ptr<BPMeasureResult>> withId(
      const std::vector<std::shared_ptr<BPMeasureResult>>& readings, const std::string& id) {
    std::vector<std::shared_ptr<BPMeasureResult>> found;
    for (const auto& reading : readings)
      if (reading->bpDataID() == id) found.push_back(reading);
    return found;
  }

  std::shared_ptr<User> holder;
  std::shared_ptr<MemberUser> member;
  std::vector<std::string> posted;
  std::vector<const void*> postedObjects;
};

TEST_F(CloudMergeTest, EachChangeTypeAgainstNewerAndOlderLocalChanges) {
  // Detached means the reading has left the holder's readings but the object still exists,
  // unlinked from any user.
  enum class Outcome { Inserted, Overwritten, Kept, Detached, Absent };
  struct Case {
    const char* name;
    bool localExists;
    int changeType;
    std::int64_t lastChange;
    Outcome outcome;
  };
  // A record that adds overwrites only when it is strictly newer. A record that changes overwrites
  // even when it is older. A record that deletes unlinks the reading. Unknown types touch nothing.
  // With no local reading, types 1 and 3 insert, while 2 and unknown types add nothing.
  const Case cases[] = {
      {"added elsewhere, newer", true, 1, kLocalChange + 60, Outcome::Overwritten},
      {"added elsewhere, same time", true, 1, kLocalChange, Outcome::Kept},
      {"added elsewhere, older", true, 1, kLocalChange - 60, Outcome::Kept},
      {"changed, older", true, 3, kLocalChange - 60, Outcome::Overwritten},
      {"deleted", true, 2, kLocalChange + 60, Outcome::Detached},
      {"unknown change type", true, 7, kLocalChange + 60, Outcome::Kept},
      {"added, new here", false, 1, kLocalChange, Outcome::Inserted},
      {"changed, new here", false, 3, kLocalChange, Outcome::Inserted},
      {"deleted, never here", false, 2, kLocalChange, Outcome::Absent},
      {"unknown change type, new here", false, 7, kLocalChange, Outcome::Absent},
  };
  for (const Case& c : cases) {
    // Each case uses its name as the identifier, so no case sees another case's reading.
    std::shared_ptr<BPMeasureResult> existing = c.localExists ? local(c.name) : nullptr;
    merge({cloudRecord(c.name, c.changeType, c.lastChange, 130)});
    auto found = withId(holder->bpMeasureResult(), c.name);
    switch (c.outcome) {
      case Outcome::Inserted:
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0]->sys(), 130) << c.name;
        break;
      case Outcome::Overwritten:
      case Outcome::Kept:
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0], existing) << c.name;
        EXPECT_EQ(found[0]->sys(), c.outcome == Outcome::Overwritten ? 130 : 110) << c.name;
        break;
      case Outcome::Detached:
        EXPECT_TRUE(found.empty()) << c.name;
        EXPECT_EQ(existing->user(), nullptr) << c.name;
        EXPECT_FALSE(existing->isDeleted()) << "detached, not destroyed: " << c.name;
        break;
      case Outcome::Absent:
        EXPECT_TRUE(found.empty()) << c.name;
        break;
    }
  }
  // After all the merges nothing is pending, which shows that each merge saved its page.
  EXPECT_FALSE(context()->hasChanges()) << "each page is saved";
}

TEST_F(CloudMergeTest, ARecordWithoutAZoneTakesThePhonesAndMovesItsTimesBack) {
  struct Case {
    Value timeZone;  // null: no "TimeZone" key
    std::int64_t storedZone;
    double shift;
  };
  // A zone of kNoZone or a missing key takes the phone's zone 8, and both times move back 8 × 3600
  // = 28800 seconds. A record's own zone leaves its times as sent.
  const Case cases[] = {{kNoZone, 8, -28800}, {Value(), 8, -28800}, {8, 8, 0}, {-5, -5, 0}};
  int n = 0;
  for (const Case& c : cases) {
    std::string id = "zone-" + std::to_string(n++);
    Value record = cloudRecord(id, 1, kLocalChange);
    record = c.timeZone.isNull() ? without(record, "TimeZone") : with(record, "TimeZone", c.timeZone);
    merge({record});
    auto found = withId(holder->bpMeasureResult(), id);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->timezone(), c.storedZone) << c.timeZone.description();
    EXPECT_EQ(found[0]->bpMeasureDate(), Date{kMeasureTime + c.shift}) << c.timeZone.description();
    EXPECT_EQ(found[0]->bpModifyDate(), Date{kLocalChange + c.shift}) << c.timeZone.description();
  }
  // Newer-wins compares the moved change time: an hour later in the record's own clock is still older here.
  auto kept = local("moved");
  // Moved back, the change time kLocalChange + 3600 − 28800 is 25200 seconds before the local
  // change, so 110 stays.
  merge({with(cloudRecord("moved", 1, kLocalChange + 3600), "TimeZone", kNoZone)});
  EXPECT_EQ(kept->sys(), 110);
}

TEST_F(CloudMergeTest, EveryFieldOfARecordFollowsItsRule) {
  // The clock advances so that the fallback to Date::now() for a missing NoteTS differs from every
  // time in the record.
  advance(90);
  // setOnePlan fills a fresh reading from one record, without owner matching or saving.
  auto read = [&](const Value& record) {
    auto reading = context()->insertNewObject<BPMeasureResult>();
    Merge::setOnePlan(record, reading);
    return reading;
  };
  // LP becomes dia, IsArr becomes isIHB, HR becomes pulse and BPL becomes wHO. MechineType fills
  // both deviceSource and bpMeasureID. Each WL value keeps its low byte, so 300 becomes 0x2C.
  // Absent group identifiers become "single", and an absent weather becomes "--,--,--,3200".
  auto full = read(with(with(with(cloudRecord("f", 1), "WL", Value::makeArray({300, 1, 2})), "Note", "好"),
                        "NoteTS", 1434000000));
  EXPECT_EQ(full->bpDataID(), "f");
  EXPECT_EQ(full->dia(), 85);
  EXPECT_EQ(full->isIHB(), true);
  EXPECT_EQ(full->lat(), 31.2);
  EXPECT_EQ(full->pulse(), 66);
  EXPECT_EQ(full->wHO(), 4);
  EXPECT_EQ(full->deviceID(), "A1B2C3D4E5F6");
  EXPECT_EQ(full->deviceSource(), "KA10L");
  EXPECT_EQ(full->bpMeasureID(), "KA10L");
  EXPECT_EQ(full->bpResultSource(), 0);
  EXPECT_EQ(full->wave(), (platform::Data{0x2C, 0x01, 0x02}));
  EXPECT_EQ(full->bpMeasureNote(), (platform::Data{0xE5, 0xA5, 0xBD}));
  EXPECT_EQ(full->bpNoteDate(), Date{1434000000});
  EXPECT_EQ(full->bigGroupID(), "single");
  EXPECT_EQ(full->smallGroupID(), "single");
  EXPECT_EQ(full->weather(), "--,--,--,3200");
  EXPECT_EQ(full->bpMood(), 1);
  EXPECT_EQ(full->bpState(), 2);
  EXPECT_EQ(full->takeMedicine(), 0);

  // A mood of 2 and TakePill 1 are kept, while an Activity of −1 is stored as 0.
  auto marks = read(with(with(with(cloudRecord("m", 1), "Mood", 2), "Activity", -1), "TakePill", 1));
  EXPECT_EQ(std::make_tuple(marks->bpMood(), marks->bpState(), marks->takeMedicine()),
            std::make_tuple(std::optional<std::int64_t>(2), std::optional<std::int64_t>(0),
                            std::optional<std::int64_t>(1)));
  // A mood of 5 is stored as 0, and a missing TakePill as −1.
  auto noPill = read(with(without(cloudRecord("p", 1), "TakePill"), "Mood", 5));
  EXPECT_EQ(std::make_tuple(noPill->bpMood(), noPill->bpState(), noPill->takeMedicine()),
            std::make_tuple(std::optional<std::int64_t>(0), std::optional<std::int64_t>(0),
                            std::optional<std::int64_t>(-1)));

  // MechineType "HealthKit" sets the result source to 4 even with a MeasureType of 0.
  auto fromHealth = read(with(with(cloudRecord("h", 1), "MechineType", "HealthKit"), "MeasureType", 0));
  EXPECT_EQ(fromHealth->bpResultSource(), 4);
  EXPECT_EQ(fromHealth->deviceSource(), "HealthKit");

  // The empty weather falls back like a missing one, and SmallGroupID is taken from the record.
  auto sparse = read(
      with(with(with(without(without(cloudRecord("s", 1), "MechineType"), "WL"), "MechineDeviceID", Value()),
                "Weather", ""),
           "SmallGroupID", "7-1"));
  EXPECT_EQ(sparse->deviceID(), "") << "null gives the empty text";
  EXPECT_EQ(sparse->deviceSource(), std::nullopt) << "a missing key gives nothing";
  EXPECT_EQ(sparse->wave(), platform::Data{});
  EXPECT_EQ(sparse->weather(), "--,--,--,3200");
  EXPECT_EQ(sparse->bpNoteDate(), Date::now()) << "no NoteTS: the time of the merge";
  EXPECT_EQ(sparse->bpMeasureNote(), platform::Data{});
  EXPECT_EQ(sparse->smallGroupID(), "7-1");
}

TEST_F(CloudMergeTest, APageInsertsAnIdentifierOnceAndSkipsRecordsWithoutOne) {
  // "A" is inserted once and then overwritten by the second record, whose change time is 60
  // seconds later. The empty identifier and the missing "PhoneDataID" are skipped, and "B"
  // (changed, new here) is inserted.
  merge({cloudRecord("A", 1, kLocalChange), cloudRecord("A", 1, kLocalChange + 60, 140), cloudRecord("", 1),
         without(cloudRecord("x", 1), "PhoneDataID"), cloudRecord("B", 3)});
  auto readings = holder->bpMeasureResult();
  ASSERT_EQ(readings.size(), 2u);
  ASSERT_EQ(withId(readings, "A").size(), 1u);
  EXPECT_EQ(withId(readings, "A")[0]->sys(), 140) << "the later record is newer";
  EXPECT_EQ(withId(readings, "B").size(), 1u);

  // For the member, "M" is inserted and then overwritten by the changed record at the same time,
  // giving 150. The records without an identifier add nothing.
  Merge::saveMemberBPMeasureDataToDatabaseWithDataArray({Value::makeDictionary(
      {{"OwnerId", "200"},
       {"Data", Value::makeArray({cloudRecord("M", 1), cloudRecord("M", 3, kLocalChange, 150),
                                  without(cloudRecord("y", 1), "PhoneDataID"), cloudRecord("", 3)})}})});
  auto memberReadings = member->bpMeasureReasult();
  ASSERT_EQ(memberReadings.size(), 1u);
  EXPECT_EQ(memberReadings[0]->bpDataID(), "M");
  EXPECT_EQ(memberReadings[0]->sys(), 150);
}

TEST_F(CloudMergeTest, TheFirstOfTheOwnersReadingsWithAnIdentifierIsTheOneMatched) {
  // Two of the holder's readings share "D", the first made first; the member and a reading of nobody hold
  // "D" as well, and one of the holder's readings is not saved yet.
  auto first = local("D", 101);
  auto second = local("D", 102);
  auto membersD = makeReading(0, 103);
  membersD->setBpDataID("D");
  member->addBpMeasureReasultObject(membersD);
  auto nobodysU = makeReading(0, 104);
  nobodysU->setBpDataID("U");
  ASSERT_TRUE(save());
  auto unsaved = makeReading(0, 105);
  unsaved->setBpDataID("U");
  holder->addBpMeasureResultObject(unsaved);

  merge({cloudRecord("D", 3, kLocalChange, 130), cloudRecord("U", 3, kLocalChange, 131)});
  EXPECT_EQ(first->sys(), 130);
  EXPECT_EQ(second->sys(), 102);
  EXPECT_EQ(membersD->sys(), 103);
  EXPECT_EQ(nobodysU->sys(), 104);
  EXPECT_EQ(unsaved->sys(), 131);
  // The three readings are first, second and unsaved.
  EXPECT_EQ(holder->bpMeasureResult().size(), 3u) << "nothing inserted";

  Merge::saveMemberBPMeasureDataToDatabaseWithDataArray({Value::makeDictionary(
      {{"OwnerId", "200"}, {"Data", Value::makeArray({cloudRecord("D", 3, kLocalChange, 140)})}})});
  // The member's "D" changes only through a member page, and the holder's first "D" stays at 130.
  EXPECT_EQ(membersD->sys(), 140);
  EXPECT_EQ(first->sys(), 130);
}

TEST_F(CloudMergeTest, OnlyTheLastPageTellsTheScreensWhateverThePageDid) {
  // Pages with 3 or "12" left post nothing. The page with "0" posts the refresh notification with
  // no object and the member notification with Merge::classObject().
  merge({cloudRecord("A", 1)}, 3);
  merge({cloudRecord("B", 1)}, "12");
  EXPECT_TRUE(posted.empty());
  merge({cloudRecord("C", 1)}, "0");
  EXPECT_EQ(posted, (std::vector<std::string>{"BPHistoryViewShouldRefresh", "DownloadMemberBPDataSuccess"}));
  EXPECT_EQ(postedObjects, (std::vector<const void*>{nullptr, Merge::classObject()}));
  EXPECT_EQ(holder->bpMeasureResult().size(), 3u);

  posted.clear();
  merge({}, 0);
  Merge::saveBPMeasureDataToDatabaseWithDataArray({cloudRecord("D", 1)}, "999", 0);
  // Two notifications per call. The owner "999" merges nothing but still posts both.
  EXPECT_EQ(posted.size(), 4u) << "an empty page and an unknown owner still end the download";
  EXPECT_EQ(holder->bpMeasureResult().size(), 3u);
}

TEST_F(CloudMergeTest, NewReadingsOfAPageReachTheHealthStoreOnceInBatches) {
  // permitAll allows writing to the health store, where "A" is put before the merge.
  permitAll();
  // "A" reached the health store when it was measured; the reading itself is new on this phone.
  NXHealthKithManage::saveBloodPressureDataToHealthKitWithHKCorrelationObject(
      NXHealthKithManage::creatHKCorrelationWithWithHighP(120, 80, Date{kMeasureTime}, "A"), nullptr);
  NXHealthKithManage::saveHeartRateDataToHealthKitWithQuantitySampleObject(
      NXHealthKithManage::creatSampleObjectWithIdentifier(health::HKQuantityTypeIdentifierHeartRate, 66,
                                                          Date{kMeasureTime}, "A"),
      nullptr);
  local("changed");
  local("deleted");
  runUntilIdle();

  merge({cloudRecord("A", 1), cloudRecord("B", 1), cloudRecord("B", 1), cloudRecord("changed", 3),
         cloudRecord("deleted", 2)});
  // "A" is already in the store and is not written again. "B" is written once despite appearing
  // twice, and the changed and deleted records are not written.
  EXPECT_EQ(identifiers(correlations()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(identifiers(heartRates()), (std::vector<std::string>{"A", "B"}));
  // The second correlation is "B", carrying the record's systolic value of 130.
  auto correlation = std::dynamic_pointer_cast<const health::Correlation>(correlations()[1]);
  EXPECT_EQ(correlation->objectOfType(health::HKQuantityTypeIdentifierBloodPressureSystolic)->value(), 130);

  // The newer "B" is not written again, "C" is new, and the member's "M" does not reach the health
  // store.
  merge({cloudRecord("B", 1, kLocalChange + 60), cloudRecord("C", 1)});
  Merge::saveMemberBPMeasureDataToDatabaseWithDataArray(
      {Value::makeDictionary({{"OwnerId", "200"}, {"Data", Value::makeArray({cloudRecord("M", 1)})}})});
  EXPECT_EQ(identifiers(correlations()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(identifiers(heartRates()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(CloudMergeTest, MemberPagesGoToTheMemberNamedByOwnerId) {
  auto known = context()->insertNewObject<BPMeasureResult>();
  known->setBpDataID("gone");
  member->addBpMeasureReasultObject(known);
  ASSERT_TRUE(save());

  // OwnerId "200" and 200 both find the member, while "999" is skipped. The member's "gone" is
  // unlinked.
  Merge::saveMemberBPMeasureDataToDatabaseWithDataArray({
      Value::makeDictionary({{"OwnerId", "200"}, {"Data", Value::makeArray({cloudRecord("X", 1)})}}),
      Value::makeDictionary({{"OwnerId", 200}, {"Data", Value::makeArray({cloudRecord("gone", 2)})}}),
      Value::makeDictionary({{"OwnerId", "999"}, {"Data", Value::makeArray({cloudRecord("Z", 1)})}}),
  });
  auto readings = member->bpMeasureReasult();
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0]->bpDataID(), "X");
  EXPECT_EQ(known->memberUser(), nullptr);
  EXPECT_TRUE(holder->bpMeasureResult().empty());
  // Member pages post no notifications, and their changes are saved.
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(context()->hasChanges());

  // With the current user switched to "0", the member page below is not merged.
  NXUserDatabaseControllerYQ::setCurrentUser("0");
  Merge::saveMemberBPMeasureDataToDatabaseWithDataArray(
      {Value::makeDictionary({{"OwnerId", "200"}, {"Data", Value::makeArray({cloudRecord("Y", 1)})}})});
  EXPECT_EQ(member->bpMeasureReasult().size(), 1u) << "no signed-in account, nothing merged";
}

}  // namespace
}  // namespace storetest
