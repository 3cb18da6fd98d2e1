#pragma once
// Setting up a Wi-Fi blood-pressure monitor (KA50): the smart-home library's connect guide brings the
// monitor onto the home network, then the page binds it to the account: the first device of a freshly
// fetched list, unless it is bound already, with its token (asked of the monitor itself when the list has
// none). Every bind is followed by a new list. Errors are silent; the person sees the guide's screens.

#include <memory>
#include <vector>

#include "platform/smarthome/DeviceConnectGuide.h"
#include "platform/smarthome/SmartHomeDevice.h"
#include "platform/ui/controllers/ViewController.h"

class KA50CViewController : public ui::ViewController, public smarthome::DeviceConnectGuideDelegate {
 public:
  // The access-point names of the monitors the guide looks for begin with this.
  static constexpr char kDeviceApPrefix[] = "nuvexa-bp-ka50";

  KA50CViewController() : ViewController("KA50CViewController") {}

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Asks for the account's devices; a failed fetch keeps the list held. `then` runs after a fetch that
  // answered without error.
  void fetchDeviceList(std::function<void()> then = {});

  void connectGuideDidFinish(smarthome::DeviceConnectGuide& guide, const std::string& ssid,
                             const std::string& password,
                             const std::vector<smarthome::SmartHomeDevice>& devices) override;

  const std::shared_ptr<smarthome::DeviceConnectGuide>& deviceConnectGuide() const {
    return deviceConnectGuide_;
  }
  const std::optional<std::vector<smarthome::SmartHomeDevice>>& deviceList() const { return deviceList_; }

 private:
  void bindFirstDevice();
  void bind(const smarthome::SmartHomeDevice& device, const std::string& token,
            const std::optional<std::string>& verifyCode);

  std::shared_ptr<smarthome::DeviceConnectGuide> deviceConnectGuide_;
  std::optional<std::vector<smarthome::SmartHomeDevice>> deviceList_;
  bool guidePresented_ = false;
};
