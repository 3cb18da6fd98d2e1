#pragma once
// Screens and home-screen modules are opened by name through openScreen, which makes the registered screen.
// A name nobody registered (a program that links the shell without that screen's library) gets an empty
// page with its title that keeps what it was opened with, instead of nothing to push.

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
