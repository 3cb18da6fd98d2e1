/*
 * Installs the factory the device layer builds its transports with, and creates the
 * device-communication singletons.
 */
#include "app/startup/DeviceStartup.h"

#include "device/btle/BTLEController.h"
#include "device/hub/BasicCommunicationObject.h"
#include "device/ka10l/KA10LController.h"
#include "device/transport/DeviceTransports.h"
#include "device/transport/accessory/LXCommunicationEAControler.h"
#include "device/transport/wifi/SCLXWifiTransmission.h"

void installDeviceTransports() {
  // The factory runs later with the Bluetooth flag the caller gives; each call makes the
  // accessory, the Wi-Fi and the BLE transports, the last from that flag.
  DeviceTransports::install([](std::uint8_t bleFlag) {
    return DeviceTransports{LXCommunicationEAControler::make(), SCLXWifiTransmission::make(),
                            BTLEController::initWithBleFlag(bleFlag)};
  });
}

std::shared_ptr<KA10LController> createDeviceCommunication() {
  std::shared_ptr<KA10LController> controller = KA10LController::shareKA10LController();
  // Called for its side effect of creating the shared hub after the controller exists; the
  // returned object is not used.
  BasicCommunicationObject::basicCommunicationObject();
  return controller;
}
