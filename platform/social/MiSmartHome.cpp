/*
 * Answers the device managers' requests from one MiSmartHomeScript held by the shared remote
 * manager, which the local manager reads too. Each answer is posted to the main run loop. The
 * remote manager also counts list fetches and records every bind.
 */
#include "platform/social/MiSmartHome.h"

#include <algorithm>

#include "platform/foundation/ProcessValue.h"
#include "platform/foundation/RunLoop.h"

namespace social {
namespace {

constexpr char kNoAnswer[] = "no answer";

}  // namespace

MHRemoteDeviceManager& MHRemoteDeviceManager::sharedManager() {
  static platform::ProcessValue<MHRemoteDeviceManager> manager;
  return manager.get();
}

// Replacing the script keeps the fetch count and the recorded bindings.
void MHRemoteDeviceManager::script(MiSmartHomeScript script) {
  sharedManager().script_ = std::move(script);
}

void MHRemoteDeviceManager::fetchDeviceList(const std::optional<std::vector<std::string>>&,
                                            const std::optional<std::vector<std::string>>&,
                                            const std::optional<std::string>&,
                                            const std::optional<std::string>&, DeviceListAnswer answer) {
  ++fetches_;
  // Copies the vector of pointers, so a device marked bound later also shows as bound in a list
  // already handed out. With the default script, the answer is an empty list and no error.
  std::optional<MHDevices> devices = script_.accountDevices;
  platform::RunLoop::main().post([devices, answer = std::move(answer)] {
    if (devices) {
      answer(*devices, std::nullopt);
    } else {
      answer({}, std::string(kNoAnswer));
    }
  });
}

void MHRemoteDeviceManager::bindDevice(const std::string& dId, const std::string& token,
                                       const std::optional<std::string>& verifyCode,
                                       std::function<void(const std::optional<std::string>& error)> finish) {
  // Every call is recorded, repeats included.
  bindings_.push_back({dId, token, verifyCode});
  // Marks every scripted device with that identifier. An identifier not in the list marks nothing,
  // and finish still gets no error.
  if (script_.accountDevices) {
    for (const auto& device : *script_.accountDevices)
      if (device->dId == dId) device->isBinded = true;
  }
  platform::RunLoop::main().post([finish = std::move(finish)] { finish(std::nullopt); });
}

MHLocalDeviceManager& MHLocalDeviceManager::sharedManager() {
  static platform::ProcessValue<MHLocalDeviceManager> manager;
  return manager.get();
}

void MHLocalDeviceManager::fetchToken(const std::string& localIp, TokenAnswer answer) {
  const auto& tokens = MHRemoteDeviceManager::sharedManager().script_.localTokens;
  // When two entries share an address, the first wins; no entry gives "no answer".
  auto found =
      std::find_if(tokens.begin(), tokens.end(), [&](const auto& entry) { return entry.first == localIp; });
  std::optional<std::string> token = found == tokens.end() ? std::nullopt : std::optional(found->second);
  platform::RunLoop::main().post([token, answer = std::move(answer)] {
    if (token) {
      answer(token, std::nullopt);
    } else {
      answer(std::nullopt, std::string(kNoAnswer));
    }
  });
}

}  // namespace social
