#pragma once
// Start-up step: the cloud facade becomes what the store and the device hub reach the cloud through (the
// profile upload and the Wi-Fi monitor's readings for the store, anonymous serials for the hub).

void installCloudServices();
