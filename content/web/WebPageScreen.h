#pragma once
// A web page of the cloud service under a title, with the shared back button. The opener hands it the
// address, which is loaded unchanged once, when the view loads: the screen adds no parameter of its own.
// Offline an alert says so (the load is still started; its failure, like every load failure, shows nothing
// more); without an address the page shows "网络错误" and loads nothing. On a memory warning the screen lets
// go of its web view for good: the page area stays empty. The general web page screen and the article web
// page are this screen with their own interface files and web view frames.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Label;
class WebView;
}  // namespace ui

class WebPageScreen : public ui::ViewController {
 public:
  static constexpr char kOfflineMessage[] = "当前无网络连接. 请连接网络后重试";
  static constexpr char kOfflineButton[] = "确定";
  static constexpr char kNoAddressText[] = "网络错误";

  // Both are read once, when the view loads.
  void setWebStr(std::optional<std::string> address) { webStr_ = std::move(address); }
  void setWebTitle(std::optional<std::string> title) { webTitle_ = std::move(title); }
  const std::optional<std::string>& webStr() const { return webStr_; }
  const std::optional<std::string>& webTitle() const { return webTitle_; }

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;
  void back();

  // None after a memory warning.
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
  // The "网络错误" label, when the page had no address.
  const std::shared_ptr<ui::Label>& noAddressLabel() const { return noAddressLabel_; }

 protected:
  explicit WebPageScreen(std::string interfaceName);
  // Places the page's web view for the phone (a 3.5-inch one or any other).
  virtual void placeWebView(bool shortPhone) = 0;

  std::shared_ptr<ui::WebView> webView_;

 private:
  void showOfflineAlert();
  void showNoAddressLabel();

  std::optional<std::string> webStr_;
  std::optional<std::string> webTitle_;
  std::shared_ptr<ui::Label> noAddressLabel_;
};
