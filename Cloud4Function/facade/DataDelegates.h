#pragma once
// The delegate protocols of the data channels, and the application's data delegate that the account switch
// hands to all of them (`cloudInstanceDelegate`). Called on the main queue; unimplemented callbacks do
// nothing.

#include <string>

#include "platform/foundation/Value.h"

class NXCloudDownloadDelegate {
 public:
  virtual ~NXCloudDownloadDelegate() = default;
  // One page of downloaded records of an owner, with the number of records still left on the cloud.
  virtual void runCloudActionLogForDataArray(const platform::Array& /*data*/, int /*dataType*/,
                                             const std::string& /*ownerID*/, int /*leftNub*/) {}
};

class NXCloudUploadDelegate {
 public:
  virtual ~NXCloudUploadDelegate() = default;
  virtual void cloudUploadDataSuccessWithDataType(int /*dataType*/, const std::string& /*ownerID*/,
                                                  int /*leftNub*/) {}
  virtual void cloudUploadDataFailedWithDataType(int /*dataType*/, const std::string& /*ownerID*/,
                                                 int /*leftNub*/, const std::string& /*error*/) {}
};

class NXCloudEqualSyncDelegate {
 public:
  virtual ~NXCloudEqualSyncDelegate() = default;
  virtual void runCloudActionLogForDataArray(const platform::Array& /*data*/, int /*dataType*/) {}
};

// The application's data delegate: one object that receives what every data channel brings.
class NXCloudInstanceDelegate : public NXCloudDownloadDelegate,
                                public NXCloudUploadDelegate,
                                public NXCloudEqualSyncDelegate {
 public:
  using NXCloudDownloadDelegate::runCloudActionLogForDataArray;
  using NXCloudEqualSyncDelegate::runCloudActionLogForDataArray;
};
