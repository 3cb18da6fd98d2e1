#pragma once
// The device end of a simulated peripheral: what it advertises, its GATT database, and its link. A device
// model (tools/monitor-sim) fills the database, listens for writes, subscriptions and the link, and sends
// notifications. It lives in a SimulatedAir, which carries its traffic to the simulated centrals.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ble/BleTypes.h"

namespace ble {

class SimulatedAir;
class SimulatedCentralBackend;

class SimulatedPeripheral : public std::enable_shared_from_this<SimulatedPeripheral> {
 public:
  struct CharacteristicEntry {
    std::uint32_t handle = 0;
    Uuid uuid;
    unsigned properties = 0;
    platform::Data value;
  };
  struct ServiceEntry {
    std::uint32_t handle = 0;
    Uuid uuid;
    std::vector<CharacteristicEntry> characteristics;
  };

  SimulatedPeripheral(std::string identifier, std::string name);

  const std::string& identifier() const { return identifier_; }
  const std::string& name() const { return name_; }

  // --- Advertising: while enabled and not connected, scanning centrals see it.
  void setAdvertisement(AdvertisementData advertisement) { advertisement_ = std::move(advertisement); }
  const AdvertisementData& advertisement() const { return advertisement_; }
  void setAdvertising(bool advertising);
  bool isAdvertising() const { return advertising_; }
  bool isVisible() const { return advertising_ && !isConnected(); }
  void setRSSI(int rssi) { rssi_ = rssi; }
  int rssi() const { return rssi_; }

  // --- GATT database. Handles are given in order of addition.
  const Uuid& addService(const Uuid& uuid);
  void addCharacteristic(const Uuid& service, const Uuid& characteristic, unsigned properties,
                         platform::Data value = {});
  void setValue(const Uuid& characteristic, platform::Data value);
  void removeCharacteristic(const Uuid& characteristic);
  const std::vector<ServiceEntry>& services() const { return services_; }

  // --- Link
  // How it meets a connection attempt: it takes it, never answers it (the attempt stays open), or refuses.
  enum class ConnectionResponse { Accept, NeverAnswer, Refuse };
  void setConnectionResponse(ConnectionResponse response) { connectionResponse_ = response; }
  ConnectionResponse connectionResponse() const { return connectionResponse_; }
  // Listed among the system's connected peripherals as if another application held it.
  void setHeldBySystem(bool held) { heldBySystem_ = held; }
  bool isHeldBySystem() const { return heldBySystem_; }
  bool isConnected() const { return !central_.expired(); }
  bool isSubscribed(const Uuid& characteristic) const { return subscriptions_.contains(characteristic); }
  // Sends a value on a characteristic the connected central subscribed to; false when none did.
  bool notify(const Uuid& characteristic, const platform::Data& value);
  // The device drops the link.
  void disconnect();

  // --- What the device model hears. Every call comes on the main run loop.
  void setWriteHandler(std::function<void(const Uuid& characteristic, const platform::Data& value)> handler) {
    writeHandler_ = std::move(handler);
  }
  void setConnectionHandler(std::function<void(bool connected)> handler) {
    connectionHandler_ = std::move(handler);
  }

 private:
  friend class SimulatedAir;
  friend class SimulatedCentralBackend;
  const CharacteristicEntry* characteristic(std::uint32_t handle) const;
  void linkUp(const std::shared_ptr<SimulatedCentralBackend>& central);
  void linkDown();

  std::string identifier_;
  std::string name_;
  AdvertisementData advertisement_;
  bool advertising_ = false;
  int rssi_ = -55;
  std::vector<ServiceEntry> services_;
  std::uint32_t nextHandle_ = 1;
  ConnectionResponse connectionResponse_ = ConnectionResponse::Accept;
  bool heldBySystem_ = false;
  std::weak_ptr<SimulatedCentralBackend> central_;
  std::set<Uuid> subscriptions_;
  std::weak_ptr<SimulatedAir> air_;
  std::function<void(const Uuid&, const platform::Data&)> writeHandler_;
  std::function<void(bool)> connectionHandler_;
};

}  // namespace ble
