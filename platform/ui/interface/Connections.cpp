#include "platform/ui/interface/Connections.h"

namespace ui {

Connections::BindResult Connections::bindOutlet(const std::string& name,
                                                const std::shared_ptr<Object>& object) const {
  auto found = binders_.find(name);
  if (found == binders_.end()) return acceptAny_ ? BindResult::Bound : BindResult::UnknownName;
  return found->second(object) ? BindResult::Bound : BindResult::WrongKind;
}

std::optional<Connections::Action> Connections::findAction(const std::string& name) const {
  auto found = actions_.find(name);
  if (found == actions_.end()) return acceptAny_ ? std::optional<Action>([](Object&) {}) : std::nullopt;
  Action action = found->second;
  if (!owner_) return action;
  // The owner is held for the call, so an action that pops its own screen finishes safely.
  return [action, owner = *owner_](Object& sender) {
    if (auto alive = owner.lock()) action(sender);
  };
}

}  // namespace ui
