/*
 * Builds the composer screen as a plain view tree: a top bar with a centred title and two buttons
 * wired to the content's cancel and send actions, then a scroll view holding one row per field and
 * a text view for the body. Editable rows and the body pass their whole text to the matching
 * handler on every change. Rows without a handler show caption and value as one label. The two
 * helpers turn item lists into a field's text and back.
 */
#include "platform/ui/composers/ComposerForm.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kStatusBarHeight = 20;
constexpr double kBarHeight = 64;
constexpr double kTitleInset = 70;
constexpr double kRowHeight = 36;
constexpr double kMargin = 15;
constexpr double kCaptionGap = 6;
const Color kRule = Color::rgb(200, 199, 204);

// The caption, then the value: an entry field taking the rest of the row where it may be typed into.
void addFieldRow(View& form, const ComposerField& field, double y) {
  const double width = form.bounds().width();
  auto caption = std::make_shared<Label>(Rect{kMargin, y, width - 2 * kMargin, kRowHeight});
  caption->setFont(Font::systemFont(15));
  caption->setTextColor(Color::darkGrayColor());
  // An editable row shrinks the caption to its text width, so the entry starts kCaptionGap after
  // it and runs to kMargin before the right edge.
  if (field.edited) {
    caption->setText(field.caption);
    double captionWidth = caption->sizeThatFits({}).width;
    caption->setFrame({kMargin, y, captionWidth, kRowHeight});
    double x = kMargin + captionWidth + kCaptionGap;
    auto entry = std::make_shared<TextField>(Rect{x, y, width - kMargin - x, kRowHeight});
    entry->setIdentifier(field.caption);
    entry->setFont(Font::systemFont(15));
    entry->setKeyboardType(field.keyboard);
    entry->setText(field.value);
    // The handler is captured by value, so the action keeps it after content is gone.
    entry->addAction(ControlEvent::EditingChanged, [edited = field.edited](Control& control) {
      edited(static_cast<TextField&>(control).text());
    });
    form.addSubview(entry);
  } else {
    caption->setText(field.caption + " " + field.value);
  }
  form.addSubview(caption);
  // A half-point rule along the row's bottom edge, from the left margin to the form's right edge.
  auto rule = std::make_shared<View>(Rect{kMargin, y + kRowHeight - 0.5, width - kMargin, 0.5});
  rule->setBackgroundColor(kRule);
  form.addSubview(rule);
}

}  // namespace

std::shared_ptr<View> makeComposerForm(const ComposerFormContent& content) {
  Rect screen = Screen::bounds();
  auto form = std::make_shared<View>(screen);
  form->setBackgroundColor(Color::whiteColor());

  auto bar = std::make_shared<View>(Rect{0, 0, screen.width(), kBarHeight});
  bar->setBackgroundColor(Color::rgb(247, 247, 247));
  form->addSubview(bar);
  // The title between the two buttons, under the status bar.
  auto title = std::make_shared<Label>(
      Rect{kTitleInset, kStatusBarHeight, screen.width() - 2 * kTitleInset, kBarHeight - kStatusBarHeight});
  title->setText(content.title);
  title->setFont(Font::boldSystemFont(17));
  title->setTextAlignment(TextAlignment::Center);
  bar->addSubview(title);
  auto addButton = [&](const std::string& text, const Font& font, const std::function<void()>& action,
                       bool onTheRight) {
    auto button = std::make_shared<Button>(ButtonType::System);
    button->setTitle(text);
    button->titleLabel()->setFont(font);
    button->addAction(ControlEvent::TouchUpInside, [action](Control&) { action(); });
    // Each button is as wide as its title plus 16. The send button sits flush against the right
    // edge and cancel against the left.
    double width = button->sizeThatFits({}).width + 16;
    double x = onTheRight ? screen.width() - width : 0;
    button->setFrame({x, kStatusBarHeight, width, kBarHeight - kStatusBarHeight});
    bar->addSubview(button);
  };
  addButton("取消", Font::systemFont(17), content.cancel, false);
  addButton("发送", Font::boldSystemFont(17), content.send, true);

  // The fields and the body scroll under the bar, so the keyboard's coming moves them and never the bar.
  auto page = std::make_shared<ScrollView>(Rect{0, kBarHeight, screen.width(), screen.height() - kBarHeight});
  page->setContentSize(page->bounds().size);
  form->addSubview(page);
  double y = 0;
  for (const ComposerField& field : content.fields) {
    addFieldRow(*page, field, y);
    y += kRowHeight;
  }
  // The body fills what the rows leave, with a 4-point gap above and below: with three rows y is
  // 108, so it starts at 112 and ends 4 short of the page bottom.
  auto body =
      std::make_shared<TextView>(Rect{10, y + 4, screen.width() - 20, page->bounds().height() - y - 8});
  body->setFont(Font::systemFont(15));
  body->setEditable(static_cast<bool>(content.bodyEdited));
  body->setText(content.body);
  if (content.bodyEdited) {
    // Only this body's own change notifications reach the handler, which reads the current text
    // through the raw pointer. The body is also passed as the observer's liveness.
    TextView* sender = body.get();
    platform::NotificationCenter::defaultCenter().addObserver(
        sender, UITextViewTextDidChangeNotification,
        [sender, edited = content.bodyEdited](const platform::Notification&) { edited(sender->text()); },
        sender, platform::Liveness(body));
  }
  page->addSubview(body);
  return form;
}

std::string joinedItems(const std::vector<std::string>& items) {
  std::string text;
  // No separator goes before the first item: {"a", "b"} gives "a, b", and an empty list gives an
  // empty string.
  for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::vector<std::string> typedItems(const std::string& text) {
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    // Each pass takes the text up to the next comma or semicolon, trims spaces at both ends and
    // drops what is left empty. So "a; b,,c " gives a, b and c, and an empty or all-blank text
    // gives no items.
    std::size_t end = std::min(text.find_first_of(",;", start), text.size());
    std::string item = text.substr(start, end - start);
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (!item.empty()) items.push_back(std::move(item));
    if (end == text.size()) return items;
    start = end + 1;
  }
}

}  // namespace ui
