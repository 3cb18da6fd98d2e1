/*
 * A test double that stands in for the store's cloud service operations: each override records its
 * call as a Call entry labelled by operation, keeping the arguments and handlers. A test later
 * picks calls out with callsOf and answers them by invoking the stored result or error handler.
 * The page-visit call keeps no handlers, since its handler types differ and are dropped, so it can
 * be counted but not answered.
 */
#pragma once
// A recording double of the cloud facade's service operations as the store calls them: each call is kept
// with its handlers, for the test to answer.

#include <functional>
#include <string>
#include <vector>

#include "store/services/StoreServiceOperations.h"

namespace storetest {

// Calls are appended in the order the store makes them and are never removed by this type.
struct RecordingServiceOperations : StoreServiceOperations {
  // For the page-visit call, result and error are left null.
  struct Call {
    std::string operation;
    std::string userName;
    std::string userID;
    platform::Value data;
    ResultHandler result;
    ErrorHandler error;
    platform::Value queueNub;
  };
  std::vector<Call> calls;

  // Returns copies of the matching calls in recorded order, so answering one through a copy calls
  // the same stored handlers.
  std::vector<Call> callsOf(const std::string& operation) const {
    std::vector<Call> found;
    for (const auto& call : calls)
      if (call.operation == operation) found.push_back(call);
    return found;
  }

  // Recorded as "articles"; the handlers are moved in so the test can fire them later.
  void cloudCommandDownloadManyFilesInfoWithUserName(const std::string& userName, const std::string& userID,
                                                     const Value& data, ResultHandler result,
                                                     ErrorHandler error, const Value& queueNub) override {
    calls.push_back({"articles", userName, userID, data, std::move(result), std::move(error), queueNub});
  }
  void cloudCommandDownloadFileInfoUserName(const std::string& userName, const std::string& userID,
                                            const Value& data, ResultHandler result, ErrorHandler error,
                                            const Value& queueNub) override {
    calls.push_back({"article", userName, userID, data, std::move(result), std::move(error), queueNub});
  }
  // Recorded as "pushRecord".
  void cloudCommandPushRecordClearedUserName(const std::string& userName, const std::string& userID,
                                             const Value& data, ResultHandler result, ErrorHandler error,
                                             const Value& queueNub) override {
    calls.push_back({"pushRecord", userName, userID, data, std::move(result), std::move(error), queueNub});
  }
  // Recorded as "deviceInfo".
  void cloudCommandUserDeviceInformationUploadedWithUserName(const std::string& userName,
                                                             const std::string& userID, const Value& data,
                                                             ResultHandler result, ErrorHandler error,
                                                             const Value& queueNub) override {
    calls.push_back({"deviceInfo", userName, userID, data, std::move(result), std::move(error), queueNub});
  }
  // Recorded as "pageVisit"; both handlers are unnamed and dropped.
  void cloudCOmmandPageRemainTimeWithUserName(const std::string& userName, const std::string& userID,
                                              const Value& data, std::function<void(bool)>,
                                              std::function<void(const std::string&)>,
                                              const Value& queueNub) override {
    calls.push_back({"pageVisit", userName, userID, data, nullptr, nullptr, queueNub});
  }
};

}  // namespace storetest
