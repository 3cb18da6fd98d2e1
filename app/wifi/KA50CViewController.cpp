/*
 * Drives the KA50 set-up. On load it makes the connect guide, with this page as delegate and the
 * access-point prefix, and presents it on the first appearance. When the guide finishes, a fresh
 * list is fetched and its first device bound, and every bind completion fetches the list again.
 * All callbacks hold the page weakly, so a page gone in the meantime ends the chain.
 */
#include "app/wifi/KA50CViewController.h"

#include "platform/smarthome/LocalDeviceManager.h"
#include "platform/smarthome/RemoteDeviceManager.h"
#include "platform/ui/interface/InterfaceOwners.h"

namespace {

const ui::InterfaceOwnerRegistration kInterface("KA50CViewController",
                                                [] { return std::make_shared<KA50CViewController>(); });

}  // namespace

void KA50CViewController::viewDidLoad() {
  deviceConnectGuide_ = std::make_shared<smarthome::DeviceConnectGuide>();
  deviceConnectGuide_->setDelegate(weakAs<smarthome::DeviceConnectGuideDelegate>());
  deviceConnectGuide_->setDeviceApPrefix(kDeviceApPrefix);
}

// The guide is shown once the page is on screen: a page that is not yet in a window can show nothing over it.
void KA50CViewController::viewDidAppear(bool /*animated*/) {
  // The flag keeps each later appearance from presenting the guide again.
  if (guidePresented_) return;
  guidePresented_ = true;
  deviceConnectGuide_->presentFrom(*this);
}

void KA50CViewController::fetchDeviceList(std::function<void()> then) {
  auto weak = weakAs<KA50CViewController>();
  smarthome::RemoteDeviceManager::shared().fetchDeviceList(
      {}, {}, {},
      [weak, then = std::move(then)](const std::vector<smarthome::SmartHomeDevice>& devices,
                                     const std::optional<smarthome::SmartHomeError>& error) {
        auto page = weak.lock();
        // On error both the held list and `then` are skipped, so a failed fetch after the guide
        // leaves the device unbound.
        if (!page || error) return;
        page->deviceList_ = devices;
        if (then) then();
      });
}

// The list to bind from is fetched anew, so that the monitor the guide just connected is in it.
void KA50CViewController::connectGuideDidFinish(smarthome::DeviceConnectGuide&, const std::string&,
                                                const std::string&,
                                                const std::vector<smarthome::SmartHomeDevice>&) {
  auto weak = weakAs<KA50CViewController>();
  fetchDeviceList([weak] {
    if (auto page = weak.lock()) page->bindFirstDevice();
  });
}

void KA50CViewController::bindFirstDevice() {
  // An unset or empty list, or a first device already bound, leaves nothing to bind.
  if (!deviceList_ || deviceList_->empty()) return;
  smarthome::SmartHomeDevice device = deviceList_->front();
  if (device.isBind) return;
  if (device.token) {
    bind(device, *device.token, std::string());
    return;
  }
  auto weak = weakAs<KA50CViewController>();
  smarthome::LocalDeviceManager::shared().fetchDeviceToken(
      device.localIP, [weak, device](const std::optional<std::string>& token,
                                     const std::optional<smarthome::SmartHomeError>& error) mutable {
        auto page = weak.lock();
        if (!page || error || !token) return;
        device.token = token;
        // The token also goes into the held list only if its first device is still the same one,
        // since the list may have been replaced while the token was fetched.
        if (page->deviceList_ && !page->deviceList_->empty() && page->deviceList_->front().did == device.did)
          page->deviceList_->front().token = token;
        page->bind(device, *token, std::nullopt);
      });
}

void KA50CViewController::bind(const smarthome::SmartHomeDevice& device, const std::string& token,
                               const std::optional<std::string>& verifyCode) {
  auto weak = weakAs<KA50CViewController>();
  smarthome::RemoteDeviceManager::shared().bindDevice(device.did, token, verifyCode, [weak] {
    if (auto page = weak.lock()) page->fetchDeviceList();
  });
}
