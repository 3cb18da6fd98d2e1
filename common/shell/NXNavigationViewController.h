#pragma once
// The one navigation controller of the application, held as a replaceable singleton: the root of its first
// making stays its root; the sign-in and sign-out paths drop it (clearInstance) and make a new one around
// the new root.

#include <memory>

#include "platform/ui/controllers/NavigationController.h"

class NXNavigationViewController : public ui::NavigationController {
 public:
  explicit NXNavigationViewController(std::shared_ptr<ui::ViewController> root);

  // The held instance; when none is held, a new one around `root` (an empty stack for null). While one is
  // held the argument is ignored.
  static std::shared_ptr<NXNavigationViewController> sharedNXNavigationWithRootViewController(
      std::shared_ptr<ui::ViewController> root);
  static void clearInstance();
};
