#pragma once
// Merges blood-pressure readings downloaded from the cloud into the local store, page by page, on the main
// queue where the cloud client hands its replies back. Each record names a reading by "PhoneDataID" (the
// local bpDataID) and says what happened to it elsewhere: 1 added, 2 deleted, 3 changed. Matching uses the
// owner's readings as they stood when the page began, plus what the page itself inserted, so an identifier
// that a page holds twice is inserted once. A record without an identifier is skipped. New readings of the
// account holder go to the health store in one batch per page; the last page of the account holder's
// readings tells the history screens to refresh. Deleted readings are detached from their owner, never
// destroyed. Class operations only.

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "store/model/BPMeasureResult.h"

class DownloadedBPMeasureDataSaver {
 public:
  // Object posted with "DownloadMemberBPDataSuccess".
  static const void* classObject();

  // One page of the account holder's readings (cloud data type 0) for the User whose cloud user number is
  // `ownerID`; `leftNumber` (number or text) counts the records still to come. When it is 0,
  // "BPHistoryViewShouldRefresh" and then "DownloadMemberBPDataSuccess" are posted, whatever the page did.
  static void saveBPMeasureDataToDatabaseWithDataArray(const platform::Array& dataArray,
                                                       const std::string& ownerID,
                                                       const platform::Value& leftNumber);
  // Family members' pages (cloud data type 74): entries {"OwnerId", "Data"} merged into the current user's
  // member with that cloud user number. No export, no notification.
  static void saveMemberBPMeasureDataToDatabaseWithDataArray(const platform::Array& dataArray);

  // Writes the record into the reading when its "LastChangeTime" is later than the reading's bpModifyDate.
  static void checkOnePlan(const platform::Value& record, const std::shared_ptr<BPMeasureResult>& plan);
  // Writes every field of the record into the reading.
  static void setOnePlan(const platform::Value& record, const std::shared_ptr<BPMeasureResult>& plan);
  static void checkOneMemberPlan(const platform::Value& record, const std::shared_ptr<BPMeasureResult>& plan);
  static void setOneMemberPlan(const platform::Value& record, const std::shared_ptr<BPMeasureResult>& plan);

  // Asks the cloud for one page of the Wi-Fi monitor's readings of the signed-in account (queue 777).
  static void BPMDataDownload();
  // The reply of that download; the Wi-Fi monitor's readings are not kept.
  static void saveBPMDataToDatabaseWithDataArray(const platform::Value& returnValue);
};
