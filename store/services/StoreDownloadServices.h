#pragma once
// What the store asks of the cloud client's downloads: a store that starts empty (its file missing, or kept
// aside as damaged) holds nothing they brought before, so they begin again from the start. The cloud client
// installs its adapter with install(); until then the downloads keep their places.

#include "platform/foundation/ServiceSlot.h"

class StoreDownloadServices : public platform::ServiceSlot<StoreDownloadServices> {
 public:
  virtual ~StoreDownloadServices() = default;
  // The downloads of what the store keeps (the readings of every account) start from the beginning.
  virtual void downloadFromTheStart() = 0;
};
