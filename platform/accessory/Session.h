#pragma once
// A session with an accessory on one of its protocol strings, with an input and an output stream. Releasing
// the session ends it for the accessory.

#include <memory>
#include <string>

#include "platform/accessory/Accessory.h"
#include "platform/accessory/Stream.h"

namespace accessory {

class Session {
 public:
  // Null when the accessory is gone, does not offer the protocol or refuses the session.
  static std::shared_ptr<Session> make(const std::shared_ptr<Accessory>& accessory,
                                       const std::string& protocolString);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::shared_ptr<Accessory> accessory() const { return accessory_.lock(); }
  const std::string& protocolString() const { return protocolString_; }
  const std::shared_ptr<InputStream>& inputStream() const { return inputStream_; }
  const std::shared_ptr<OutputStream>& outputStream() const { return outputStream_; }

 private:
  Session(const std::shared_ptr<Accessory>& accessory, std::string protocolString,
          std::shared_ptr<SessionChannel> channel);

  std::weak_ptr<Accessory> accessory_;
  std::string protocolString_;
  std::shared_ptr<SessionChannel> channel_;
  std::shared_ptr<InputStream> inputStream_;
  std::shared_ptr<OutputStream> outputStream_;
};

}  // namespace accessory
