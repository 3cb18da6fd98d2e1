// The Discover tab's part in the smart-home library's Wi-Fi connect guide: the guide is made and looked for
// under the maker's access-point prefix; when it reports devices put on the Wi-Fi, the first device of the
// account's list as the tab holds it is bound (with its token, else one asked of the device first) and the
// list fetched again. Failures end the attempt quietly; bind results are not read.

#include "content/discover/BPLearnViewController.h"

#include "platform/smarthome/LocalDeviceManager.h"
#include "platform/smarthome/RemoteDeviceManager.h"

namespace {

constexpr char kMonitorApPrefix[] = "nuvexa-bp-ka50";

}  // namespace

void BPLearnViewController::setUpConnectGuide() {
  deviceConnectGuide_ = std::make_shared<smarthome::DeviceConnectGuide>();
  deviceConnectGuide_->setDelegate(weakAs<smarthome::DeviceConnectGuideDelegate>());
  deviceConnectGuide_->setDeviceApPrefix(kMonitorApPrefix);
}

void BPLearnViewController::fetchDeviceList() {
  std::weak_ptr<BPLearnViewController> weakSelf = weakAs<BPLearnViewController>();
  smarthome::RemoteDeviceManager::shared().fetchDeviceList(
      {}, {}, {},
      [weakSelf](const std::vector<smarthome::SmartHomeDevice>& devices,
                 const std::optional<smarthome::SmartHomeError>& error) {
        auto self = weakSelf.lock();
        if (self && !error) self->deviceList_ = devices;
      });
}

// The list held now is the one bound from: the fetch started here answers later.
void BPLearnViewController::connectGuideDidFinish(smarthome::DeviceConnectGuide&, const std::string&,
                                                  const std::string&,
                                                  const std::vector<smarthome::SmartHomeDevice>&) {
  fetchDeviceList();
  if (deviceList_.empty()) return;
  const smarthome::SmartHomeDevice device = deviceList_.front();
  if (device.isBind) return;
  std::weak_ptr<BPLearnViewController> weakSelf = weakAs<BPLearnViewController>();
  auto fetchAgain = [weakSelf] {
    if (auto self = weakSelf.lock()) self->fetchDeviceList();
  };
  if (device.token) {
    smarthome::RemoteDeviceManager::shared().bindDevice(device.did, *device.token, "", fetchAgain);
    return;
  }
  smarthome::LocalDeviceManager::shared().fetchDeviceToken(
      device.localIP,
      [weakSelf, did = device.did, fetchAgain](const std::optional<std::string>& token,
                                               const std::optional<smarthome::SmartHomeError>& error) {
        if (error || !token) return;
        if (auto self = weakSelf.lock())
          for (smarthome::SmartHomeDevice& held : self->deviceList_)
            if (held.did == did) held.token = token;
        smarthome::RemoteDeviceManager::shared().bindDevice(did, *token, std::nullopt, fetchAgain);
      });
}
