#pragma once
// The outlets and actions that an owner (a view controller, or any object that loads an interface file)
// offers to the interface loader by name. An outlet is a member the loader fills with the object made for
// it; an action is a function a control calls for its events. Actions stop working once the owner's
// liveness token is gone, so a view that outlives its controller never calls into a destroyed controller.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/core/Object.h"

namespace ui {

class Connections {
 public:
  using Action = std::function<void(Object& sender)>;
  enum class BindResult { Bound, UnknownName, WrongKind };

  // The owner keeps `slot` for as long as it keeps this object.
  template <class T>
  void outlet(const std::string& name, std::shared_ptr<T>& slot) {
    binders_[name] = [&slot](const std::shared_ptr<Object>& object) {
      auto typed = std::dynamic_pointer_cast<T>(object);
      if (typed) slot = typed;
      return typed != nullptr;
    };
  }
  template <class T>
  void outlet(const std::string& name, std::weak_ptr<T>& slot) {
    binders_[name] = [&slot](const std::shared_ptr<Object>& object) {
      auto typed = std::dynamic_pointer_cast<T>(object);
      if (typed) slot = typed;
      return typed != nullptr;
    };
  }
  void action(const std::string& name, Action action) { actions_[name] = std::move(action); }
  void setOwnerLiveness(platform::Liveness liveness) { owner_ = std::move(liveness); }
  // For tools that show a file without its owner: every outlet name is taken (and dropped) and every
  // action name answers an action that does nothing.
  void acceptAnyName(bool accept) { acceptAny_ = accept; }

  BindResult bindOutlet(const std::string& name, const std::shared_ptr<Object>& object) const;
  // The named action, guarded by the owner's liveness; nullopt when the owner offers none of that name.
  std::optional<Action> findAction(const std::string& name) const;

 private:
  std::map<std::string, std::function<bool(const std::shared_ptr<Object>&)>> binders_;
  std::map<std::string, Action> actions_;
  std::optional<platform::Liveness> owner_;
  bool acceptAny_ = false;
};

}  // namespace ui
