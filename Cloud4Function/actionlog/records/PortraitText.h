#pragma once
// The account portrait as the cloud user record carries it: the picture decoded from the stored bytes and
// sent as Base64 text of its PNG form, whatever format it was stored in; "" for bytes that hold no picture.

#include <string>

#include "platform/foundation/Value.h"

std::string portraitText(const platform::Data& imageData);
