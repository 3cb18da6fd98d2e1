#pragma once
// The phone's call prompt, which the system raises when a web view loads a "tel:" address: a system alert
// naming the number, with "取消" and "呼叫". There is no telephone here: "呼叫" says on standard output that
// the call would be placed now, and tells the call observer (tests watch calls through it).

#include <functional>
#include <string>

namespace ui {

class CallPrompt {
 public:
  using CallObserver = std::function<void(const std::string& number)>;

  // The number a "tel:" address calls, as written ("tel:4000000001", "tel://400-800-1234"); empty when it
  // names none.
  static std::string numberOf(const std::string& url);
  // Asks whether to call the number; an empty number asks nothing.
  static void show(const std::string& number);
  // Who hears each call placed; nobody until set, and nobody again after a process reset.
  static void setCallObserver(CallObserver observer);
};

}  // namespace ui
