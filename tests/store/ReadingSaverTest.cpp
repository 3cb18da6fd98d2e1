// The phone reading saver: new readings of the account holder, the guest and a family member; edits;
// deletes; the health-store export and the upload queue.

#include "common/notifications/ReadingNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/savers/NXBPMeasureResultLocalSaver.h"
#include "tests/store/HealthFixture.h"
#include "tests/store/RecordingUploadQueue.h"

namespace storetest {
namespace {

using platform::Date;
using platform::Value;
using Saver = NXBPMeasureResultLocalSaver;

// Ten minutes before the test start. Its whole seconds are the digits that follow the serial in
// kIdentifier.
const Date kMeasured{nxtest::kTestStartSeconds - 600};
// The wave bytes are checked to come back unchanged on the reading and in the queued record.
const platform::Data kWave{30, 40, 200};
constexpr const char* kSerial = "A1B2C3D4E5F6";
// The serial, the measurement's seconds, the pulse's last two digits and eight zeros.
constexpr const char* kIdentifier =
    "A1B2C3D4E5F6143432580072"
    "00000000";

// The account holder "holder" (cloud user number 100) is signed in; he has the family member 200.
class ReadingSaverTest : public HealthFixture {
 protected:
  // The recording queue is installed before any saver call so that every upload is captured. The
  // users are saved here, so a test's own hasChanges check only sees what the saver left. Each
  // refresh notification bumps refreshes.
  void SetUp() override {
    HealthFixture::SetUp();
    queue = RecordingUploadQueue::install();
    holder = makeUser("holder", 100);
    member = makeMember(holder, 200);
    EXPECT_TRUE(save());
    NXUserDatabaseControllerYQ::setCurrentUser("holder");
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kBPHistoryViewShouldRefreshNotification,
        [this](const platform::Notification&) { ++refreshes; });
  }

  // Values 128/84/72 are systolic, diastolic and pulse, as the health-store checks confirm. big
  // and small are the group identifiers, "single" unless a test passes others.
  std::shared_ptr<BPMeasureResult> saveForHolder(const std::string& big = "single",
                                                 const std::string& small = "single") {
    return Saver::saveBPMeasureResultToLocalWithSYS(128, 84, 72, 0, 4, kMeasured, kWave, 0, "KA10L", kSerial,
                                                    platform::Data{}, big, small);
  }
  // Same values as saveForHolder, but it passes no note (nullopt) and names the member as owner.
  std::shared_ptr<BPMeasureResult> saveForMember() {
    return Saver::saveMemberBPMeasureResultToLocalWithSYS(128, 84, 72, 0, 4, kMeasured, kWave, 0, "KA10L",
                                                          kSerial, std::nullopt, "single", "single", member);
  }
  // Re-fills an existing reading with mood 3, state 1 and medicine 1. A member owner selects the
  // member overload, a null one the holder's.
  void markMood(const std::shared_ptr<BPMeasureResult>& reading, const std::shared_ptr<MemberUser>& of) {
    if (of) {
      Saver::fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
          reading, 128, 84, 72, 0, 4, 0, 0, kMeasured, kWave, 0, "KA10L", kSerial, std::nullopt, 3, 1, 1, of);
    } else {
      Saver::fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
          reading, 128, 84, 72, 0, 4, 0, 0, kMeasured, kWave, 0, "KA10L", kSerial, std::nullopt, 3, 1, 1);
    }
  }
  // Follows the fixture's clock, so it moves with advance.
  Date now() const { return Date::now(); }

  std::shared_ptr<RecordingUploadQueue> queue;
  std::shared_ptr<User> holder;
  std::shared_ptr<MemberUser> member;
  // Counts kBPHistoryViewShouldRefreshNotification posts since SetUp or since a test resets it.
  int refreshes = 0;
};

// advance(30) makes now differ from kMeasured, so the note date (now) can be told apart from the
// measure and modify dates (both kMeasured).
TEST_F(ReadingSaverTest, ANewReadingOfTheAccountHolderIsFilledStoredExportedAndQueued) {
  permitAll();
  advance(30);
  auto reading = saveForHolder();
  ASSERT_NE(reading, nullptr);

  EXPECT_EQ(reading->bpDataID(), kIdentifier);
  EXPECT_EQ(reading->bpMeasureDate(), kMeasured);
  EXPECT_EQ(reading->bpModifyDate(), kMeasured);
  EXPECT_EQ(reading->bpNoteDate(), now());
  EXPECT_EQ(reading->bpMood(), 0);
  EXPECT_EQ(reading->bpState(), 0);
  // -1 is the medicine value of a fresh reading, and the same -1 goes into the record's takePill.
  EXPECT_EQ(reading->takeMedicine(), -1);
  EXPECT_EQ(reading->weather(), "--,--,--,3200");
  EXPECT_EQ(reading->bpMeasureID(), "KA10L");
  EXPECT_EQ(reading->deviceSource(), "KA10L");
  EXPECT_EQ(reading->deviceID(), kSerial);
  EXPECT_EQ(reading->timezone(), 8);
  EXPECT_EQ(reading->lat(), 0);
  EXPECT_EQ(reading->bpMeasureNote(), platform::Data{});
  EXPECT_EQ(reading->wave(), kWave);
  EXPECT_EQ(reading->user(), holder);
  // No pending changes means the saver saved the context itself.
  EXPECT_FALSE(context()->hasChanges());
  EXPECT_EQ(refreshes, 1);

  // A new reading is queued once, with change type 1, as a single-record batch for the holder.
  ASSERT_EQ(queue->queued.size(), 1u);
  EXPECT_EQ(queue->queued[0].changeType, 1);
  EXPECT_FALSE(queue->queued[0].forMember);
  ASSERT_EQ(queue->queued[0].records.size(), 1u);
  const Value& record = queue->queued[0].records[0];
  EXPECT_EQ(record["BPDataID"], Value(kIdentifier));
  EXPECT_EQ(record["bpMeasureDate"], Value(kMeasured));
  EXPECT_EQ(record["modifyDate"], Value(kMeasured));
  EXPECT_EQ(record["noteTime"], Value(now()));
  EXPECT_EQ(record["takePill"], Value(-1));
  EXPECT_EQ(record["waveData"], Value(kWave));
  EXPECT_EQ(record["smallGroupID"], Value("single"));

  // Full permission gives one blood-pressure correlation (128 over 84, ending at kMeasured) and
  // one heart-rate sample, both tagged with kIdentifier.
  ASSERT_EQ(correlations().size(), 1u);
  auto correlation = std::dynamic_pointer_cast<const health::Correlation>(correlations()[0]);
  EXPECT_EQ(identifiers(correlations()), std::vector<std::string>{kIdentifier});
  EXPECT_EQ(correlation->objectOfType(health::HKQuantityTypeIdentifierBloodPressureSystolic)->value(), 128);
  EXPECT_EQ(correlation->objectOfType(health::HKQuantityTypeIdentifierBloodPressureDiastolic)->value(), 84);
  EXPECT_EQ(correlation->endDate(), kMeasured);
  EXPECT_EQ(identifiers(heartRates()), std::vector<std::string>{kIdentifier});

  // Re-reading after restart shows the reading was persisted, not just held in memory.
  restart();
  auto reread = NXUserDatabaseControllerYQ::getOneUser("holder")->bpMeasureResult();
  ASSERT_EQ(reread.size(), 1u);
  EXPECT_EQ(reread[0]->bpDataID(), kIdentifier);
}

// A correlation needs both systolic and diastolic sharing, while a heart-rate sample needs only
// its own. An unavailable store, or a reading that belongs to a member, exports nothing.
TEST_F(ReadingSaverTest, TheHealthStoreGetsWhatThePermissionAllowsAndNothingOfAMember) {
  struct Case {
    const char* name;
    Status systolic, diastolic, heartRate;
    bool available;
    bool ofMember;
    std::size_t correlations, heartRates;
  };
  constexpr Status kYes = Status::SharingAuthorized, kNo = Status::SharingDenied,
                   kUnasked = Status::NotDetermined;
  const Case cases[] = {
      {"code 4", kYes, kYes, kYes, true, false, 1, 1},
      {"code 2 (diastolic denied)", kYes, kNo, kYes, true, false, 0, 1},
      {"code 3", kYes, kYes, kNo, true, false, 1, 0},
      {"code 1", kUnasked, kNo, kNo, true, false, 0, 0},
      {"code 0 (no health data)", kYes, kYes, kYes, false, false, 0, 0},
      {"a member's reading", kYes, kYes, kYes, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    permit(c.systolic, c.diastolic, c.heartRate);
    health::HealthDatabase::shared().setHealthDataAvailable(c.available);
    // The health store keeps samples across cases, so each case compares counts before and after
    // its own save.
    std::size_t correlationsBefore = correlations().size(), heartRatesBefore = heartRates().size();
    ASSERT_NE(c.ofMember ? saveForMember() : saveForHolder(), nullptr) << c.name;
    // Availability is switched back on before counting.
    health::HealthDatabase::shared().setHealthDataAvailable(true);
    EXPECT_EQ(correlations().size() - correlationsBefore, c.correlations) << c.name;
    EXPECT_EQ(heartRates().size() - heartRatesBefore, c.heartRates) << c.name;
    advance(60);
  }
}

// The guest's reading gets no owner and stays inserted-but-unsaved, and no refresh is posted. It
// is still exported to the health store and queued as a new holder-side record.
TEST_F(ReadingSaverTest, TheGuestsReadingIsExportedAndQueuedButNeitherAttachedNorSaved) {
  permitAll();
  NXUserDatabaseControllerYQ::createGuestUser();
  ASSERT_TRUE(save());
  NXUserDatabaseControllerYQ::setCurrentUser("Guest");

  auto reading = saveForHolder();
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->user(), nullptr);
  EXPECT_EQ(reading->memberUser(), nullptr);
  EXPECT_TRUE(reading->isInserted()) << "not saved by the saver";
  EXPECT_EQ(refreshes, 0);
  ASSERT_EQ(queue->queued.size(), 1u);
  EXPECT_EQ(queue->queued[0].changeType, 1);
  EXPECT_FALSE(queue->queued[0].forMember);
  EXPECT_EQ(correlations().size(), 1u);
}

// A member's reading gets the member as owner and no user. It still carries the serial-based
// identifier and is saved, refreshed and queued with forMember and the member attached.
TEST_F(ReadingSaverTest, AMembersReadingBelongsToTheMemberAndIsQueuedAsHis) {
  auto reading = saveForMember();
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->memberUser(), member);
  EXPECT_EQ(reading->user(), nullptr);
  EXPECT_EQ(reading->bpDataID(), kIdentifier);
  EXPECT_EQ(reading->bpMeasureNote(), platform::Data{}) << "a missing note is stored as empty data";
  EXPECT_FALSE(context()->hasChanges());
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(queue->queued.size(), 1u);
  EXPECT_TRUE(queue->queued[0].forMember);
  EXPECT_EQ(queue->queued[0].member, member);
  EXPECT_EQ(queue->queued[0].changeType, 1);

  // Without a member the save returns nullptr, and the queue still holds only the earlier entry.
  EXPECT_EQ(
      Saver::saveMemberBPMeasureResultToLocalWithSYS(128, 84, 72, 0, 4, kMeasured, kWave, 0, "KA10L", kSerial,
                                                     std::nullopt, "single", "single", nullptr),
      nullptr);
  EXPECT_EQ(queue->queued.size(), 1u);
}

TEST_F(ReadingSaverTest, MarkingTheMoodWritesTheReadingAgainAndQueuesAChange) {
  // The same edit runs once for the holder and once for the member. Both readings share
  // kIdentifier, and the queue and refresh count are reset before each edit.
  for (bool ofMember : {false, true}) {
    auto reading = ofMember ? saveForMember() : saveForHolder("3-1434325800-A", "3-1");
    queue->queued.clear();
    refreshes = 0;
    // A minute later, so the edit's modify and note dates can be told apart from the save time.
    advance(60);
    markMood(reading, ofMember ? member : nullptr);

    EXPECT_EQ(reading->bpModifyDate(), now());
    EXPECT_EQ(reading->bpNoteDate(), now());
    EXPECT_EQ(reading->bpDataID(), kIdentifier) << "an identifier is kept";
    EXPECT_EQ(reading->bpMood(), 3);
    EXPECT_EQ(reading->bpState(), 1);
    EXPECT_EQ(reading->takeMedicine(), 1);
    if (!ofMember) {
      // The holder's reading was saved with non-default groups. They stay on the reading, yet the
      // queued record below carries "single" for both groups.
      EXPECT_EQ(reading->bigGroupID(), "3-1434325800-A") << "the groups are not touched";
    }
    // The edit saves the context, posts no refresh and queues one change of type 3 with the
    // owner's side.
    EXPECT_FALSE(context()->hasChanges());
    EXPECT_EQ(refreshes, 0);
    ASSERT_EQ(queue->queued.size(), 1u);
    EXPECT_EQ(queue->queued[0].changeType, 3);
    EXPECT_EQ(queue->queued[0].forMember, ofMember);
    const Value& record = queue->queued[0].records.at(0);
    EXPECT_EQ(record["bigGroupID"], Value("single"));
    EXPECT_EQ(record["smallGroupID"], Value("single"));
    EXPECT_EQ(record["mood"], Value(3));
    EXPECT_EQ(record["modifyDate"], Value(now()));
  }
}

// Three holder readings at one, two and three hours before the test start. The middle one is given
// a non-single big group and no small group to show how a delete rewrites them.
TEST_F(ReadingSaverTest, DeletingQueuesOneListAndDetachesEveryReadingWithOneSave) {
  std::vector<std::shared_ptr<BPMeasureResult>> readings;
  for (int i = 0; i < 3; ++i) {
    readings.push_back(makeReading(-3600.0 * (i + 1), 120 + i));
    readings.back()->setBigGroupID("single");
    readings.back()->setSmallGroupID("single");
    holder->addBpMeasureResultObject(readings.back());
  }
  readings[1]->setSmallGroupID(std::nullopt);
  readings[1]->setBigGroupID("3-1434322800-B");
  ASSERT_TRUE(save());
  advance(100);

  // All readings go in one call, so one batch of change type 2 is queued, each record stamped with
  // the new modify date.
  Saver::deleteBPMeasureResultWithMeasureResultDataArray(readings, holder);

  ASSERT_EQ(queue->queued.size(), 1u);
  EXPECT_EQ(queue->queued[0].changeType, 2);
  ASSERT_EQ(queue->queued[0].records.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(queue->queued[0].records[i]["modifyDate"], Value(now()));
    EXPECT_EQ(queue->queued[0].records[i]["sys"], Value(120 + static_cast<int>(i)));
  }
  // The middle reading is rewritten to "single" groups in both the record and the reading itself.
  EXPECT_EQ(queue->queued[0].records[1]["bigGroupID"], Value("single"));
  EXPECT_EQ(queue->queued[0].records[1]["smallGroupID"], Value("single"));
  EXPECT_EQ(readings[1]->bigGroupID(), "single");
  EXPECT_TRUE(holder->bpMeasureResult().empty());
  // The readings leave the holder but are not deleted, and the context has no pending changes
  // afterwards.
  for (const auto& reading : readings) EXPECT_FALSE(reading->isDeleted()) << "detached, not destroyed";
  EXPECT_FALSE(context()->hasChanges());
}

// The holder's rename is left unsaved as a marker: after two empty deletes it is still pending, so
// nothing was saved and nothing queued.
TEST_F(ReadingSaverTest, NothingHappensWithoutReadingsOrWithoutAnOwner) {
  holder->setName("pending");
  Saver::deleteBPMeasureResultWithMeasureResultDataArray({}, holder);
  Saver::deleteMemberUserBPMeasureResultWithMeasureResultDataArray({}, member);
  EXPECT_TRUE(queue->queued.empty());
  EXPECT_TRUE(context()->hasChanges()) << "an empty delete saves nothing";

  // With no signed-in user neither a save nor a bare reading is created, and the queue stays
  // empty.
  NXUserDatabaseControllerYQ::setCurrentUser("0");
  EXPECT_EQ(saveForHolder(), nullptr);
  EXPECT_EQ(Saver::createNewBPMeasureResult(), nullptr);
  EXPECT_TRUE(queue->queued.empty());
}

}  // namespace
}  // namespace storetest
