// The Discover tab's part in the smart-home library's Wi-Fi connect guide: the guide is made and looked for
// under the maker's access-point prefix; when it reports devices put on the Wi-Fi, the first device of the
// account's list as the tab holds it is bound (with its token, else one asked of the device first) and the
// list fetched again. Failures end the attempt quietly; bind results are not read.

#include "content/discover/BPLearnViewController.h"

namespace {

constexpr char kMonitorApPrefix[] = "nuvexa-bp-ka50";

}  // namespace

void BPLearnViewController::setUpConnectGuide() {
  deviceConnectGuide_ = std::make_shared<social::MHDeviceConnectGuide>();
  deviceConnectGuide_->setDelegate(weakAs<social::MHDeviceConnectGuideDelegate>());
  deviceConnectGuide_->setDeviceApPrefix(kMonitorApPrefix);
}

void BPLearnViewController::fetchDeviceList() {
  std::weak_ptr<BPLearnViewController> weakSelf = weakAs<BPLearnViewController>();
  social::MHRemoteDeviceManager::sharedManager().fetchDeviceList(
      std::nullopt, std::nullopt, std::nullopt, std::nullopt,
      [weakSelf](const social::MHDevices& devices, const std::optional<std::string>& error) {
        auto self = weakSelf.lock();
        if (self && !error) self->deviceList_ = devices;
      });
}

void BPLearnViewController::deviceConnectGuideConnectWifiPasswordNewConnectedDeviceList(
    social::MHDeviceConnectGuide&, const std::string&, const std::string&, const social::MHDevices&) {
  fetchDeviceList();
  if (deviceList_.empty()) return;
  std::shared_ptr<social::MHDevice> device = deviceList_.front();
  if (device->isBinded) return;
  std::weak_ptr<BPLearnViewController> weakSelf = weakAs<BPLearnViewController>();
  auto fetchAgain = [weakSelf](const std::optional<std::string>&) {
    if (auto self = weakSelf.lock()) self->fetchDeviceList();
  };
  if (device->token) {
    social::MHRemoteDeviceManager::sharedManager().bindDevice(device->dId, *device->token, "", fetchAgain);
    return;
  }
  social::MHLocalDeviceManager::sharedManager().fetchToken(
      device->localIp,
      [device, fetchAgain](const std::optional<std::string>& token, const std::optional<std::string>& error) {
        if (error || !token) return;
        device->token = token;
        social::MHRemoteDeviceManager::sharedManager().bindDevice(device->dId, *token, std::nullopt,
                                                                  fetchAgain);
      });
}
