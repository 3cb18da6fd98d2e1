// The content, statistics and push operations: share upload (18), push records (48), articles (49, 52), the
// interpretation of a reading (53), feedback issues (54), guide settings (56), blood-pressure age (59),
// running activities (60), the push message of a new reading (61) and page-stay times (62). Their address is
// the temporary server's; the request carries the given account's token.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceCalls.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"
#include "common/encodings/Photo.h"

namespace {

using platform::Value;

// Passed as the host owner for every service call in this file, and as the owner of the share
// upload.
const Value kNoHostOwner("");
// Sent as "AppCode" by the guide-settings request (56) and the activities request (60).
constexpr const char* kApplicationCode = "DVX";
// The share upload goes straight to a worker, not through issueServiceCall.
constexpr int kShareUploadSyncType = 18;

// The caller's parameters with the account id added under "userID".
Value withUserID(Value parameters, const std::string& userID) {
  parameters.set("userID", userID);
  return parameters;
}

}  // namespace

// Uploads a text, an image or both. paramentValidate learns at once whether the upload was handed
// to a worker, while uploadResult and uploadError are kept on the worker's service call for the
// reply.
void NXCloud4CoreClass::cloudCommandShareText(const std::string& text,
                                              const std::shared_ptr<const ui::Image>& image,
                                              FlagBlock paramentValidate, ResultBlock uploadResult,
                                              ErrorBlock uploadError) {
  // Tolerates a caller that passes no validation callback.
  auto validate = [&paramentValidate](bool sent) {
    if (paramentValidate) paramentValidate(sent);
  };
  // At least one of text and image is needed; with neither, nothing is sent and validation gets
  // false.
  if (text.empty() && !image) {
    validate(false);
    return;
  }
  std::shared_ptr<Cloud4SyncClass> worker =
      getSyncInstanceForSyncType(kShareUploadSyncType, Value(0), kNoHostOwner);
  if (!worker) {
    validate(false);
    return;
  }
  platform::Array images;
  // An image that cannot be turned into a string is dropped without error. The upload then goes
  // out with an empty Image array and only the text.
  if (image)
    if (std::optional<std::string> picture = Photo::image2String(image)) images.push_back(*picture);
  worker->clearRequest();
  worker->serviceCall = makeServiceCall(std::move(uploadResult), std::move(uploadError));
  // Empty text is sent as a single space. The image goes in a one-element array, or in an empty
  // one.
  worker->syncCommenDic = Value::makeDictionary({{"Image", images}, {"word", text.empty() ? " " : text}});
  worker->runWithSyncType(kShareUploadSyncType, "");
  // Validation reports true once runWithSyncType has been called; its return value is not checked.
  validate(true);
}

void NXCloud4CoreClass::cloudCommandPushRecordClearedUserName(const std::string& userName,
                                                              const std::string& userID, const Value& info,
                                                              ResultBlock requestResult, ErrorBlock error,
                                                              const Value& queueNub) {
  // Operation 48 is issued without checking its arguments, so an empty user name or a
  // non-dictionary info is sent as it is.
  issueServiceCall(48, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     worker.syncCommenDic = info;
                   });
}

void NXCloud4CoreClass::cloudCommandDownloadManyFilesInfoWithUserName(
    const std::string& userName, const std::string& userID, const Value& downloadFilesInfoDic,
    ResultBlock requestResult, ErrorBlock error, const Value& queueNub) {
  // Operations 49 and 52 both add the user id to the caller's dictionary under "userID" before
  // sending it.
  issueServiceCall(49, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   !userName.empty() && downloadFilesInfoDic.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     worker.syncCommenDic = withUserID(downloadFilesInfoDic, userID);
                   });
}

void NXCloud4CoreClass::cloudCommandDownloadFileInfoUserName(const std::string& userName,
                                                             const std::string& userID,
                                                             const Value& downloadFileInfoDic,
                                                             ResultBlock requestResult, ErrorBlock error,
                                                             const Value& queueNub) {
  issueServiceCall(52, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   !userName.empty() && downloadFileInfoDic.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     worker.syncCommenDic = withUserID(downloadFileInfoDic, userID);
                   });
}

void NXCloud4CoreClass::cloudCommandUserNameUserIDPersonalityInterpretation(
    const std::string& userName, const std::string& userID, const Value& personalityInterpretation,
    ResultBlock requestResult, ErrorBlock error, const Value& queueNub) {
  // Unlike 49 and 52, the interpretation dictionary goes out without the user id added.
  issueServiceCall(
      53, queueNub, kNoHostOwner, userID, makeServiceCall(std::move(requestResult), std::move(error)),
      !userName.empty() && personalityInterpretation.isDictionary(), [&](Cloud4SyncClass& worker) {
        worker.dataOwnerName = userName;
        worker.syncCommenDic = personalityInterpretation;
      });
}

void NXCloud4CoreClass::cloudCommandUserNameUserIDFeedback(const std::string& userName,
                                                           const std::string& userID, const Value& feedback,
                                                           ResultBlock requestResult, ErrorBlock error,
                                                           const Value& queueNub) {
  // Feedback must be a non-empty array. It goes out in cloudStoreDataArray, not in the parameter
  // dictionary.
  issueServiceCall(
      54, queueNub, kNoHostOwner, userID, makeServiceCall(std::move(requestResult), std::move(error)),
      !userName.empty() && feedback.isArray() && !feedback.empty(), [&](Cloud4SyncClass& worker) {
        worker.dataOwnerName = userName;
        worker.cloudStoreDataArray = feedback;
      });
}

void NXCloud4CoreClass::cloudCommandWelcomePageWithResult(ResultBlock result, ErrorBlock error,
                                                          const Value& queueNub) {
  // Operation 56 carries no account: its user id is empty, its name is not set, and the only
  // parameter is the application code.
  issueServiceCall(56, queueNub, kNoHostOwner, "", makeServiceCall(std::move(result), std::move(error)), true,
                   [](Cloud4SyncClass& worker) {
                     worker.syncCommenDic = Value::makeDictionary({{"AppCode", kApplicationCode}});
                   });
}

void NXCloud4CoreClass::cloudCommandBPAgeWithUserName(const std::string& userName, const std::string& userID,
                                                      const Value& bpAgeDictionary, ResultBlock requestResult,
                                                      ErrorBlock error, const Value& queueNub) {
  // Operation 59 needs a user name and a dictionary, and sends the dictionary without the user id.
  issueServiceCall(59, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   !userName.empty() && bpAgeDictionary.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     worker.syncCommenDic = bpAgeDictionary;
                   });
}

void NXCloud4CoreClass::cloudCommandSystemOfLoadingActivitiesWithUn(const std::string& un,
                                                                    const std::string& userID,
                                                                    ResultBlock activitiesResult,
                                                                    ErrorBlock error, const Value& queueNub) {
  // Operation 60 is issued even when un is empty.
  issueServiceCall(60, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(activitiesResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = un;
                     // Not sent; it comes back with the reply.
                     worker.syncCommenDic = Value::makeDictionary({{"AppCode", kApplicationCode}});
                   });
}

void NXCloud4CoreClass::cloudCommandXiaomiPushWithUn(const std::string& un, const std::string& userID,
                                                     const Value& msgDic,
                                                     std::function<void(bool)> xiaomiPushSuccess,
                                                     std::function<void(const std::string&)> error,
                                                     const Value& queueNub) {
  // Operation 61 checks nothing. The name is set only when un is non-empty, so an empty un leaves
  // the worker's name as it is.
  issueServiceCall(61, queueNub, kNoHostOwner, userID,
                   makeServiceCall(std::move(xiaomiPushSuccess), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     if (!un.empty()) worker.dataOwnerName = un;
                     worker.syncCommenDic = msgDic;
                   });
}

void NXCloud4CoreClass::cloudCOmmandPageRemainTimeWithUserName(const std::string& userName,
                                                               const std::string& userID,
                                                               const Value& pageDic, FlagBlock success,
                                                               ErrorBlock error, const Value& queueNub) {
  // Operation 62 needs a user name and a dictionary. Its success callback is a flag block rather
  // than a result block.
  issueServiceCall(62, queueNub, kNoHostOwner, userID, makeServiceCall(std::move(success), std::move(error)),
                   !userName.empty() && pageDic.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = userName;
                     worker.syncCommenDic = pageDic;
                   });
}
