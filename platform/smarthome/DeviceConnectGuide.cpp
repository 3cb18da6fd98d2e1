/*
 * Drives the connect guide from its page to the device and back. presentFrom shows a
 * ConnectGuidePage, and connect asks the device at its access point for its identity. joinDevice
 * then hands the device the network, and finish or fail ends the attempt. The guide holds the page
 * only weakly and every network answer captures the guide weakly, so a guide or page that is gone
 * ends the chain silently. A joined device is reported to RemoteDeviceManager before the delegate
 * hears of it.
 */
#include "platform/smarthome/DeviceConnectGuide.h"

#include "platform/smarthome/ConnectGuidePage.h"
#include "platform/smarthome/DeviceExchange.h"
#include "platform/smarthome/RemoteDeviceManager.h"
#include "platform/ui/controllers/ViewController.h"

namespace smarthome {
namespace {

// Gives an empty string when the value under `key` is not a string, so callers treat an empty
// result as absent.
std::string text(const platform::Value& answer, std::string_view key) {
  const platform::Value& value = answer[key];
  return value.isString() ? value.stringValue() : std::string();
}

}  // namespace

void DeviceConnectGuide::presentFrom(ui::ViewController& presenter) {
  // The page gets a weak guide and the guide keeps a weak page, so neither keeps the other alive;
  // holding the page is left to the presenter.
  auto page = std::make_shared<ConnectGuidePage>(weak_from_this());
  page_ = page;
  presenter.presentViewController(page, true, [weak = weak_from_this()] {
    auto guide = weak.lock();
    if (!guide) return;
    if (auto delegate = guide->delegate_.lock()) delegate->connectGuideDidShow(*guide);
  });
}

void DeviceConnectGuide::connect(const std::string& ssid, const std::string& password) {
  if (auto page = page_.lock()) page->showConnecting();
  // Asks at the configured access-point address, so this expects the phone to be on the device's
  // own network at this point.
  askDevice(accessPointAddress(), devicePort(), platform::Value::makeDictionary({{"ask", "identity"}}),
            [weak = weak_from_this(), ssid, password](const std::optional<platform::Value>& identity) {
              auto guide = weak.lock();
              if (!guide) return;
              if (!identity) return guide->fail(SmartHomeError::NoDevice);
              // The access point name must start with the prefix and an identifier must be
              // present. With prefix "lamp_", an answer with ap "lamp_4F2" passes, while ap
              // "cam_1" or an answer without a did fails with NoDevice.
              if (!text(*identity, "ap").starts_with(guide->prefix_) || text(*identity, "did").empty())
                return guide->fail(SmartHomeError::NoDevice);
              guide->joinDevice(ssid, password, *identity);
            });
}

void DeviceConnectGuide::joinDevice(const std::string& ssid, const std::string& password,
                                    const platform::Value& identity) {
  // Only the identifier and model come from the identity; the address is filled in from the join
  // answer, and the token and bound flag stay empty.
  SmartHomeDevice device{text(identity, "did"), text(identity, "model"), {}, std::nullopt, false};
  askDevice(accessPointAddress(), devicePort(),
            platform::Value::makeDictionary({{"ask", "join"}, {"ssid", ssid}, {"password", password}}),
            [weak = weak_from_this(), ssid, password,
             device](const std::optional<platform::Value>& joined) mutable {
              auto guide = weak.lock();
              if (!guide) return;
              if (!joined) return guide->fail(SmartHomeError::NoAnswer);
              // The lambda is mutable so the captured device can take the address the device
              // reports.
              device.localIP = text(*joined, "ip");
              // A join that reports success but gives no address is treated as refused too.
              if (!(*joined)["joined"].boolValue() || device.localIP.empty())
                return guide->fail(SmartHomeError::JoinRefused);
              guide->finish(ssid, password, device);
            });
}

void DeviceConnectGuide::finish(const std::string& ssid, const std::string& password,
                                const SmartHomeDevice& device) {
  // Recorded before the delegate is told, so a list fetched from connectGuideDidFinish already
  // holds the device.
  RemoteDeviceManager::shared().deviceJoined(device);
  dismiss();
  if (auto delegate = delegate_.lock()) delegate->connectGuideDidFinish(*this, ssid, password, {device});
}

void DeviceConnectGuide::fail(SmartHomeError error) {
  // The page stays presented on failure; only its status changes.
  if (auto page = page_.lock()) page->showFailure();
  if (auto delegate = delegate_.lock()) delegate->connectGuideDidFail(*this, error);
}

void DeviceConnectGuide::close() {
  dismiss();
  if (auto delegate = delegate_.lock()) delegate->connectGuideDidClose(*this);
}

// Does nothing when the page is gone or is not presented.
void DeviceConnectGuide::dismiss() {
  auto page = page_.lock();
  if (!page) return;
  if (auto presenter = page->presentingViewController()) presenter->dismissViewController(true);
}

}  // namespace smarthome
