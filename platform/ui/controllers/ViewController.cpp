#include "platform/ui/controllers/ViewController.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/views/View.h"

namespace ui {

ViewController::ViewController(std::string interfaceName, ShortVariant shortVariant)
    : interfaceName_(std::move(interfaceName)), shortVariant_(shortVariant) {}

ViewController::~ViewController() {
  for (const auto& view : {view_, viewLoadedAhead_})
    if (view) view->setViewController({});
  for (auto& child : children_) child->parent_.reset();
}

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    if (viewLoadedAhead_) {
      view_ = std::move(viewLoadedAhead_);
    } else {
      connections().setOwnerLiveness(weak_from_this());
      loadView();
    }
    if (!view_) setView(std::make_shared<View>(Screen::bounds()));
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadViewAhead() {
  if (view_ || viewLoadedAhead_) return;
  connections().setOwnerLiveness(weak_from_this());
  loadView();
  viewLoadedAhead_ = std::move(view_);
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_) view_->setViewController({});
  view_ = std::move(view);
  if (view_) view_->setViewController(weakAs<ViewController>());
}

void ViewController::loadView() {
  if (interfaceName_.empty()) return;
  std::string name = InterfaceLoader::variantFor(interfaceName_, shortVariant_);
  auto loaded = InterfaceLoader::load(name, connections());
  if (!loaded || !loaded->view) {
    platform::logError("ui: interface file \"" + name + "\" gave no view");
    return;
  }
  setView(loaded->view);
}

void ViewController::setEditing(bool editing, bool) {
  editing_ = editing;
}

void ViewController::setTitle(const std::string& title) {
  title_ = title;
  navigationItem()->setTitle(title);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
  if (!navigationItem_) {
    navigationItem_ = std::make_shared<NavigationItem>();
    navigationItem_->setTitle(title_);
  }
  return navigationItem_;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  if (!child || child.get() == this) return;
  if (child->parentViewController().get() == this) return;
  if (child->parentViewController()) child->removeFromParentViewController();
  auto self = strongAs<ViewController>();
  child->willMoveToParentViewController(self);
  child->parent_ = self;
  children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
  auto parent = parentViewController();
  if (!parent) return;
  auto self = strongAs<ViewController>();
  std::erase(parent->children_, self);
  parent_.reset();
  didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  for (auto controller = std::const_pointer_cast<ViewController>(strongAs<ViewController>()); controller;
       controller = controller->parentViewController()) {
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller)) return navigation;
  }
  return nullptr;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    if (appearance_ == AppearanceState::Appeared || appearance_ == AppearanceState::Appearing) return;
    view();
    appearance_ = AppearanceState::Appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearance_ == AppearanceState::Disappeared || appearance_ == AppearanceState::Disappearing) return;
    appearance_ = AppearanceState::Disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (auto& child : childrenForAppearance()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  auto keepAlive = strongAs<ViewController>();
  if (appearance_ == AppearanceState::Appearing) {
    appearance_ = AppearanceState::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == AppearanceState::Disappearing) {
    appearance_ = AppearanceState::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  for (auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
  if (view_) {
    if (auto superview = view_->superview()) return superview;
  }
  return parentViewController();
}

}  // namespace ui
