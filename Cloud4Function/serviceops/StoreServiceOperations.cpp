// The maker's online store (27 to 43): the store host, products, cart, orders, payment, cancellation and
// return, addresses, tracking, shipping methods, states and provinces, services and wallet payments. Their
// requests go to the store host; the account operations carry the account's token as "UserEmail"'s.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "Cloud4Function/serviceops/ServiceCalls.h"
#include "Cloud4Function/transport/CloudErrors.h"
#include "Cloud4Function/workers/Cloud4SyncClass.h"

namespace {

using platform::Value;

// The owners of the store requests that serve no account.
constexpr const char* kProductsOwner = "1";
// Each constant is passed both as the owner value and as the owner text; store operations tied to
// an account use the caller's dataOwner instead.
constexpr const char* kTrackingOwner = "3";
constexpr const char* kStatesOwner = "4";
constexpr const char* kServicesOwner = "5";
constexpr const char* kPaymentHostOwner = "6";
// The host lookup made inside the product-list request uses this queue number, and the caller's
// queueNub goes to operation 28.
constexpr int kStoreHostQueueNumber = 1;

}  // namespace

// Operation 27 takes no inputs, so true is passed; its reply is read by answerStoreHostReply, not
// by the block table.
void NXCloud4CoreClass::cloudStoreCommandGetWebSiteForResult(ResultBlock result, ErrorBlock error,
                                                             const Value& queueNub) {
  issueServiceCall(27, queueNub, Value(kProductsOwner), kProductsOwner,
                   makeServiceCall(std::move(result), std::move(error)), true, {});
}

// This runs in two steps: the store host is fetched first, and operation 28 is issued only from
// that host request's result callback.
void NXCloud4CoreClass::cloudStoreCommandGetProductListForResult(ResultBlock result, ErrorBlock error,
                                                                 const Value& queueNub) {
  // One call object is made for the caller's callbacks and captured by both lambdas, so it
  // outlives the host request.
  std::shared_ptr<ServiceCall> call = makeServiceCall(std::move(result), std::move(error));
  // If the facade is gone when the host answers, operation 28 is never issued and neither of the
  // caller's callbacks runs.
  auto self = weak_from_this();
  // The product list is asked of the store host, so that host comes first.
  cloudStoreCommandGetWebSiteForResult(
      [self, call, queueNub](const Value& host) {
        auto facade = self.lock();
        if (!facade) return;
        // For example, a fetched host "h" gives true when commandGetStoreServerForDataOwner also
        // returns "h", and an empty host always gives false.
        bool kept =
            !host.stringValue().empty() && facade->commandGetStoreServerForDataOwner() == host.stringValue();
        facade->issueServiceCall(28, queueNub, Value(kProductsOwner), kProductsOwner, call, kept, {});
      },
      [call](const std::string&) { call->fail(CloudErrorType::kNotAnswered); }, Value(kStoreHostQueueNumber));
}

// The product id travels in the worker's productID field.
void NXCloud4CoreClass::cloudStoreCommandGetProductInfoForProductID(const std::string& productID,
                                                                    ResultBlock requestResult,
                                                                    ErrorBlock error, const Value& queueNub) {
  issueServiceCall(29, queueNub, Value(kProductsOwner), kProductsOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) { worker.productID = productID; });
}

// Operation 30's table row gives Value(true) on success, which is why the caller passes a
// FlagBlock; user goes in dataOwnerName, while dataOwner is the request's owner.
void NXCloud4CoreClass::cloudStoreCommandUpCartForUser(const std::string& user, const std::string& dataOwner,
                                                       const Value& cartArray, FlagBlock requestResult,
                                                       ErrorBlock error, const Value& queueNub) {
  issueServiceCall(30, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.cloudStoreDataArray = cartArray;
                   });
}

// The coupon code travels in the productID field.
void NXCloud4CoreClass::cloudStoreCommandDownloadCartForUser(const std::string& user,
                                                             const std::string& dataOwner,
                                                             const std::string& couponcode,
                                                             ResultBlock requestResult, ErrorBlock error,
                                                             const Value& queueNub) {
  issueServiceCall(31, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.productID = couponcode;
                   });
}

// The order dictionary travels in syncCommenDic.
void NXCloud4CoreClass::cloudStoreCommandUpOrderForUser(const std::string& user, const std::string& dataOwner,
                                                        const Value& orderDic, ResultBlock requestResult,
                                                        ErrorBlock error, const Value& queueNub) {
  issueServiceCall(32, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.syncCommenDic = orderDic;
                   });
}

// Operation 33 is answered by answerPagedReply, not by the block table.
void NXCloud4CoreClass::cloudStoreCommandDownloadOrderForUser(const std::string& user,
                                                              const std::string& dataOwner,
                                                              ResultBlock requestResult, ErrorBlock error,
                                                              const Value& queueNub) {
  issueServiceCall(33, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) { worker.dataOwnerName = user; });
}

// False is passed as the sixth argument when orderID is missing or paymentDic is not a dictionary.
void NXCloud4CoreClass::cloudStoreCommandPaymentForUser(const std::string& user, const std::string& dataOwner,
                                                        const std::optional<std::string>& orderID,
                                                        const Value& paymentDic, FlagBlock requestResult,
                                                        ErrorBlock error, const Value& queueNub) {
  issueServiceCall(34, queueNub, Value(dataOwner), dataOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   orderID.has_value() && paymentDic.isDictionary(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.productID = orderID;
                     worker.syncCommenDic = paymentDic;
                   });
}

// Every input is optional here, and the sixth argument says whether all of them are present.
void NXCloud4CoreClass::cloudStoreCommandCancleOrderForUser(
    const std::optional<std::string>& user, const std::optional<std::string>& dataOwner,
    const std::optional<std::string>& orderID, const Value& orderStatue,
    const std::optional<std::string>& reason, const std::optional<std::string>& comments,
    FlagBlock requestResult, ErrorBlock error, const Value& queueNub) {
  // For example, a missing reason makes present false even when every other input is given.
  bool present = user && dataOwner && orderID && !orderStatue.isNull() && reason && comments;
  // A missing dataOwner is passed as an empty owner.
  std::string owner = dataOwner.value_or("");
  issueServiceCall(35, queueNub, Value(owner), owner,
                   makeServiceCall(std::move(requestResult), std::move(error)), present,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     // The four cancellation inputs are packed under the keys "orderID",
                     // "orderStatue", "reason" and "comments".
                     worker.syncCommenDic = Value::makeDictionary({{"orderID", *orderID},
                                                                   {"orderStatue", orderStatue},
                                                                   {"reason", *reason},
                                                                   {"comments", *comments}});
                   });
}

// The order id travels in productID and the returned items in cloudStoreDataArray; orderArray must
// be an array.
void NXCloud4CoreClass::cloudStoreCommandReturnProductForUser(const std::optional<std::string>& user,
                                                              const std::optional<std::string>& dataOwner,
                                                              const std::optional<std::string>& orderID,
                                                              const Value& orderArray,
                                                              FlagBlock requestResult, ErrorBlock error,
                                                              const Value& queueNub) {
  std::string owner = dataOwner.value_or("");
  issueServiceCall(36, queueNub, Value(owner), owner,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   user && dataOwner && orderID && orderArray.isArray(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.productID = orderID;
                     worker.cloudStoreDataArray = orderArray;
                   });
}

// addressArray must be an array for the sixth argument to be true.
void NXCloud4CoreClass::cloudStoreCommandUpAddressForUser(const std::optional<std::string>& user,
                                                          const std::optional<std::string>& dataOwner,
                                                          const Value& addressArray, FlagBlock requestResult,
                                                          ErrorBlock error, const Value& queueNub) {
  std::string owner = dataOwner.value_or("");
  issueServiceCall(37, queueNub, Value(owner), owner,
                   makeServiceCall(std::move(requestResult), std::move(error)),
                   user && dataOwner && addressArray.isArray(), [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.cloudStoreDataArray = addressArray;
                   });
}

// On success, the caller receives the "AddresItem" field of ReturnValue.
void NXCloud4CoreClass::cloudStoreCommandDownloadAddressForUser(const std::optional<std::string>& user,
                                                                const std::optional<std::string>& dataOwner,
                                                                ResultBlock requestResult, ErrorBlock error,
                                                                const Value& queueNub) {
  std::string owner = dataOwner.value_or("");
  issueServiceCall(38, queueNub, Value(owner), owner,
                   makeServiceCall(std::move(requestResult), std::move(error)), user && dataOwner,
                   [&](Cloud4SyncClass& worker) { worker.dataOwnerName = user; });
}

// Only orderID is checked, and the request is owned by the tracking owner, not by an account.
void NXCloud4CoreClass::cloudStoreCommandGetTrackingForOrderID(const std::optional<std::string>& orderID,
                                                               ResultBlock requestResult, ErrorBlock error,
                                                               const Value& queueNub) {
  issueServiceCall(39, queueNub, Value(kTrackingOwner), kTrackingOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), orderID.has_value(),
                   [&](Cloud4SyncClass& worker) { worker.productID = orderID; });
}

// The address id travels in productID, and all three optional inputs must be present.
void NXCloud4CoreClass::cloudStoreCommandDownloadShippingMethodForUser(
    const std::optional<std::string>& user, const std::optional<std::string>& dataOwner,
    const std::optional<std::string>& adressID, ResultBlock requestResult, ErrorBlock error,
    const Value& queueNub) {
  std::string owner = dataOwner.value_or("");
  issueServiceCall(40, queueNub, Value(owner), owner,
                   makeServiceCall(std::move(requestResult), std::move(error)), user && dataOwner && adressID,
                   [&](Cloud4SyncClass& worker) {
                     worker.dataOwnerName = user;
                     worker.productID = adressID;
                   });
}

// The states and provinces request takes no inputs and is owned by "4".
void NXCloud4CoreClass::cloudStoreCommandDownloadStateProviceRequestResult(ResultBlock requestResult,
                                                                           ErrorBlock error,
                                                                           const Value& queueNub) {
  issueServiceCall(41, queueNub, Value(kStatesOwner), kStatesOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true, {});
}

// The services request takes no inputs and is owned by "5".
void NXCloud4CoreClass::cloudStoreCommandDownloadServiceRequestResult(ResultBlock requestResult,
                                                                      ErrorBlock error,
                                                                      const Value& queueNub) {
  issueServiceCall(42, queueNub, Value(kServicesOwner), kServicesOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true, {});
}

// payInfo travels in productID; on success, the caller receives the "Encryption" field of
// ReturnValue.
void NXCloud4CoreClass::cloudStoreCommandApplePayEncryptionForPayInfo(const std::string& payInfo,
                                                                      ResultBlock requestResult,
                                                                      ErrorBlock error,
                                                                      const Value& queueNub) {
  issueServiceCall(43, queueNub, Value(kPaymentHostOwner), kServicesOwner,
                   makeServiceCall(std::move(requestResult), std::move(error)), true,
                   [&](Cloud4SyncClass& worker) { worker.productID = payInfo; });
}
