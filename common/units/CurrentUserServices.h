#pragma once
// What the unit helpers need of the local store: the signed-in account holder's height. The store's answers
// are installed at start-up; without them there is no current user.

#include "platform/foundation/ServiceSlot.h"

class CurrentUserServices : public platform::ServiceSlot<CurrentUserServices> {
 public:
  virtual ~CurrentUserServices() = default;
  // Centimetres; 0 when there is no current user.
  virtual float currentUserHeight() const = 0;
};
