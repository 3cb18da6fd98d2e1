#pragma once
// The kinds of view an interface file can name, each with a factory that makes the view and reads the
// kind's own keys. The loader then reads the keys every view has. New view types register their kind here
// (once, before loading files that use it); nothing else in the loader changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
  // The owner's action of that name for objects that are not controls (bar button items); nullopt, and
  // reported, when the owner has none.
  virtual std::optional<std::function<void(Object& sender)>> action(const std::string& name,
                                                                    const InterfaceNode& node) = 0;
};

class InterfaceKinds {
 public:
  using Factory = std::function<std::shared_ptr<View>(const InterfaceNode& node, InterfaceContext& context)>;
  // Reads the kind's own keys onto a view of the kind (one made for the file, or one the caller made:
  // InterfaceLoader::loadInto). It reports, and reads nothing, when the view is of another class.
  using Decoder = std::function<void(View& view, const InterfaceNode& node, InterfaceContext& context)>;
  // Where the file's "subviews" of the kind go (a cell's content view); the view itself when not given.
  using SubviewHost = std::function<View&(View& view)>;

  struct Kind {
    Factory factory;
    Decoder decoder;
    SubviewHost subviewHost;
  };

  static InterfaceKinds& shared();

  void add(const std::string& kind, Factory factory);
  // A kind whose views `make` makes and `decode` reads; such a kind can also describe an existing view.
  void add(const std::string& kind, std::function<std::shared_ptr<View>()> make, Decoder decode,
           SubviewHost subviewHost = {});
  const Factory* find(const std::string& kind) const;
  const Kind* findKind(const std::string& kind) const;

 private:
  InterfaceKinds();
  std::map<std::string, Kind> kinds_;
};

// The toolkit's own kinds: View, Label, Button, ImageView, ActivityIndicator, Switch, PageControl, TabBar.
void registerStandardKinds(InterfaceKinds& kinds);
// The scrolling, list, text-entry, picker and bar kinds: ScrollView, TableView, TableViewCell,
// CollectionView, CollectionViewCell, TextField, TextView, PickerView, DatePicker, Toolbar, WebView.
void registerControlKinds(InterfaceKinds& kinds);

// The view as the decoder's class, or nullptr after reporting that the file names another class.
template <class V>
V* viewOfKind(View& view, const InterfaceNode& node, const char* kind) {
  auto typed = dynamic_cast<V*>(&view);
  if (!typed) node.report(std::string("the view is not a ") + kind);
  return typed;
}

}  // namespace ui
