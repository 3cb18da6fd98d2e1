#pragma once
// Scheduled work, observers and callbacks hold a weak token of their target; once the target is gone the
// work does nothing. Objects owned by shared_ptr pass weak_from_this(); others embed a Lifetime.

#include <memory>

namespace platform {

using Liveness = std::weak_ptr<const void>;

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  // A copied object is a new target with a token of its own.
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  Liveness liveness() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace platform
