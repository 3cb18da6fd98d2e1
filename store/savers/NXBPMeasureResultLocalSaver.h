#pragma once
// Saves the readings made on the phone: a new reading of the account holder (the guest included) or of a
// family member gets every field filled, its reading identifier, the health-store export (account holder
// only, as permitted), its owner and a save, and "BPHistoryViewShouldRefresh" once it is stored; an edit
// (mood, activity, medicine) writes the reading again; a delete detaches a list of readings from their
// owner. Every new, edited and deleted reading goes to the upload queue with change type 1, 3 or 2, before
// the store saves it, so that a change the store holds is never missing from the queue. Class operations
// only, main thread.
//
// The guest's new reading is filled, exported and queued but neither attached nor saved here: it stays in
// the context without an owner. A failed save is not reported; it only holds back the notification.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/MemberUser.h"
#include "store/model/User.h"

class NXBPMeasureResultLocalSaver {
 public:
  using Value = platform::Value;
  using Date = platform::Date;
  using Data = platform::Data;
  using Note = std::optional<platform::Data>;  // UTF-8 text; missing or empty is stored as empty data
  using Readings = std::vector<std::shared_ptr<BPMeasureResult>>;

  // A new reading of the account holder; nullptr when nobody is signed in.
  static std::shared_ptr<BPMeasureResult> saveBPMeasureResultToLocalWithSYS(
      const Value& SYS, const Value& DIA, const Value& pulse, const Value& isIHB, const Value& wHO,
      Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
      const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
      const std::string& smallGroupID);
  // A new reading of `memberUser`; nullptr without a member.
  static std::shared_ptr<BPMeasureResult> saveMemberBPMeasureResultToLocalWithSYS(
      const Value& SYS, const Value& DIA, const Value& pulse, const Value& isIHB, const Value& wHO,
      Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
      const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
      const std::string& smallGroupID, const std::shared_ptr<MemberUser>& memberUser);

  // Called when a measurement starts: makes what saving its reading for the member (the account holder
  // without one) touches ready in the background, so that the save on the main thread is quick.
  static void prepareNewReading(const std::shared_ptr<MemberUser>& memberUser);

  // The steps of a new reading after its insertion: fill, export, attach, save, notify, queue.
  static void fillUpAllInfoAndSaveToDatabaseWithBPMeasureResult(
      const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
      const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
      Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
      const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
      const std::string& smallGroupID);
  static void fillUpAllMemberInfoAndSaveToDatabaseWithBPMeasureResult(
      const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
      const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
      Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
      const std::string& serialNumber, const Note& measureNote, const std::string& bigGroupID,
      const std::string& smallGroupID, const std::shared_ptr<MemberUser>& memberUser);

  // An edit of the account holder's reading (attached and saved for a signed-in account only) and of a
  // member's reading (always attached and saved); queued with change type 3, nothing posted.
  static void fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
      const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
      const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
      Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
      const std::string& serialNumber, const Note& measureNote, const Value& mood, const Value& active,
      const Value& takePill);
  static void fillUpNewAllInfoAndSaveToDatabaseWithBPMeasureResult(
      const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
      const Value& pulse, const Value& isIHB, const Value& wHO, const Value& lat, const Value& lon,
      Date bpMeasureDate, const Data& waveData, std::int32_t resultSourceType, const std::string& deviceName,
      const std::string& serialNumber, const Note& measureNote, const Value& mood, const Value& active,
      const Value& takePill, const std::shared_ptr<MemberUser>& memberUser);
  // The account holder's edit at latitude and longitude 0; answers the reading.
  static std::shared_ptr<BPMeasureResult> saveEditBPMeasureResultToLocalWithMeasureResult(
      const std::shared_ptr<BPMeasureResult>& measureResult, const Value& SYS, const Value& DIA,
      const Value& pulse, const Value& isIHB, const Value& wHO, Date bpMeasureDate, const Data& waveData,
      std::int32_t resultSourceType, const std::string& deviceName, const std::string& serialNumber,
      const Note& measureNote, const Value& mood, const Value& active, const Value& takePill);

  // An empty reading in the current user's context; nullptr when nobody is signed in.
  static std::shared_ptr<BPMeasureResult> createNewBPMeasureResult();

  // Queues the readings with change type 2, then detaches them from their owner and saves. An empty list
  // does nothing.
  static void deleteBPMeasureResultWithMeasureResultDataArray(const Readings& readings,
                                                              const std::shared_ptr<User>& user);
  static void deleteMemberUserBPMeasureResultWithMeasureResultDataArray(
      const Readings& readings, const std::shared_ptr<MemberUser>& memberUser);
};
