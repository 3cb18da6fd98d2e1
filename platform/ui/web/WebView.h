#pragma once
// The stand-in for a web page view. It keeps every request it is asked to load. An http or https page is
// fetched (the delegate hears the start, then the finish or the failure) and shown as its title and text in
// a scrolling area. A "tel:" address raises the system's call prompt; other schemes ("mailto:", ...) are
// handed to the application's openURL. Neither loads anything here; an address that is no URL loads nothing
// and tells nobody.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"
#include "platform/ui/web/URLRequest.h"

namespace net {
class HttpTask;
}

namespace ui {

class Label;
class ScrollView;
class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// Codes as the phone reports them: -1001 timed out, -1002 unsupported URL, -1003 host not found,
// -1004 cannot connect, -1005 connection lost, -1009 offline, -1200 secure connection failed, -999 cancelled.
struct WebError {
  int code = 0;
  std::string message;
};

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual bool webViewShouldStartLoadWithRequestNavigationType(WebView& /*webView*/,
                                                               const URLRequest& /*request*/,
                                                               WebViewNavigationType /*type*/) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView& /*webView*/) {}
  virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
  virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const WebError& /*error*/) {}
};

class WebView : public View {
 public:
  explicit WebView(const Rect& frame = {});
  ~WebView() override;

  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

  void loadRequest(const URLRequest& request);
  void reload();
  void stopLoading();
  // The last request asked for, and all of them in order.
  const std::optional<URLRequest>& request() const { return request_; }
  const std::vector<URLRequest>& requests() const { return requests_; }
  bool isLoading() const { return task_ != nullptr; }

  // What the loaded page says: its title and its text without markup; empty before a page loaded.
  const std::string& pageTitle() const { return title_; }
  const std::string& pageText() const { return text_; }
  const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

  void layoutSubviews() override;

 private:
  void fetch(const URLRequest& request);
  void showPage(const std::string& html);

  std::weak_ptr<WebViewDelegate> delegate_;
  bool scalesPageToFit_ = false;
  std::optional<URLRequest> request_;
  std::vector<URLRequest> requests_;
  std::shared_ptr<net::HttpTask> task_;
  std::string title_, text_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<Label> pageLabel_;
};

// The title and the readable text of an HTML page (scripts, styles and tags dropped, entities decoded, blank
// runs collapsed, block ends as line breaks).
std::pair<std::string, std::string> readableHtml(const std::string& html);

}  // namespace ui
