#include "Cloud4Function/workers/Cloud4SyncClass.h"

#include "Cloud4Function/transport/CloudRequestRoad.h"
#include "Cloud4Function/transport/FormBody.h"
#include "Cloud4Function/workers/ReservedReplyKeys.h"
#include "Cloud4Function/workers/ServiceBodies.h"

namespace {

struct ServiceRequest {
  int syncType = 0;
  std::string owner;
  std::string configureStr;
  std::int64_t queueNumber = 0;
  std::optional<std::string> name, password;
  platform::Value parameters;
};

std::string buildBody(const ServiceBody& shape, const ServiceRequest& request) {
  FormBody body(request.configureStr, request.queueNumber);
  for (const ServiceBodyField& field : shape.fields) {
    switch (field.value) {
      case ServiceFieldValue::Parameter:
        body.add(field.key, request.parameters[field.parameter].stringValue());
        break;
    }
  }
  return body.text();
}

}  // namespace

bool Cloud4SyncClass::runWithSyncType(int syncType, const std::string& dataOwner) {
  const ServiceBody* shape = serviceBody(syncType);
  if (!shape) return false;
  auto request = std::make_shared<ServiceRequest>(ServiceRequest{
      syncType, dataOwner, configureStr, queueNumber, dataOwnerName, dataOwnerPassword, syncCommenDic});
  std::weak_ptr<Cloud4SyncDelegate> delegate = cloudSyncDelegate;
  sendOnCloudRoad({
      .url = webSite,
      .buildBody = [shape, request] { return buildBody(*shape, *request); },
      .replied =
          [request, delegate](platform::Value reply) {
            if (reply.isDictionary()) {
              ReservedReplyKeys(reply)
                  // No body here carries an access token, so the reply gets none to refresh.
                  .put("OldTokenKey", std::optional<std::string>())
                  .put("UserNameKey", request->name)
                  .put("UserPasswordKey", request->password)
                  .put("ClassParamentKey", request->parameters);
            }
            if (auto target = delegate.lock())
              target->syncReceivedData(std::move(reply), request->syncType, request->queueNumber, 0,
                                       request->owner);
          },
      .failed =
          [request, delegate](int code) {
            if (auto target = delegate.lock())
              target->syncReceivedError(code, request->syncType, request->queueNumber, request->owner);
          },
  });
  return true;
}
