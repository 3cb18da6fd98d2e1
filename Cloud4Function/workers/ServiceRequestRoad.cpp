/*
 * Sends one request on the cloud road. The body is built lazily through writeServiceBody, and the
 * parsed reply gets the request's saved facts before it is handed to the road's replied handler.
 */
#include "Cloud4Function/workers/ServiceRequestRoad.h"

#include "Cloud4Function/transport/CloudRequestRoad.h"
#include "Cloud4Function/workers/ReservedReplyKeys.h"
#include "Cloud4Function/workers/ServiceBodyWriter.h"

void sendServiceRequest(ServiceRoad road, std::shared_ptr<ServiceRequest> request) {
  // The road is moved into one shared copy so that the body builder and both outcome handlers can
  // hold it for as long as the request is in flight.
  auto shared = std::make_shared<ServiceRoad>(std::move(road));
  sendOnCloudRoad({
      .url = shared->url,
      .buildBody = [shared,
                    request] { return writeServiceBody(*shared->shape, shared->configureStr, *request); },
      .replied =
          [shared, request](platform::Value reply) {
            // Facts are added only to dictionary replies. The token is read here, after buildBody
            // has run, so it is the token that was actually sent.
            if (reply.isDictionary()) {
              ReservedReplyKeys(reply)
                  .put("OldTokenKey", request->token)
                  .put("UserNameKey", request->name)
                  .put("UserPasswordKey", shared->savesPassword ? request->password : std::nullopt)
                  .put("ClassParamentKey", request->parameters);
            }
            // Both handlers may be empty; the outcome is then dropped.
            if (shared->replied) shared->replied(std::move(reply), *request);
          },
      .failed =
          [shared, request](int code) {
            if (shared->failed) shared->failed(code, *request);
          },
  });
}
