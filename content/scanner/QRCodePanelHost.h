#pragma once
// The code scanner panel shown as its host, the monitor-scan page, shows it once the camera may be used:
// at (55, 124) in the key window, as a child of the window's root controller, fading in over 0.3 s. No
// screen of the application opens that page; the tour and the tests show the panel this way.

#include <memory>

class QRCodeController;

// Null without a key window.
std::shared_ptr<QRCodeController> showQRCodePanel();
