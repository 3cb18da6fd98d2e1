// Factories of the toolkit's own view kinds.

#include "platform/ui/bars/TabBar.h"
#include "platform/ui/interface/InterfaceDecoders.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/views/Switch.h"

namespace ui {
namespace {

// These four keys are read on the button's own node for the Normal state and on each sub-object of
// "states". For example, {"states": {"highlighted": {"titleColor": "#FF0000"}}} changes only the
// highlighted title colour.
void decodeButtonState(Button& button, const InterfaceNode& node, ControlState state) {
  if (auto title = node.string("title")) button.setTitle(*title, state);
  if (auto color = node.color("titleColor")) button.setTitleColor(*color, state);
  // The has() checks keep the state's existing images when the keys are absent, instead of setting
  // nullptr.
  if (node.has("image")) button.setImage(node.image("image"), state);
  if (node.has("backgroundImage")) button.setBackgroundImage(node.image("backgroundImage"), state);
}

// The button type is fixed at construction, so it is read first; absent or unknown gives Custom.
std::shared_ptr<View> makeButton(const InterfaceNode& node, InterfaceContext& context) {
  auto type = node.choice<ButtonType>("buttonType", {{"custom", ButtonType::Custom},
                                                     {"system", ButtonType::System},
                                                     {"roundedRect", ButtonType::RoundedRect}});
  auto button = std::make_shared<Button>(type.value_or(ButtonType::Custom));
  // The control keys are read before the Normal state, so "enabled", "selected" and "actions" work
  // here as on every control.
  decodeControl(*button, node, context);
  decodeButtonState(*button, node, ControlState::Normal);
  if (auto font = node.font("font")) button->titleLabel()->setFont(*font);
  if (auto insets = node.insets("contentEdgeInsets")) button->setContentEdgeInsets(*insets);
  if (auto insets = node.insets("titleEdgeInsets")) button->setTitleEdgeInsets(*insets);
  if (auto insets = node.insets("imageEdgeInsets")) button->setImageEdgeInsets(*insets);
  if (auto alignment = node.choice<ContentHorizontalAlignment>(
          "contentHorizontalAlignment", {{"center", ContentHorizontalAlignment::Center},
                                         {"left", ContentHorizontalAlignment::Left},
                                         {"right", ContentHorizontalAlignment::Right},
                                         {"fill", ContentHorizontalAlignment::Fill}})) {
    button->setContentHorizontalAlignment(*alignment);
  }
  // Only "highlighted", "selected" and "disabled" are read. Any other key inside "states" stays
  // unread and is reported as an unknown state.
  if (auto states = node.object("states")) {
    if (auto highlighted = states->object("highlighted"))
      decodeButtonState(*button, *highlighted, ControlState::Highlighted);
    if (auto selected = states->object("selected"))
      decodeButtonState(*button, *selected, ControlState::Selected);
    if (auto disabled = states->object("disabled"))
      decodeButtonState(*button, *disabled, ControlState::Disabled);
    for (const std::string& key : states->unreadKeys()) states->report("unknown state \"" + key + "\"");
  }
  return button;
}

std::shared_ptr<View> makeTabBar(const InterfaceNode& node, InterfaceContext& context) {
  auto bar = std::make_shared<TabBar>();
  if (auto color = node.color("barTintColor")) bar->setBarTintColor(*color);
  if (auto color = node.color("selectedImageTintColor")) bar->setSelectedImageTintColor(*color);
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (const InterfaceNode& itemNode : node.list("items")) {
    // image("image") is called whether or not the key exists, and an absent key gives nullptr
    // without a report. The tag is truncated to int and defaults to 0.
    auto item = std::make_shared<TabBarItem>(itemNode.string("title").value_or(""), itemNode.image("image"),
                                             static_cast<int>(itemNode.number("tag").value_or(0)));
    if (itemNode.has("selectedImage")) item->setSelectedImage(itemNode.image("selectedImage"));
    if (auto badge = itemNode.string("badgeValue")) item->setBadgeValue(*badge);
    // The outlet receives the item itself, not a view.
    if (auto outlet = itemNode.string("outlet")) context.outlet(*outlet, item, itemNode);
    // Checked after every read of the item, so only misspelt item keys are reported.
    for (const std::string& key : itemNode.unreadKeys()) itemNode.report("unknown key \"" + key + "\"");
    items.push_back(item);
  }
  // The vector is passed as a copy because the selectedIndex check below still indexes into it.
  bar->setItems(items);
  // The index must lie within the items. With 3 items, 2 selects the third item, while 3 or -1 is
  // ignored without a report; 1.5 passes the check and is truncated to 1.
  if (auto index = node.number("selectedIndex"); index && *index >= 0 && *index < items.size()) {
    bar->setSelectedItem(items[static_cast<std::size_t>(*index)]);
  }
  return bar;
}

}  // namespace

// Button, Switch, PageControl and DatePicker share this, so each accepts "enabled", "selected" and
// "actions".
void decodeControl(Control& control, const InterfaceNode& node, InterfaceContext& context) {
  if (auto enabled = node.boolean("enabled")) control.setEnabled(*enabled);
  if (auto selected = node.boolean("selected")) control.setSelected(*selected);
  // Each entry looks like {"event": "touchUpInside", "action": "name"}. An unknown event word is
  // reported by choice() and then again by the check below, so it gives two reports.
  for (const InterfaceNode& connection : node.list("actions")) {
    auto event = connection.choice<ControlEvent>(
        "event", {{"touchDown", ControlEvent::TouchDown},
                  {"touchUpInside", ControlEvent::TouchUpInside},
                  {"touchUpOutside", ControlEvent::TouchUpOutside},
                  {"touchCancel", ControlEvent::TouchCancel},
                  {"valueChanged", ControlEvent::ValueChanged},
                  {"editingDidBegin", ControlEvent::EditingDidBegin},
                  {"editingChanged", ControlEvent::EditingChanged},
                  {"editingDidEnd", ControlEvent::EditingDidEnd},
                  {"editingDidEndOnExit", ControlEvent::EditingDidEndOnExit}});
    auto action = connection.string("action");
    if (!event || !action) {
      connection.report("an action needs an \"event\" and an \"action\"");
      continue;
    }
    // The action name is resolved by the context, not here; this function only checks that both
    // parts are present.
    context.connect(control, *event, *action, connection);
  }
}

// Only present, well-typed keys change the label; everything else keeps the label's defaults.
void decodeLabel(Label& label, const InterfaceNode& node) {
  if (auto text = node.string("text")) label.setText(*text);
  if (auto font = node.font("font")) label.setFont(*font);
  if (auto color = node.color("textColor")) label.setTextColor(*color);
  if (auto alignment = node.choice<TextAlignment>("textAlignment", {{"left", TextAlignment::Left},
                                                                    {"center", TextAlignment::Center},
                                                                    {"right", TextAlignment::Right},
                                                                    {"justified", TextAlignment::Justified},
                                                                    {"natural", TextAlignment::Natural}})) {
    label.setTextAlignment(*alignment);
  }
  // The line count is truncated to int, so 2.5 gives 2.
  if (auto lines = node.number("numberOfLines")) label.setNumberOfLines(static_cast<int>(*lines));
  if (auto mode =
          node.choice<LineBreakMode>("lineBreakMode", {{"wordWrap", LineBreakMode::WordWrap},
                                                       {"charWrap", LineBreakMode::CharWrap},
                                                       {"clip", LineBreakMode::Clip},
                                                       {"truncateHead", LineBreakMode::TruncateHead},
                                                       {"truncateTail", LineBreakMode::TruncateTail},
                                                       {"truncateMiddle", LineBreakMode::TruncateMiddle}})) {
    label.setLineBreakMode(*mode);
  }
  if (auto adjusts = node.boolean("adjustsFontSizeToFitWidth")) label.setAdjustsFontSizeToFitWidth(*adjusts);
  if (auto scale = node.number("minimumScaleFactor")) label.setMinimumScaleFactor(*scale);
}

void registerStandardKinds(InterfaceKinds& kinds) {
  // The plain View kind reads no keys of its own.
  kinds.add("View", [](const InterfaceNode&, InterfaceContext&) { return std::make_shared<View>(); });
  kinds.add("Label", [](const InterfaceNode& node, InterfaceContext&) {
    auto label = std::make_shared<Label>();
    decodeLabel(*label, node);
    return label;
  });
  kinds.add("Button", makeButton);
  kinds.add("ImageView", [](const InterfaceNode& node, InterfaceContext&) {
    // A missing image key gives an ImageView built with nullptr, without a report.
    return std::make_shared<ImageView>(node.image("image"));
  });
  kinds.add("ActivityIndicator", [](const InterfaceNode& node, InterfaceContext&) {
    auto style =
        node.choice<ActivityIndicatorStyle>("style", {{"whiteLarge", ActivityIndicatorStyle::WhiteLarge},
                                                      {"white", ActivityIndicatorStyle::White},
                                                      {"gray", ActivityIndicatorStyle::Gray}});
    // An absent or unknown style gives White.
    auto indicator = std::make_shared<ActivityIndicatorView>(style.value_or(ActivityIndicatorStyle::White));
    if (auto color = node.color("color")) indicator->setColor(*color);
    if (auto hides = node.boolean("hidesWhenStopped")) indicator->setHidesWhenStopped(*hides);
    // Only an explicit true starts animation; false or absent leaves the indicator as constructed.
    if (node.boolean("animating").value_or(false)) indicator->startAnimating();
    return indicator;
  });
  kinds.add("Switch", [](const InterfaceNode& node, InterfaceContext& context) {
    auto toggle = std::make_shared<Switch>();
    // The control keys are read before "on", so the switch's actions are connected before its
    // state is set.
    decodeControl(*toggle, node, context);
    if (auto on = node.boolean("on")) toggle->setOn(*on);
    if (auto color = node.color("onTintColor")) toggle->setOnTintColor(*color);
    return toggle;
  });
  kinds.add("PageControl", [](const InterfaceNode& node, InterfaceContext& context) {
    auto pages = std::make_shared<PageControl>();
    decodeControl(*pages, node, context);
    if (auto count = node.number("numberOfPages")) pages->setNumberOfPages(static_cast<int>(*count));
    // The page count is applied before the current page, and both are truncated to int, so 2.7
    // gives 2.
    if (auto current = node.number("currentPage")) pages->setCurrentPage(static_cast<int>(*current));
    if (auto hides = node.boolean("hidesForSinglePage")) pages->setHidesForSinglePage(*hides);
    if (auto color = node.color("pageIndicatorTintColor")) pages->setPageIndicatorTintColor(*color);
    if (auto color = node.color("currentPageIndicatorTintColor"))
      pages->setCurrentPageIndicatorTintColor(*color);
    return pages;
  });
  kinds.add("TabBar", makeTabBar);
}

}  // namespace ui
