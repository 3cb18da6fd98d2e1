/*
 * Loads a request and shows the page as plain text in a wrapping label inside a vertically
 * bouncing scroll view. loadRequest records the request and lets the delegate veto it. It hands
 * schemes other than http and https to the system, and for those two calls fetch. fetch cancels
 * any task in flight, sends a GET through the shared HTTP client and reports start, failure or
 * finish to the delegate. readableHtml turns the body into a title and line-broken text, showPage
 * puts them in the label, and layoutSubviews installs the scroll view on first layout and sizes
 * the label to the width.
 */
#include "platform/ui/web/WebView.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/net/HttpClient.h"
#include "platform/ui/alerts/CallPrompt.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kPagePadding = 8;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Each client error kind maps to a fixed code and keeps the client's message; Failed, or any kind
// not listed, falls through to the final default code.
WebError errorFor(const net::HttpError& error) {
  switch (error.kind) {
    case net::HttpErrorKind::NoConnection:
      return {-1004, error.message};
    case net::HttpErrorKind::TimedOut:
      return {-1001, error.message};
    case net::HttpErrorKind::Cancelled:
      return {-999, error.message};
    case net::HttpErrorKind::SecureConnectionFailed:
      return {-1200, error.message};
    case net::HttpErrorKind::BadUrl:
      return {-1002, error.message};
    case net::HttpErrorKind::Failed:
      break;
  }
  return {-1005, error.message};
}

// Only the listed entities are replaced and any other '&' is copied unchanged, so "&copy;" stays
// as written. One pass means "&amp;lt;" becomes "&lt;", not "<".
std::string decodeEntities(const std::string& text) {
  static const std::pair<const char*, const char*> kNamed[] = {
      {"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
      {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    bool replaced = false;
    for (const auto& [entity, character] : kNamed) {
      if (text.compare(i, std::strlen(entity), entity) == 0) {
        out += character;
        i += std::strlen(entity);
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// Removes the elements (with their content) whose tag is `tag`.
void dropElements(std::string& html, const std::string& tag) {
  // The search runs on a lower-cased copy so tag case does not matter, and the copy is rebuilt
  // after each removal because positions shift. With no closing tag the element runs to the end of
  // the document; a closing tag without '>' also erases to the end.
  for (;;) {
    std::string lower = lowered(html);
    auto start = lower.find("<" + tag);
    if (start == std::string::npos) return;
    auto end = lower.find("</" + tag, start);
    end = end == std::string::npos ? html.size() : lower.find('>', end);
    html.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
  }
}

}  // namespace

std::pair<std::string, std::string> readableHtml(const std::string& source) {
  std::string html = source;
  std::string lower = lowered(html);
  std::string title;
  // The title is read from the source before the head is dropped, since the title element usually
  // sits inside it.
  if (auto open = lower.find("<title"); open != std::string::npos) {
    auto from = lower.find('>', open);
    auto to = lower.find("</title", from);
    if (from != std::string::npos && to != std::string::npos)
      title = decodeEntities(html.substr(from + 1, to - from - 1));
  }
  dropElements(html, "head");
  dropElements(html, "script");
  dropElements(html, "style");

  // Both opening and closing block tags yield a newline, so "<p>Hi</p>" gives "\nHi\n"; empty
  // lines are dropped later.
  static const char* kBreaks[] = {"br", "/p", "/div", "/li", "/h1", "/h2", "/h3", "/h4", "/tr", "p", "div"};
  std::string text;
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      text += html[i++];
      continue;
    }
    auto close = html.find('>', i);
    // A '<' with no later '>' ends the text there.
    if (close == std::string::npos) break;
    std::string tag = lowered(html.substr(i + 1, close - i - 1));
    // The name ends at a blank or slash, but for a closing tag the search starts after its leading
    // '/', so "/p class" gives "/p" and "br/" gives "br".
    std::string name = tag.substr(0, tag.find_first_of(" /\t\n", tag[0] == '/' ? 1 : 0));
    if (std::any_of(std::begin(kBreaks), std::end(kBreaks), [&](const char* b) { return name == b; }))
      text += '\n';
    i = close + 1;
  }
  // Entities are decoded only after tags are stripped, so "&lt;b&gt;" is shown as the literal text
  // "<b>".
  text = decodeEntities(text);

  // Runs of blanks become one space; lines are trimmed and empty ones dropped.
  std::string result, line;
  // Trims the finished line and appends it after a newline; a line of only blanks adds nothing.
  auto flush = [&] {
    auto first = line.find_first_not_of(' ');
    if (first != std::string::npos) {
      if (!result.empty()) result += '\n';
      result += line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      flush();
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // A blank is added only after a non-blank, so " a \t b " builds "a b " and the flush trims
      // it to "a b".
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  flush();
  auto trimmed = title.find_first_not_of(" \t\n\r");
  title = trimmed == std::string::npos
              ? std::string()
              : title.substr(trimmed, title.find_last_not_of(" \t\n\r") - trimmed + 1);
  return {title, result};
}

WebView::WebView(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::whiteColor());
  scrollView_ = std::make_shared<ScrollView>(bounds());
  scrollView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  scrollView_->setAlwaysBounceVertical(true);
  pageLabel_ = std::make_shared<Label>();
  pageLabel_->setNumberOfLines(0);
  pageLabel_->setLineBreakMode(LineBreakMode::CharWrap);
  pageLabel_->setFont(Font::systemFont(15));
}

// Cancels a fetch still in flight when the view is destroyed.
WebView::~WebView() {
  if (task_) task_->cancel();
}

void WebView::loadRequest(const URLRequest& request) {
  request_ = request;
  requests_.push_back(request);
  // An invalid URL is still recorded in request_ and requests_, but nothing loads and the delegate
  // hears nothing.
  if (!request.hasValidURL()) return;
  // Holds this view alive while the delegate and the system calls below run.
  auto keepAlive = strongAs<WebView>();
  if (auto delegate = this->delegate();
      delegate && !delegate->webViewShouldStartLoadWithRequestNavigationType(*this, request,
                                                                             WebViewNavigationType::Other)) {
    return;
  }
  std::string scheme = request.scheme();
  if (scheme != "http" && scheme != "https") {
    // The system handles its other schemes (a telephone call, a mail); this view shows nothing of them.
    if (Application::shared().canOpenURL(request.url)) {
      if (scheme == "tel") {
        // A tel URL opens a call prompt for its number instead of going through openURL.
        CallPrompt::show(CallPrompt::numberOf(request.url));
      } else {
        Application::shared().openURL(request.url);
      }
    } else if (auto delegate = this->delegate()) {
      // The same code errorFor gives BadUrl.
      delegate->webViewDidFailLoadWithError(*this, {-1002, "unsupported URL"});
    }
    return;
  }
  fetch(request);
}

void WebView::reload() {
  // Goes through loadRequest again, so the request is appended to requests_ once more and the
  // delegate is asked again.
  if (request_) loadRequest(*request_);
}

void WebView::stopLoading() {
  if (!task_) return;
  task_->cancel();
  task_ = nullptr;
}

void WebView::fetch(const URLRequest& request) {
  stopLoading();
  if (auto delegate = this->delegate()) delegate->webViewDidStartLoad(*this);
  net::HttpRequest http = net::HttpRequest::get(request.url);
  http.timeoutSeconds = request.timeoutInterval;
  std::weak_ptr<Object> weakSelf = weak_from_this();
  // The callback captures this raw, but it only uses it after locking weakSelf, which keeps the
  // view alive for the rest of the callback; if the view is gone, the result is ignored.
  task_ = net::HttpClient::shared().send(http, [this, weakSelf](const net::HttpResult& result) {
    auto self = std::dynamic_pointer_cast<WebView>(weakSelf.lock());
    if (!self) return;
    // Cleared before the delegate runs, so a stopLoading or a new load from a delegate callback
    // does not cancel the finished task.
    task_ = nullptr;
    auto delegate = this->delegate();
    if (!result.ok()) {
      if (delegate) delegate->webViewDidFailLoadWithError(*this, errorFor(*result.error));
      return;
    }
    showPage(result.response->body);
    if (delegate) delegate->webViewDidFinishLoad(*this);
  });
}

void WebView::showPage(const std::string& html) {
  std::tie(title_, text_) = readableHtml(html);
  pageLabel_->setText(title_.empty() ? text_ : title_ + "\n\n" + text_);
  // A new page shows from its top, below whatever the content inset keeps clear.
  scrollView_->setContentOffset(scrollView_->minimumContentOffset());
  // The label's height depends on the new text, so sizing is left to layoutSubviews.
  setNeedsLayout();
}

void WebView::layoutSubviews() {
  // The scroll view is attached lazily here rather than in the constructor, because addSubview
  // needs a shared_ptr to this view, which does not exist during construction.
  if (scrollView_->superview().get() != this) {
    scrollView_->setFrame(bounds());
    addSubview(scrollView_);
    scrollView_->addSubview(pageLabel_);
  }
  // For a 320-point-wide view, the label is 304 wide at (8,8), and the content height is the
  // label's height plus 16.
  double width = bounds().width() - 2 * kPagePadding;
  Size size = pageLabel_->sizeThatFits({width, 0});
  pageLabel_->setFrame({kPagePadding, kPagePadding, width, size.height});
  scrollView_->setContentSize({bounds().width(), size.height + 2 * kPagePadding});
}

}  // namespace ui
