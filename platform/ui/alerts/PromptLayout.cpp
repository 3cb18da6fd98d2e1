/*
 * Builds alert and sheet panels by placing labels, fields, separators and buttons down a running y
 * offset, then sizing the panel to the final y and inserting the new views beneath whatever it
 * already holds. Each button carries its position in `content.buttons` as its tag and reports that
 * same index through the shared press callback, wherever the layout puts it. `centredPanelFrame`
 * gives the resting frame, and `keepAboveOwnKeys` reapplies it with animation on each keyboard
 * show or hide. That only happens while the panel has a superview.
 */
#include "platform/ui/alerts/PromptLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/keyboard/KeyboardHost.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
const Color kPanelColor = Color::withWhite(0.97);
const Color kSeparator = Color::withWhite(0, 0.2);
const Color kButtonBlue = Color::rgb(0, 122, 255);
const Color kDestructiveRed = Color::rgb(255, 59, 48);

// Zero lines lets the text wrap without limit. The height comes from sizing at the fixed width
// with no height limit, and the origin is left at zero for the caller to place.
std::shared_ptr<Label> textLabel(const std::string& text, const Font& font, double width) {
  auto label = std::make_shared<Label>();
  label->setText(text);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setTextAlignment(TextAlignment::Center);
  Size size = label->sizeThatFits({width, 0});
  label->setFrame({0, 0, width, size.height});
  return label;
}

// The callback and index are copied into the action, so a tap reports the button's place in the
// content even after the layout reorders rows. Destructive titles are red and cancel titles are
// bold.
std::shared_ptr<Button> promptButton(const PromptButton& model, std::size_t index, const PromptPress& press) {
  auto button = std::make_shared<Button>(ButtonType::Custom);
  button->setTitle(model.title);
  button->setTitleColor(model.style == PromptButtonStyle::Destructive ? kDestructiveRed : kButtonBlue);
  button->titleLabel()->setFont(model.style == PromptButtonStyle::Cancel ? Font::boldSystemFont(17)
                                                                         : Font::systemFont(17));
  button->setTag(static_cast<int>(index));
  button->addAction(ControlEvent::TouchUpInside, [press, index](Control&) { press(index); });
  return button;
}

// True only when the window's first responder lies inside the panel, so a keyboard raised for some
// other view's entry does not lift the panel. A panel outside any window gives false.
bool editsOwnField(const View& panel) {
  auto window = panel.window();
  auto editing = window ? window->firstResponder() : nullptr;
  return editing && editing->isDescendantOf(&panel);
}

std::shared_ptr<View> separator(const Rect& frame) {
  auto line = std::make_shared<View>(frame);
  line->setBackgroundColor(kSeparator);
  line->setUserInteractionEnabled(false);
  return line;
}

}  // namespace

// The flexible width and height keep the dimming covering its container when that container
// resizes.
std::shared_ptr<View> makeDimmingView(const Rect& frame) {
  auto dimming = std::make_shared<View>(frame);
  dimming->setBackgroundColor(Color::withWhite(0, 0.4));
  dimming->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  return dimming;
}

Rect centredPanelFrame(const View& container, Size size, std::optional<Rect> keyboard) {
  Rect bounds = container.bounds();
  double bottom = bounds.maxY();
  if (auto window = container.window(); keyboard && window) {
    // The keyboard frame is in screen coordinates. Subtracting the window origin gives window
    // coordinates, and converting from nullptr brings them into the container. The bottom takes
    // the lower value, so a keyboard below the container changes nothing.
    Point keysTop{keyboard->minX() - window->frame().minX(), keyboard->minY() - window->frame().minY()};
    bottom = std::min(bottom, container.convertPointFrom(keysTop, nullptr).y);
  }
  // Example: bounds 320×480, panel 270×150 and no keyboard gives x = round(160 − 135) = 25 and y =
  // round((0 + 480 − 150) / 2) = 165. With the keyboard top at 264, y = round((264 − 150) / 2) =
  // 57.
  return {std::round(bounds.midX() - size.width / 2), std::round((bounds.minY() + bottom - size.height) / 2),
          size.width, size.height};
}

void keepAboveOwnKeys(const std::shared_ptr<View>& panel) {
  auto& center = platform::NotificationCenter::defaultCenter();
  std::weak_ptr<View> weakPanel = panel;
  for (const std::string& name : {UIKeyboardWillShowNotification, UIKeyboardWillHideNotification}) {
    // Removing first means calling this twice on one panel still leaves a single observer per
    // notification name.
    center.removeObserver(panel.get(), name);
    center.addObserver(
        panel.get(), name,
        [weakPanel](const platform::Notification& note) {
          // The panel is held weakly, and the liveness token also ends the observation once the
          // panel is gone, so the observer never keeps the panel alive.
          auto panel = weakPanel.lock();
          auto container = panel ? panel->superview() : nullptr;
          if (!container) return;
          std::optional<Rect> keyboard;
          // The keyboard frame is used only when the panel's own field is editing. A hide, or a
          // show for another field, leaves it empty, and the panel recentres in the whole
          // container at its current size.
          if (note.name == UIKeyboardWillShowNotification && editsOwnField(*panel))
            keyboard = keyboardFrameFromUserInfo(note.userInfo, UIKeyboardFrameEndUserInfoKey);
          Rect target = centredPanelFrame(*container, panel->bounds().size, keyboard);
          View::animate(KeyboardHost::kAnimationDuration, [panel, target] { panel->setFrame(target); });
        },
        nullptr, platform::Liveness(weakPanel));
  }
}

std::vector<std::shared_ptr<Button>> layoutAlertPanel(View& panel, const PromptContent& content,
                                                      PromptPress press) {
  std::vector<std::shared_ptr<View>> parts;
  // Content starts 19 points down. Labels and fields sit at x 16 with an inner width of 238 (270 −
  // 32).
  double y = 19, inner = kAlertWidth - 32;
  // `place` keeps the view's size, moves it to the current y and advances y by its height plus the
  // gap. Example: a title 21 high placed at 19 leaves y at 44.
  auto place = [&](const std::shared_ptr<View>& view, double x, double gapAfter) {
    Rect f = view->frame();
    view->setFrame({x, y, f.width(), f.height()});
    y += f.height() + gapAfter;
    parts.push_back(view);
  };
  if (!content.title.empty()) place(textLabel(content.title, Font::boldSystemFont(17), inner), 16, 4);
  if (!content.message.empty()) place(textLabel(content.message, Font::systemFont(13), inner), 16, 4);
  for (const auto& field : content.fields) {
    // Each field is 25 high with 6 points above it. Continuing the example, one field sits at 50
    // and leaves y at 75; the 15-point gap then puts the buttons at 90.
    field->setFrame({0, 0, inner, 25});
    y += 6;
    place(field, 16, 0);
  }
  y += 15;

  std::vector<std::shared_ptr<Button>> buttons;
  for (std::size_t i = 0; i < content.buttons.size(); ++i)
    buttons.push_back(promptButton(content.buttons[i], i, press));
  if (buttons.size() == 2) {
    // Side by side, the cancel button on the left.
    std::size_t left = content.buttons[1].style == PromptButtonStyle::Cancel ? 1 : 0;
    parts.push_back(separator({0, y, kAlertWidth, 0.5}));
    buttons[left]->setFrame({0, y, kAlertWidth / 2, kButtonHeight});
    buttons[1 - left]->setFrame({kAlertWidth / 2, y, kAlertWidth / 2, kButtonHeight});
    parts.push_back(separator({kAlertWidth / 2, y, 0.5, kButtonHeight}));
    // Buttons go into `parts` in index order rather than left-to-right order. That order only
    // decides stacking among the subviews.
    parts.push_back(buttons[0]);
    parts.push_back(buttons[1]);
    // In the example, one row of 44 at 90 makes the panel 134 high.
    y += kButtonHeight;
  } else {
    // For zero, one or three or more buttons, this builds one column: non-cancel buttons first in
    // index order, then every cancel button. Each row has a hairline separator above it.
    std::vector<std::shared_ptr<Button>> ordered;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (content.buttons[i].style != PromptButtonStyle::Cancel) ordered.push_back(buttons[i]);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (content.buttons[i].style == PromptButtonStyle::Cancel) ordered.push_back(buttons[i]);
    }
    for (auto& button : ordered) {
      parts.push_back(separator({0, y, kAlertWidth, 0.5}));
      button->setFrame({0, y, kAlertWidth, kButtonHeight});
      parts.push_back(button);
      y += kButtonHeight;
    }
  }
  // The origin is kept, and the width and height are set here. Centring is left to
  // `centredPanelFrame`.
  Rect frame = panel.frame();
  panel.setFrame({frame.minX(), frame.minY(), kAlertWidth, y});
  panel.setBackgroundColor(kPanelColor);
  panel.layer().setCornerRadius(7);
  panel.setClipsToBounds(true);
  // Inserting at indices 0 to n−1 puts the new views beneath any existing subviews, in `parts`
  // order.
  for (std::size_t i = 0; i < parts.size(); ++i) panel.insertSubview(parts[i], i);
  return buttons;
}

std::vector<std::shared_ptr<Button>> layoutSheetPanel(View& sheet, double width, const PromptContent& content,
                                                      PromptPress press) {
  constexpr double kMargin = 8;
  constexpr double kRowHeight = 57;
  double inner = width - 2 * kMargin;
  // The group's height stays zero until the rows are counted.
  auto group = std::make_shared<View>(Rect(kMargin, 0, inner, 0));
  group->setBackgroundColor(kPanelColor);
  group->layer().setCornerRadius(4);
  group->setClipsToBounds(true);
  double y = 0;
  auto headline = [&](const std::string& text, const Font& font) {
    auto label = textLabel(text, font, inner - 32);
    label->setTextColor(Color::withWhite(0.56));
    // Grey headlines sit 16 points in, each with 12 points above it.
    label->setFrame({16, y + 12, inner - 32, label->frame().height()});
    group->addSubview(label);
    y += label->frame().height() + 12;
  };
  if (!content.title.empty()) headline(content.title, Font::boldSystemFont(13));
  if (!content.message.empty()) headline(content.message, Font::systemFont(13));
  // A further 12 points below the headlines, but only if there were any.
  if (y > 0) y += 12;

  std::vector<std::shared_ptr<Button>> buttons;
  std::shared_ptr<Button> cancel;
  for (std::size_t i = 0; i < content.buttons.size(); ++i) {
    auto button = promptButton(content.buttons[i], i, press);
    // Sheet buttons override the alert fonts with size 20, keeping bold for cancel.
    button->titleLabel()->setFont(content.buttons[i].style == PromptButtonStyle::Cancel
                                      ? Font::boldSystemFont(20)
                                      : Font::systemFont(20));
    buttons.push_back(button);
    // Only the first cancel-styled button moves to the separate bottom group. Any further cancel
    // buttons stay as rows in the main group.
    if (content.buttons[i].style == PromptButtonStyle::Cancel && !cancel) {
      cancel = button;
      continue;
    }
    // The separator is drawn only when something lies above the row, so a sheet without headlines
    // has no line over its first row.
    if (y > 0) group->addSubview(separator({0, y, inner, 0.5}));
    button->setFrame({0, y, inner, kRowHeight});
    group->addSubview(button);
    y += kRowHeight;
  }
  group->setFrame({kMargin, 0, inner, y});
  // Example: no headlines, two default buttons and one cancel button gives a group 114 high, so
  // the height is 122; the cancel group then sits at 122 and the sheet ends at 187.
  double height = y + kMargin;
  std::vector<std::shared_ptr<View>> parts{group};
  if (cancel) {
    auto cancelGroup = std::make_shared<View>(Rect(kMargin, height, inner, kRowHeight));
    cancelGroup->setBackgroundColor(Color::whiteColor());
    cancelGroup->layer().setCornerRadius(4);
    cancel->setFrame({0, 0, inner, kRowHeight});
    cancelGroup->addSubview(cancel);
    parts.push_back(cancelGroup);
    height += kRowHeight + kMargin;
  }
  Rect frame = sheet.frame();
  sheet.setFrame({frame.minX(), frame.minY(), width, height});
  for (std::size_t i = 0; i < parts.size(); ++i) sheet.insertSubview(parts[i], i);
  // The returned buttons are in index order and include the cancel button.
  return buttons;
}

}  // namespace ui
