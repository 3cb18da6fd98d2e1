// Factories of the text-entry kinds.
//
//   TextField:  the control keys, "text", "placeholder", "placeholderColor", "font", "textColor",
//               "textAlignment" (left, center, right, natural), "borderStyle" (none, line, bezel,
//               roundedRect), "secureTextEntry", "keyboardType" (default, asciiCapable,
//               numbersAndPunctuation, url, numberPad, phonePad, namePhonePad, emailAddress, decimalPad)
//   TextView:   "text", "font", "textColor", "textAlignment", "editable", "keyboardType",
//               "textContainerInset" ([top, left, bottom, right]), and the scroll keys "scrollEnabled",
//               "bounces"

#include "platform/ui/interface/ControlKindGroups.h"
#include "platform/ui/interface/InterfaceDecoders.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"

namespace ui {
namespace {

std::optional<TextAlignment> alignment(const InterfaceNode& node) {
  return node.choice<TextAlignment>("textAlignment", {{"left", TextAlignment::Left},
                                                      {"center", TextAlignment::Center},
                                                      {"right", TextAlignment::Right},
                                                      {"natural", TextAlignment::Natural}});
}

std::optional<KeyboardType> keyboardType(const InterfaceNode& node) {
  return node.choice<KeyboardType>("keyboardType",
                                   {{"default", KeyboardType::Default},
                                    {"asciiCapable", KeyboardType::ASCIICapable},
                                    {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
                                    {"url", KeyboardType::URL},
                                    {"numberPad", KeyboardType::NumberPad},
                                    {"phonePad", KeyboardType::PhonePad},
                                    {"namePhonePad", KeyboardType::NamePhonePad},
                                    {"emailAddress", KeyboardType::EmailAddress},
                                    {"decimalPad", KeyboardType::DecimalPad}});
}

void decodeTextField(View& view, const InterfaceNode& node, InterfaceContext& context) {
  auto field = viewOfKind<TextField>(view, node, "TextField");
  if (!field) return;
  decodeControl(*field, node, context);
  if (auto text = node.string("text")) field->setText(*text);
  if (auto font = node.font("font")) field->setFont(*font);
  if (auto placeholder = node.string("placeholder")) {
    if (auto color = node.color("placeholderColor")) {
      field->setAttributedPlaceholder(AttributedText(*placeholder, {field->font(), *color}));
    } else {
      field->setPlaceholder(*placeholder);
    }
  }
  if (auto color = node.color("textColor")) field->setTextColor(*color);
  if (auto value = alignment(node)) field->setTextAlignment(*value);
  if (auto style =
          node.choice<TextBorderStyle>("borderStyle", {{"none", TextBorderStyle::None},
                                                       {"line", TextBorderStyle::Line},
                                                       {"bezel", TextBorderStyle::Bezel},
                                                       {"roundedRect", TextBorderStyle::RoundedRect}})) {
    field->setBorderStyle(*style);
  }
  if (auto secure = node.boolean("secureTextEntry")) field->setSecureTextEntry(*secure);
  if (auto type = keyboardType(node)) field->setKeyboardType(*type);
}

void decodeTextView(View& view, const InterfaceNode& node, InterfaceContext&) {
  auto textView = viewOfKind<TextView>(view, node, "TextView");
  if (!textView) return;
  if (auto font = node.font("font")) textView->setFont(*font);
  if (auto color = node.color("textColor")) textView->setTextColor(*color);
  if (auto value = alignment(node)) textView->setTextAlignment(*value);
  if (auto editable = node.boolean("editable")) textView->setEditable(*editable);
  if (auto insets = node.insets("textContainerInset")) textView->setTextContainerInset(*insets);
  if (auto type = keyboardType(node)) textView->setKeyboardType(*type);
  if (auto enabled = node.boolean("scrollEnabled")) textView->setScrollEnabled(*enabled);
  if (auto bounces = node.boolean("bounces")) textView->setBounces(*bounces);
  if (auto text = node.string("text")) textView->setText(*text);
}

}  // namespace

void registerTextKinds(InterfaceKinds& kinds) {
  kinds.add(
      "TextField", [] { return std::make_shared<TextField>(); }, decodeTextField);
  kinds.add(
      "TextView", [] { return std::make_shared<TextView>(); }, decodeTextView);
}

}  // namespace ui
