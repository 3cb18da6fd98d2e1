#pragma once
// The device side of the Xiaomi smart-home client library, as a stand-in: the Wi-Fi device connect guide
// (a screen of the library that leads a person through putting a device on the Wi-Fi and then names the
// newly connected devices to its delegate), the remote device manager (the account's device list, binding a
// device to the account) and the local device manager (a device's token, asked of it on the local network).
// Nothing leaves the machine: the devices the account and the local network hold are scripted
// (MiSmartHomeScript) by tests; every answer comes later on the main run loop, and the managers keep what
// they were asked. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace social {

// A device as the library describes it.
struct MHDevice {
  std::string dId;
  std::string localIp;
  std::optional<std::string> token;
  bool isBinded = false;
};
using MHDevices = std::vector<std::shared_ptr<MHDevice>>;

class MHDeviceConnectGuide;

class MHDeviceConnectGuideDelegate {
 public:
  virtual ~MHDeviceConnectGuideDelegate() = default;
  virtual void deviceConnectGuideDidAppear(MHDeviceConnectGuide& /*guide*/) {}
  virtual void deviceConnectGuideDidDisappear(MHDeviceConnectGuide& /*guide*/) {}
  virtual void deviceConnectGuideConnectWifiPasswordNewConnectedDeviceList(MHDeviceConnectGuide& /*guide*/,
                                                                           const std::string& /*wifi*/,
                                                                           const std::string& /*password*/,
                                                                           const MHDevices& /*devices*/) {}
  virtual void deviceConnectGuideFailedWithError(MHDeviceConnectGuide& /*guide*/,
                                                 const std::string& /*error*/) {}
};

class MHDeviceConnectGuide {
 public:
  void setDelegate(std::weak_ptr<MHDeviceConnectGuideDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<MHDeviceConnectGuideDelegate> delegate() const { return delegate_.lock(); }
  // The name prefix of the access points the guide looks for.
  void setDeviceApPrefix(std::string prefix) { apPrefix_ = std::move(prefix); }
  const std::string& deviceApPrefix() const { return apPrefix_; }

 private:
  std::weak_ptr<MHDeviceConnectGuideDelegate> delegate_;
  std::string apPrefix_;
};

// What the account and the local network hold.
struct MiSmartHomeScript {
  // The account's device list; nullopt: fetching it fails.
  std::optional<MHDevices> accountDevices = MHDevices{};
  // The token each device on the local network gives, by its address; a missing one: the fetch fails.
  std::vector<std::pair<std::string, std::string>> localTokens;
};

struct MHBinding {
  std::string dId;
  std::string token;
  std::optional<std::string> verifyCode;
};

class MHRemoteDeviceManager {
 public:
  using DeviceListAnswer =
      std::function<void(const MHDevices& devices, const std::optional<std::string>& error)>;

  static MHRemoteDeviceManager& sharedManager();
  static void script(MiSmartHomeScript script);

  // The filters (device models, local device ids, Wi-Fi name and address) are taken as given; the stand-in
  // answers the whole list.
  void fetchDeviceList(const std::optional<std::vector<std::string>>& models,
                       const std::optional<std::vector<std::string>>& localDids,
                       const std::optional<std::string>& ssid, const std::optional<std::string>& bssid,
                       DeviceListAnswer answer);
  // Binds the device to the account (it is bound in the account's list from then on); `finish` runs either
  // way.
  void bindDevice(const std::string& dId, const std::string& token,
                  const std::optional<std::string>& verifyCode,
                  std::function<void(const std::optional<std::string>& error)> finish);

  int deviceListFetches() const { return fetches_; }
  const std::vector<MHBinding>& bindings() const { return bindings_; }

 private:
  friend class MHLocalDeviceManager;
  MiSmartHomeScript script_;
  int fetches_ = 0;
  std::vector<MHBinding> bindings_;
};

class MHLocalDeviceManager {
 public:
  using TokenAnswer =
      std::function<void(const std::optional<std::string>& token, const std::optional<std::string>& error)>;

  static MHLocalDeviceManager& sharedManager();
  void fetchToken(const std::string& localIp, TokenAnswer answer);
};

}  // namespace social
