#pragma once
// What an accessory session tells its manager: bytes were read into its buffer.

class EASessionController;

class EALXControllerDelegate {
 public:
  virtual ~EALXControllerDelegate() = default;
  virtual void receivedDataFromSession(EASessionController& session) = 0;
};
