#pragma once
// What the unit helpers need of the local store: the signed-in account holder's height. The store installs
// its implementation at start-up; without one there is no current user.

#include <memory>

class CurrentUserServices {
 public:
  virtual ~CurrentUserServices() = default;
  // Centimetres; 0 when there is no current user.
  virtual float currentUserHeight() const = 0;

  static void setShared(std::shared_ptr<CurrentUserServices> services);
  static std::shared_ptr<CurrentUserServices> shared();
};
