#pragma once
// A screen's controller: it owns the screen's view, made from its interface file (assets/ui/<name>.json,
// or its "_3.5" variant as InterfaceLoader::variantFor picks it by the screen's rule) or in code by loadView,
// and answers the lifecycle hooks. Containers (the window, navigation controllers, presentations) drive the
// appearance hooks: viewWillAppear, viewDidAppear, viewWillDisappear and viewDidDisappear, always in pairs.
// A presented controller is owned by the window while it is up.
//
// Outlets and actions of the interface file are declared in the constructor:
//     outlet("bpSys", bpSys_);                          // std::shared_ptr<ui::Label> or std::weak_ptr
//     action("goodButtonPressed:", [this](ui::Object& sender) { goodButtonPressed(sender); });

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/core/Responder.h"
#include "platform/ui/interface/ConnectionOwner.h"
#include "platform/ui/interface/InterfaceLoader.h"

namespace ui {

class NavigationController;
class NavigationItem;
class View;

// Full screen covers the presenter, which disappears; over full screen lays the presented screen over the
// presenter, which stays (alerts).
enum class ModalPresentationStyle { FullScreen, OverFullScreen };
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public Responder, public ConnectionOwner {
 public:
  explicit ViewController(std::string interfaceName = {},
                          ShortVariant shortVariant = ShortVariant::OnTheShortPhone);
  ~ViewController() override;

  const std::string& interfaceName() const { return interfaceName_; }

  // The view, loaded on first use (loadView, then viewDidLoad).
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Runs loadView now, at a quiet moment, and keeps the view aside: the first use of view() takes it and
  // only runs viewDidLoad. Does nothing once the view is loaded.
  void loadViewAhead();
  void setView(std::shared_ptr<View> view);

  // Lifecycle hooks. loadView makes the view from the interface file, or a plain view of the screen's size
  // when there is none.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // The system runs short of memory: a screen may drop what it can do without. By default the screen keeps
  // everything, its view included.
  virtual void didReceiveMemoryWarning() {}

  // The screen's editing state; screens with a table pass it on to the table when they override this.
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated);

  const std::string& title() const { return title_; }
  // Also the navigation item's title.
  void setTitle(const std::string& title);
  std::shared_ptr<NavigationItem> navigationItem();

  // Containment.
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  // Calls the child's willMoveToParentViewController; the container calls didMoveToParentViewController
  // once the child's view is in place.
  void addChildViewController(std::shared_ptr<ViewController> child);
  // Calls didMoveToParentViewController(nullptr); the container calls willMove first.
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}
  virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}
  // The nearest navigation controller among this controller and its ancestors.
  std::shared_ptr<NavigationController> navigationController() const;

  // Appearance, as containers drive it; repeated or unmatched calls do nothing.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  AppearanceState appearanceState() const { return appearance_; }

  // Presentation over the window this controller's view is in. Presenting while this controller already
  // presents one, or while its view is in no window, is refused (logged). Presenting ends the editing in the
  // window (the keyboard goes down) unless the presented one shows above the keyboard (alerts and sheets).
  // Dismissing on the presented controller dismisses it; on the presenter, dismisses what it presents (and
  // anything above).
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  void dismissViewController(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const { return presented_.lock(); }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }

  std::shared_ptr<Responder> nextResponder() const override;

 protected:
  // The children that appear and disappear with this controller (a navigation controller's top screen).
  virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const { return {}; }
  // A system alert is presented in the alert window of the presenter's window, above the keyboard.
  virtual bool presentsAboveKeyboard() const { return false; }

 private:
  friend class PresentationDriver;
  std::string interfaceName_;
  ShortVariant shortVariant_;
  std::string title_;
  std::shared_ptr<View> view_;
  std::shared_ptr<View> viewLoadedAhead_;
  std::shared_ptr<NavigationItem> navigationItem_;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::weak_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool appearanceAnimated_ = false;
  bool beingDismissed_ = false;
  bool editing_ = false;
};

}  // namespace ui
