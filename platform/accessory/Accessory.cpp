/*
 * Flips an accessory to disconnected and tells its delegate, on the first call only.
 */
#include "platform/accessory/Accessory.h"

namespace accessory {

void Accessory::markDisconnected() {
  if (!connected_) return;
  connected_ = false;
  if (auto delegate = delegate_.lock()) delegate->accessoryDidDisconnect(*this);
}

}  // namespace accessory
