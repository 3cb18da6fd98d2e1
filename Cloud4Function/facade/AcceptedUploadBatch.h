#pragma once
// What "UploadBatchAccepted" tells: which queue an accepted batch came from and the readings it carried, so
// that a reading is known to be in the cloud from the batch that took it, never from its absence from the
// queue (a queue kept aside as damaged, or removed, loses entries the cloud never saw).

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

struct AcceptedUploadBatch {
  int dataType = 0;
  std::string owner;                  // the owner whose queue the batch came from
  std::vector<std::string> readings;  // the "PhoneDataID" of each entry that names one, in the batch's order

  static AcceptedUploadBatch of(int dataType, std::string owner, const platform::Array& entries);
  // Nullopt for a notification that carries no batch.
  static std::optional<AcceptedUploadBatch> from(const platform::Notification& notification);
  // Main thread.
  void post() const;
};
