#pragma once
// The doctor's question page: the account's doctor chat when one is kept for it, else the cloud's page of
// doctor questions, in a web view. Without a network it says so and loads all the same; with an empty chat
// address it loads nothing and says there is no conversation yet. On a memory warning it lets go of its web
// view for good: the page area stays empty.

#include <memory>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/web/WebView.h"

class DVXPhoneAskAndQuestion : public ui::ViewController, public ui::WebViewDelegate {
 public:
  DVXPhoneAskAndQuestion();

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;
  void back();

  // None after a memory warning.
  std::shared_ptr<ui::WebView> myWebView() const { return myWebView_.lock(); }

 private:
  std::weak_ptr<ui::WebView> myWebView_;
};
