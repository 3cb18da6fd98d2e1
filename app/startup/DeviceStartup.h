#pragma once
// Start-up steps of the device layer: what stands behind each link, and the device-communication singleton
// (the KA10L driver owner, which makes the hub and its transports on first use).

#include <memory>

class KA10LController;

// The accessory sessions, the Wi-Fi transport (UDP on the configured local port) and the Bluetooth LE
// central. Must come before the hub is first made.
void installDeviceTransports();
std::shared_ptr<KA10LController> createDeviceCommunication();
