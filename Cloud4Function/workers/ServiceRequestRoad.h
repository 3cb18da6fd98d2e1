#pragma once
// Sends one service or Wi-Fi monitor request on the cloud road with the body its table row makes, and hands
// back the parsed reply with the request's saved facts under "OldTokenKey", "UserNameKey", "ClassParamentKey"
// and, where the channel keeps it, "UserPasswordKey" (a fact that was absent removes its key).

#include <functional>
#include <memory>
#include <string>

#include "Cloud4Function/workers/ServiceBodies.h"
#include "Cloud4Function/workers/ServiceRequest.h"
#include "platform/foundation/Value.h"

struct ServiceRoad {
  std::string url;
  std::string configureStr;
  const ServiceBody* shape = nullptr;
  bool savesPassword = true;
  std::function<void(platform::Value reply, const ServiceRequest& request)> replied;
  std::function<void(int connectionCode, const ServiceRequest& request)> failed;
};

void sendServiceRequest(ServiceRoad road, std::shared_ptr<ServiceRequest> request);
