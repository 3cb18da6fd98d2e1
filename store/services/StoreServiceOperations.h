#pragma once
// What the store's article, push-record and statistics operations ask of the cloud facade's service
// operations (each keeps one pair of handlers: a second call before the answer takes over the first one's).
// The application installs the facade's operations with install(); until then nothing is sent and no handler
// is called.

#include <functional>
#include <string>

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

class StoreServiceOperations : public platform::ServiceSlot<StoreServiceOperations> {
 public:
  using Value = platform::Value;
  using ResultHandler = std::function<void(const Value& returnValue)>;
  using ErrorHandler = std::function<void(const Value& error)>;

  virtual ~StoreServiceOperations() = default;

  // One page of health articles: {"BeginTS", "EndTS", "PageSize", "NewsType"}; the reply's "ReturnValue"
  // is {"EndTs", "Data": [article dictionaries]}.
  virtual void cloudCommandDownloadManyFilesInfoWithUserName(const std::string& userName,
                                                             const std::string& userID,
                                                             const Value& downloadFilesInfoDic,
                                                             ResultHandler requestResult, ErrorHandler error,
                                                             const Value& queueNub) = 0;
  // One article: {"PaperKey", "fileID"}; the reply's "ReturnValue" is the article dictionary.
  virtual void cloudCommandDownloadFileInfoUserName(const std::string& userName, const std::string& userID,
                                                    const Value& downloadFileInfoDic,
                                                    ResultHandler requestResult, ErrorHandler error,
                                                    const Value& queueNub) = 0;
  // The pushes were seen: {"UserID", "Token", "OS"}.
  virtual void cloudCommandPushRecordClearedUserName(const std::string& userName, const std::string& userID,
                                                     const Value& info, ResultHandler requestResult,
                                                     ErrorHandler error, const Value& queueNub) = 0;
  // The phone's device and application facts.
  virtual void cloudCommandUserDeviceInformationUploadedWithUserName(
      const std::string& userName, const std::string& userID, const Value& deviceInfo,
      ResultHandler requestResult, ErrorHandler error, const Value& queueNub) = 0;
  // A page-visit record, sent unchanged.
  virtual void cloudCOmmandPageRemainTimeWithUserName(const std::string& userName, const std::string& userID,
                                                      const Value& pageDic,
                                                      std::function<void(bool)> xiaomiPushSuccess,
                                                      std::function<void(const std::string&)> error,
                                                      const Value& queueNub) = 0;
};
