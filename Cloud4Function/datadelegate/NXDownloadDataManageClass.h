#pragma once
// The application's side of the cloud facade's data channels: downloaded readings of the account holder
// (data type 0) and of family members (74) go to the local store's merge, and the family download goes on
// page by page for the members that still have readings left; an accepted upload is announced, so the
// result screen can ask for a doctor's warning once a new reading has reached the cloud. Everything else
// that the channels bring is dropped. One shared instance, on the main thread.

#include <memory>

#include "Cloud4Function/facade/DataDelegates.h"
#include "common/notifications/ReadingNotifications.h"

// The cloud accepted an upload batch of another kind than readings. No object, no user info.
inline constexpr char kFamilyMembersDataSuccessNotification[] = "FamilyMembersDataSuccess";

class NXDownloadDataManageClass : public NXCloudInstanceDelegate {
 public:
  static std::shared_ptr<NXDownloadDataManageClass> getInstance();

  // The equal-sync pages keep the delegate's default.
  using NXCloudInstanceDelegate::runCloudActionLogForDataArray;
  void runCloudActionLogForDataArray(const platform::Array& data, int dataType, const std::string& ownerID,
                                     int leftNub) override;
  void cloudUploadDataSuccessWithDataType(int dataType, const std::string& ownerID, int leftNub) override;

  bool HaveBTDevice() const { return haveBTDevice_; }
  void setHaveBTDevice(bool value) { haveBTDevice_ = value; }

 private:
  bool haveBTDevice_ = false;
};
