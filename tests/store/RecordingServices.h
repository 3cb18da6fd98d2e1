/*
 * Test doubles that stand in for the cloud, the account prompts and the shell. Each call is
 * appended in order to a public vector, so a test can read the calls back. Download requests keep
 * their result callbacks without calling them, so a test decides when and how a download answers
 * by calling a stored callback itself. The shell double answers whatever record the test placed in
 * it.
 */
#pragma once
// Recording doubles of the services other subsystems provide to the store.

#include <functional>
#include <string>
#include <vector>

#include "store/services/StoreAccountPrompts.h"
#include "store/services/StoreCloudServices.h"
#include "store/services/StoreShellServices.h"

namespace storetest {

// Each override only records its call: nothing is sent, and every callback is kept for the test to
// fire.
struct RecordingCloud : StoreCloudServices {
  struct Upload {
    platform::Value info;
    int queueNub;
  };
  struct MonitorDownload {
    std::string userEmail;
    std::string userID;
    platform::Value pageSize, ts, position, queueNub;
    // Only the result callback is kept. The error callback passed with a monitor download is
    // dropped, so a test can answer these downloads only with a result.
    std::function<void(const platform::Value&)> result;
  };
  std::vector<Upload> uploads;
  std::vector<MonitorDownload> monitorDownloads;
  void cloudCommandUserUploadInfo(const platform::Value& info, int queueNub) override {
    uploads.push_back({info, queueNub});
  }
  void DVXBPMDataDownloadWithUserEmail(const std::string& userEmail, const std::string& userID,
                                       const platform::Value& pageSize, const platform::Value& ts,
                                       const platform::Value& position,
                                       std::function<void(const platform::Value&)> result,
                                       std::function<void(const std::string&)>,
                                       const platform::Value& queueNub) override {
    monitorDownloads.push_back({userEmail, userID, pageSize, ts, position, queueNub, std::move(result)});
  }

  struct FamilyDownload {
    std::string userName, userID;
    platform::Value queueNub;
    std::function<void(const platform::Value&)> result;
    std::function<void(const std::string&)> error;
  };
  std::vector<FamilyDownload> familyDownloads;
  // Each pair holds the array first and the data type second, in both vectors, even though the two
  // calls take those arguments in opposite orders.
  std::vector<std::pair<platform::Array, int>> memberUploads, memberReadingDownloads;
  void cloudCommandCreateFamilyAndFamilyMemberInformationWithUserName(
      const std::string& userName, const std::string& userID,
      std::function<void(const platform::Value&)> result, std::function<void(const std::string&)> error,
      const platform::Value& queueNub) override {
    familyDownloads.push_back({userName, userID, queueNub, std::move(result), std::move(error)});
  }
  // Always answers true, so the caller always sees the upload as accepted.
  bool DVXCloudCommandUploadFamilyMembersData(const platform::Array& members, int dataType) override {
    memberUploads.emplace_back(members, dataType);
    return true;
  }
  // Always answers true, like the member upload above.
  bool cloudCommandDownloadFamilyBPDataWithType(int dataType, const platform::Array& userArray) override {
    memberReadingDownloads.emplace_back(userArray, dataType);
    return true;
  }
};

struct RecordingPrompts : StoreAccountPrompts {
  struct Prompt {
    std::string errorID;
    std::int64_t appUserID;
    std::int64_t userID;
  };
  std::vector<Prompt> prompts;
  void disposeDeleteUserCallBackMessageErrorID(const std::string& errorID, std::int64_t appUserID,
                                               std::int64_t userID) override {
    // The prompt is only recorded, with its identifiers, for the test to check.
    prompts.push_back({errorID, appUserID, userID});
  }
};

struct FixedShell : StoreShellServices {
  platform::Value record;
  // Answers whatever the test placed in record, or a default-constructed Value until it does.
  platform::Value loginUserInfoDic() const override { return record; }
};

}  // namespace storetest
