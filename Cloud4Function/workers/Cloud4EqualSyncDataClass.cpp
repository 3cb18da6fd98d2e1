/*
 * Runs one equal-sync pass. Reading the log file and picking the device's rows happen off the main
 * thread; back on the main queue, an empty pick is reported as nothing found, and otherwise the
 * rows are posted on the cloud road. The worker's address, configure string and queue number are
 * copied at the start, so later changes to the worker do not affect a pass already under way.
 */
#include "Cloud4Function/workers/Cloud4EqualSyncDataClass.h"

#include <algorithm>

#include "Cloud4Function/actionlog/Cloud4GenerateLogClass.h"
#include "Cloud4Function/core/CloudOperationTable.h"
#include "Cloud4Function/transport/CloudRequestRoad.h"
#include "Cloud4Function/transport/FormBody.h"
#include "Cloud4Function/transport/OffMainThread.h"
#include "Cloud4Function/workers/ReservedReplyKeys.h"
#include "platform/foundation/LikePattern.h"
#include "platform/foundation/RunLoop.h"

namespace {

// The device's rows, in file order, at most `most` of them.
platform::Array batchOf(int equalSyncType, const std::string& deviceID, int most) {
  const std::string& key = CloudOperationTable::equalKeyArray()[static_cast<std::size_t>(equalSyncType)];
  platform::Array batch;
  for (const platform::Value& row :
       Cloud4GenerateLogClass().readActionLogWithEqualSyncDataType(equalSyncType)) {
    // The cap is checked before each row, so the scan stops as soon as `most` rows are taken.
    if (static_cast<int>(batch.size()) >= most) break;
    const platform::Value& value = row[key];
    // Rows whose key is missing or not a string are skipped.
    if (value.isString() && platform::matchesLikePattern(value.string(), deviceID)) batch.push_back(row);
  }
  return batch;
}

}  // namespace

void Cloud4EqualSyncDataClass::euqalSyncWithDataType(int equalSyncType, const std::string& dataOwner,
                                                     const std::string& deviceID) {
  std::weak_ptr<Cloud4EqualSyncDelegate> delegate = cloudEqualSyncDelegate;
  std::string url = webSite, configure = configureStr;
  std::int64_t queue = queueNumber;
  // A batch limit of zero or less is raised to one.
  int most = std::max(uploadNubMax, 1);
  runOffMainThread([=] {
    platform::Array batch = batchOf(equalSyncType, deviceID, most);
    platform::dispatchMain([=] {
      if (batch.empty()) {
        if (auto target = delegate.lock()) target->equalSyncFoundNothing(equalSyncType);
        return;
      }
      // The count of rows sent is fixed here and reported with the reply.
      int syncNub = static_cast<int>(batch.size());
      sendOnCloudRoad({
          .url = url,
          .buildBody =
              [=] {
                FormBody body(configure, queue);
                body.addJson("UploadData", platform::Value(batch));
                return body.text();
              },
          .replied =
              [=](platform::Value reply) {
                if (reply.isDictionary())
                  ReservedReplyKeys(reply)
                      .put("DataOwnerKey", platform::Value(dataOwner))
                      .put("DeviceIDKey", platform::Value(deviceID));
                if (auto target = delegate.lock())
                  target->equalSyncReceivedData(std::move(reply), equalSyncType, queue, syncNub);
              },
          .failed =
              [=](int code) {
                if (auto target = delegate.lock()) target->equalSyncReceivedError(code, equalSyncType, queue);
              },
      });
    });
  });
}
