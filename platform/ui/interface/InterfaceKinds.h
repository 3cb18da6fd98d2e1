#pragma once
// The kinds of view an interface file can name, each with a factory that makes the view and reads the
// kind's own keys. The loader then reads the keys every view has. New view types register their kind here
// (once, before loading files that use it); nothing else in the loader changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/core/Object.h"
#include "platform/ui/interface/InterfaceNode.h"

namespace ui {

class View;
class Control;
enum class ControlEvent : std::uint32_t;

// What a factory may ask of the load in progress.
class InterfaceContext {
 public:
  virtual ~InterfaceContext() = default;
  // Binds `object` to the owner's outlet of that name once the whole file is made.
  virtual void outlet(const std::string& name, std::shared_ptr<Object> object, const InterfaceNode& node) = 0;
  // Connects the owner's action of that name to the control's events.
  virtual void connect(Control& control, ControlEvent events, const std::string& action,
                       const InterfaceNode& node) = 0;
};

class InterfaceKinds {
 public:
  using Factory = std::function<std::shared_ptr<View>(const InterfaceNode& node, InterfaceContext& context)>;

  static InterfaceKinds& shared();

  void add(const std::string& kind, Factory factory);
  const Factory* find(const std::string& kind) const;

 private:
  InterfaceKinds();
  std::map<std::string, Factory> factories_;
};

// The toolkit's own kinds: View, Label, Button, ImageView, ActivityIndicator, Switch, PageControl, TabBar.
void registerStandardKinds(InterfaceKinds& kinds);

}  // namespace ui
