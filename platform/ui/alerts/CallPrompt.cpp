/*
 * Finds the number in a "tel:" address and asks about it in an alert that is its own delegate.
 * Only the call button's click places the call: it prints a line on standard output and passes the
 * number to the observer, if one is set.
 */
#include "platform/ui/alerts/CallPrompt.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/foundation/ProcessValue.h"
#include "platform/ui/alerts/AlertView.h"

namespace ui {
namespace {

constexpr char kCancel[] = "取消";
constexpr char kCall[] = "呼叫";
// The cancel title is passed as the cancel button, so it takes index 0 and the call button takes
// index 1.
constexpr int kCallIndex = 1;

CallPrompt::CallObserver& callObserver() {
  static platform::ProcessValue<CallPrompt::CallObserver> observer;
  return observer.get();
}

void placeCall(const std::string& number) {
  std::printf("Calling %s: the call would be placed now (there is no telephone here).\n", number.c_str());
  std::fflush(stdout);
  // An unset observer is skipped; the printed line appears either way.
  if (auto observer = callObserver()) observer(number);
}

// The system's alert answers itself: it lives as long as it is on screen. Its title is the number.
class CallPromptAlert final : public AlertView, public AlertViewDelegate {
 public:
  // The delegate is left empty here and set in show, once a shared pointer to the alert exists.
  explicit CallPromptAlert(const std::string& number) : AlertView(number, "", {}, kCancel, {kCall}) {}
  void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
    if (index == kCallIndex) placeCall(alert.title());
  }
};

}  // namespace

std::string CallPrompt::numberOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string_view number = std::string_view(url).substr(colon + 1);
  if (number.starts_with("//")) number.remove_prefix(2);
  return std::string(number);
}

void CallPrompt::show(const std::string& number) {
  if (number.empty()) return;
  auto alert = std::make_shared<CallPromptAlert>(number);
  // The delegate is a weak reference to the alert itself, so it forms no ownership cycle.
  alert->setDelegate(std::static_pointer_cast<AlertViewDelegate>(alert));
  alert->show();
}

void CallPrompt::setCallObserver(CallObserver observer) {
  callObserver() = std::move(observer);
}

}  // namespace ui
