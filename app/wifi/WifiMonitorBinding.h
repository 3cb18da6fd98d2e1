#pragma once
// The smart-home library binds a Wi-Fi monitor to the signed-in account through the cloud's Wi-Fi monitor
// channel: one bind record with the monitor's identifier as "MAC", its model, the time and its token.

#include "platform/smarthome/DeviceBindingService.h"

class WifiMonitorBinding : public smarthome::DeviceBindingService {
 public:
  void bindDevice(const smarthome::SmartHomeDevice& device, const std::string& token,
                  const std::optional<std::string>& verifyCode, Finished finished) override;
};
