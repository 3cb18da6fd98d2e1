#pragma once
// The accessory transport: one per process, made by the hub's transport maker. It opens a session on every
// accessory that is or becomes connected, on the first of its protocol strings that the application declares
// (configuration "accessory.supportedProtocols"), keeps the open sessions and a default one for writing,
// lists the connected devices for the hub, hands read bytes up and sends idle devices a keep-alive every
// 10 s. Devices are named by their connection ID in decimal.

#include <memory>
#include <string>
#include <vector>

#include "device/transport/AccessoryTransport.h"
#include "device/transport/accessory/EALXControllerDelegate.h"
#include "device/transport/accessory/EASessionController.h"
#include "platform/accessory/Accessory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

// The configuration key of the application's accessory protocol list.
inline constexpr char kSupportedAccessoryProtocolsSetting[] = "accessory.supportedProtocols";

class LXCommunicationEAControler : public AccessoryTransport,
                                   public EALXControllerDelegate,
                                   public std::enable_shared_from_this<LXCommunicationEAControler> {
 public:
  // Follows the accessory manager's notifications, scans the connected accessories 1.0 s later and starts
  // the keep-alive.
  static std::shared_ptr<LXCommunicationEAControler> make();
  ~LXCommunicationEAControler() override;

  void initConnectedEAAccessory();
  // The first of `protocols` that the application declares, or "".
  std::string getValidProtocol(const std::vector<std::string>& protocols) const;
  // The keep-alive tick.
  void bbSendData();

  bool selectDefaultSession(int connectionID) override;
  void sendData(const platform::Data& bytes) override;
  void sendData(const platform::Data& bytes, const std::string& session);
  platform::Value getAllConnectDevice() override;

  void _accessoryDidConnect(const platform::Value& userInfo);
  void accessoryDidConnect(const std::shared_ptr<accessory::Accessory>& accessory);
  void _accessoryDidDisconnect(const platform::Value& userInfo);
  void accessoryDidDisconnect(const std::shared_ptr<accessory::Accessory>& accessory);

  void receivedDataFromSession(EASessionController& session) override;

  void setDelegate(std::weak_ptr<BasiCommunicationDelegate> delegate) override {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<BasiCommunicationDelegate> delegate() const { return delegate_.lock(); }
  const std::vector<std::shared_ptr<EASessionController>>& sessionControllers() const {
    return sessionControllers_;
  }
  std::shared_ptr<EASessionController> defaultSessionController() const { return defaultSessionController_; }
  void setDefaultSessionController(std::shared_ptr<EASessionController> controller) {
    defaultSessionController_ = std::move(controller);
  }

 private:
  // Explicit, so that `{}` cannot make one outside the class.
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit LXCommunicationEAControler(Key) {}

 private:
  void init();
  // A controller for the accessory on protocol p, with this manager as its delegate, its session opened.
  std::shared_ptr<EASessionController> openController(const std::shared_ptr<accessory::Accessory>& accessory,
                                                      const std::string& protocol);
  std::vector<std::shared_ptr<EASessionController>>::iterator findSession(int connectionID);

  std::vector<std::shared_ptr<EASessionController>> sessionControllers_;
  std::shared_ptr<EASessionController> defaultSessionController_;
  std::weak_ptr<BasiCommunicationDelegate> delegate_;
  platform::TimerRef keepAliveTimer_;
};
