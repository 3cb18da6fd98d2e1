/*
 * Asks a device on the home network for its token through askDevice and turns the reply into
 * either a token or an error for the caller.
 */
#include "platform/smarthome/LocalDeviceManager.h"

#include "platform/smarthome/DeviceExchange.h"

namespace smarthome {

LocalDeviceManager& LocalDeviceManager::shared() {
  static LocalDeviceManager manager;
  return manager;
}

void LocalDeviceManager::fetchDeviceToken(const std::string& localIP, TokenFinished finished) {
  askDevice(localIP, devicePort(), platform::Value::makeDictionary({{"ask", "token"}}),
            [finished = std::move(finished)](const std::optional<platform::Value>& answer) {
              // No answer, a token that is not a string, and an empty token all end as NoAnswer;
              // only a non-empty token succeeds, with no error.
              const std::string token =
                  answer && (*answer)["token"].isString() ? (*answer)["token"].stringValue() : "";
              if (token.empty()) {
                finished(std::nullopt, SmartHomeError::NoAnswer);
                return;
              }
              finished(token, std::nullopt);
            });
}

}  // namespace smarthome
