#pragma once
// The running application is the one that ships: its bundle identifier equals the configured
// "cloud.shippingBundleIdentifier" without regard to case (an empty identifier never does).

bool isShippingApplication();
