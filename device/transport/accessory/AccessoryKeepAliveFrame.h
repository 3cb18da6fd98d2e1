#pragma once
// Written to an accessory when its session opens and to idle accessories every 10 s. It is sent as these
// seven bytes, outside the frame builder: the last byte is 00, not the sum of bytes 2-5.

#include "platform/foundation/Value.h"

inline const platform::Data kAccessoryKeepAliveFrame = {0xB0, 0x04, 0xA0, 0x00, 0xA1, 0x00, 0x00};
