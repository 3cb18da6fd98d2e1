#pragma once
// Stands in for a screen of a later part of the application until that screen registers itself: an empty
// page with its title that keeps what it was opened with. Screens and home-screen modules are opened through
// openScreen, which takes the registered screen when there is one.

#include <memory>
#include <string>

#include "common/shell/ScreenRegistry.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Label.h"

class PlaceholderScreen : public ui::ViewController {
 public:
  PlaceholderScreen(std::string screenName, std::string title, ScreenArguments arguments = {});

  const std::string& screenName() const { return screenName_; }
  const ScreenArguments& arguments() const { return arguments_; }

  void viewDidLoad() override;

 private:
  std::string screenName_;
  std::string pageTitle_;
  ScreenArguments arguments_;
  std::shared_ptr<ui::Label> titleLabel_;
};

// The registered screen of that name, or a placeholder titled `title`.
std::shared_ptr<ui::ViewController> openScreen(const std::string& name, const std::string& title,
                                               const ScreenArguments& arguments = {});
