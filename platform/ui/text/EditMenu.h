#pragma once
// The shared edit menu: the black bar of commands (cut, copy, paste, select, select all) that a text entry
// shows over itself after a long press or a double tap. It offers only the commands its target says it can
// perform now; a target that allows none gets no menu. One menu exists at a time.

#include <memory>
#include <vector>

#include "platform/ui/core/Object.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/text/TextInputTypes.h"

namespace ui {

class View;

// What text input answers the menu with.
class EditActionTarget {
 public:
  virtual ~EditActionTarget() = default;
  virtual bool canPerformAction(EditAction action, Object* sender) = 0;
  virtual void performEditAction(EditAction action) = 0;
};

class MenuController {
 public:
  static MenuController& sharedMenuController();

  bool isMenuVisible() const;
  // Hiding at once takes the menu away now; an animated hide fades it first.
  void setMenuVisible(bool visible, bool animated);
  // Shows the target's commands over `rect` (in the target view's coordinates) in the view's window.
  void showMenu(View& targetView, EditActionTarget& target, const Rect& rect);
  // The commands the menu shows now.
  const std::vector<EditAction>& menuActions() const { return actions_; }

 private:
  MenuController();
  std::shared_ptr<View> menu_;
  std::vector<EditAction> actions_;
};

}  // namespace ui
