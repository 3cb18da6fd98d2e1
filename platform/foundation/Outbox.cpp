/*
 * Prints each message as one line on standard output and then hands it to an observer kept in a
 * ProcessValue. A process reset returns that observer to an empty function, so nothing is told
 * until a test sets one.
 */
#include "platform/foundation/Outbox.h"

#include <cstdio>

#include "platform/foundation/ProcessValue.h"

namespace platform {
namespace {

Outbox::Observer& observer() {
  static ProcessValue<Outbox::Observer> observer;
  return observer.get();
}

}  // namespace

void Outbox::send(const OutgoingMessage& message) {
  std::printf("%s: %s would be sent now (nothing leaves this machine).\n", message.service.c_str(),
              message.contents.c_str());
  // Flushed at once, so the line is written right away even when standard output is a pipe or a
  // file.
  std::fflush(stdout);
  // Calls a copy of the observer, so an observer that calls setObserver() while running does not
  // destroy the function it is running in.
  if (auto heard = observer()) heard(message);
}

void Outbox::setObserver(Observer heard) {
  observer() = std::move(heard);
}

std::string Outbox::quoted(const std::string& text) {
  std::string line = "\"";
  // Only CR and LF are escaped; quotes and backslashes pass through as they are. For example, a,
  // newline, b becomes "a\nb" in quotes, with a literal backslash and n.
  for (char c : text) {
    if (c == '\r')
      line += "\\r";
    else if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line + "\"";
}

std::string Outbox::pictureOf(std::size_t bytes) {
  return "a picture of " + std::to_string(bytes) + " bytes";
}

}  // namespace platform
