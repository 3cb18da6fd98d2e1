#include "platform/ui/text/EditMenu.h"

#include "platform/foundation/ProcessReset.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/views/Button.h"

namespace ui {
namespace {

constexpr double kMenuHeight = 36;
constexpr double kItemPadding = 12;

const char* titleOf(EditAction action) {
  switch (action) {
    case EditAction::Cut:
      return "剪切";
    case EditAction::Copy:
      return "拷贝";
    case EditAction::Paste:
      return "粘贴";
    case EditAction::Select:
      return "选择";
    case EditAction::SelectAll:
      return "全选";
  }
  return "";
}

}  // namespace

MenuController& MenuController::sharedMenuController() {
  static MenuController controller;
  return controller;
}

MenuController::MenuController() {
  platform::registerProcessReset([this] {
    menu_ = nullptr;
    actions_.clear();
  });
}

bool MenuController::isMenuVisible() const {
  return menu_ && menu_->superview();
}

void MenuController::setMenuVisible(bool visible, bool animated) {
  if (visible || !menu_) return;
  auto menu = std::move(menu_);
  menu_ = nullptr;
  actions_.clear();
  if (!animated) {
    menu->removeFromSuperview();
    return;
  }
  View::animate(
      0.2, [menu] { menu->setAlpha(0); }, [menu](bool) { menu->removeFromSuperview(); });
}

void MenuController::showMenu(View& targetView, EditActionTarget& target, const Rect& rect) {
  setMenuVisible(false, false);
  auto window = targetView.window();
  if (!window) return;
  std::vector<EditAction> allowed;
  for (EditAction action :
       {EditAction::Cut, EditAction::Copy, EditAction::Paste, EditAction::Select, EditAction::SelectAll}) {
    if (target.canPerformAction(action, nullptr)) allowed.push_back(action);
  }
  if (allowed.empty()) return;

  auto menu = std::make_shared<View>();
  menu->setBackgroundColor(Color::withWhite(0.1, 0.92));
  menu->layer().setCornerRadius(6);
  menu->setClipsToBounds(true);
  double x = 0;
  std::weak_ptr<Object> weakTarget = targetView.weak_from_this();
  for (EditAction action : allowed) {
    auto item = std::make_shared<Button>(ButtonType::Custom);
    item->setTitle(titleOf(action));
    item->setTitleColor(Color::whiteColor());
    item->titleLabel()->setFont(Font::systemFont(14));
    double width = item->sizeThatFits({}).width + 2 * kItemPadding;
    item->setFrame({x, 0, width, kMenuHeight});
    item->addAction(ControlEvent::TouchUpInside, [this, weakTarget, &target, action](Control&) {
      auto alive = weakTarget.lock();
      setMenuVisible(false, false);
      if (alive) target.performEditAction(action);
    });
    menu->addSubview(item);
    x += width;
  }
  // Above the rectangle, kept on the screen; below it when there is no room above.
  Rect anchor = targetView.convertRectTo(rect, nullptr);
  double left = std::clamp(anchor.midX() - x / 2, 4.0, std::max(4.0, window->bounds().width() - x - 4));
  double top = anchor.minY() - kMenuHeight - 6;
  if (top < 24) top = anchor.maxY() + 6;
  menu->setFrame({left, top, x, kMenuHeight});
  window->addOverlay(menu);
  menu_ = menu;
  actions_ = std::move(allowed);
}

}  // namespace ui
