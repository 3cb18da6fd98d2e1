#pragma once
// What would leave the phone. The stand-ins of the composers and of the other applications a share goes to
// send nothing anywhere: when the person sends, each says on standard output, in one line, to which service
// and what would be sent now, and tells the outbox observer, through which tests see each message.

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct OutgoingMessage {
  std::string service;   // such as "WeChat chat" or "Mail"
  std::string contents;  // what would be sent, as the line says it
  bool operator==(const OutgoingMessage&) const = default;
};

class Outbox {
 public:
  using Observer = std::function<void(const OutgoingMessage& message)>;

  // "<service>: <contents> would be sent now (nothing leaves this machine)."
  static void send(const OutgoingMessage& message);
  // Who hears each message; nobody until set, and nobody again after a process reset.
  static void setObserver(Observer observer);

  // Pieces of the contents: a text in quotes on one line (its line breaks written \r and \n), and a
  // picture by its size.
  static std::string quoted(const std::string& text);
  static std::string pictureOf(std::size_t bytes);
};

}  // namespace platform
