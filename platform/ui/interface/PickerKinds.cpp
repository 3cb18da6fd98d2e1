// Factories of the picker and bar kinds.
//
//   PickerView: "showsSelectionIndicator", and for rows shown without a data source "components":
//               [{"rows": ["row", ...], "width": 60, "selectedRow": 0}, ...]
//   DatePicker: the control keys, "mode" (time, date, dateAndTime, countDownTimer), "timeZone" (an
//               identifier), "minuteInterval", "date", "minimumDate", "maximumDate" ("yyyy-MM-dd HH:mm" in
//               the picker's time zone)
//   Toolbar:    "barStyle" (default, black), "barTintColor", "items": [{"title", "image", "style" (plain,
//               bordered, done), "systemItem" (done, cancel, flexibleSpace, fixedSpace), "width",
//               "tintColor", "action", "outlet"}]

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/interface/ControlKindGroups.h"
#include "platform/ui/interface/InterfaceDecoders.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/StaticPickerContent.h"

namespace ui {
namespace {

// When viewOfKind gives no picker, nothing is read. "showsSelectionIndicator" is applied whether
// or not the file supplies components.
void decodePickerView(View& view, const InterfaceNode& node, InterfaceContext&) {
  auto picker = viewOfKind<PickerView>(view, node, "PickerView");
  if (!picker) return;
  if (auto shows = node.boolean("showsSelectionIndicator")) picker->setShowsSelectionIndicator(*shows);
  // Without "components", the picker keeps whatever content it gets elsewhere; no empty static
  // content is installed.
  if (!node.has("components")) return;
  std::vector<StaticPickerContent::Component> components;
  std::vector<int> selected;
  for (const InterfaceNode& componentNode : node.list("components")) {
    // A missing "rows" gives an empty component, and a missing "width" gives 0. The selected row
    // goes into a parallel vector, so index i of both refers to the same component, even when
    // list() skipped a non-object item.
    components.push_back({componentNode.strings("rows"), componentNode.number("width").value_or(0)});
    // The row number is truncated to int, so 2.9 selects row 2; absent selects row 0.
    selected.push_back(static_cast<int>(componentNode.number("selectedRow").value_or(0)));
    for (const std::string& key : componentNode.unreadKeys())
      componentNode.report("unknown key \"" + key + "\"");
  }
  picker->setStaticContent(std::make_shared<StaticPickerContent>(std::move(components)));
  // Rows are reloaded before the selection loop below, so each selected row refers to loaded
  // content.
  picker->reloadAllComponents();
  for (std::size_t component = 0; component < selected.size(); ++component) {
    // Every component gets an explicit selection, without animation.
    picker->selectRow(selected[component], static_cast<int>(component), false);
  }
}

void decodeDatePicker(View& view, const InterfaceNode& node, InterfaceContext& context) {
  auto picker = viewOfKind<DatePicker>(view, node, "DatePicker");
  if (!picker) return;
  // decodeControl runs first, so "enabled", "selected" and "actions" behave as for any control.
  decodeControl(*picker, node, context);
  if (auto mode = node.choice<DatePickerMode>("mode", {{"time", DatePickerMode::Time},
                                                       {"date", DatePickerMode::Date},
                                                       {"dateAndTime", DatePickerMode::DateAndTime},
                                                       {"countDownTimer", DatePickerMode::CountDownTimer}})) {
    picker->setDatePickerMode(*mode);
  }
  // The time zone is set before any date is parsed, because the lambda below parses in
  // picker->timeZone(); moving this later would read the dates in the previous zone. An unknown
  // identifier is reported and the zone is left unchanged.
  if (auto identifier = node.string("timeZone")) {
    if (auto zone = platform::TimeZone::named(*identifier)) {
      picker->setTimeZone(*zone);
    } else {
      node.report("no time zone \"" + *identifier + "\"");
    }
  }
  if (auto interval = node.number("minuteInterval")) picker->setMinuteInterval(static_cast<int>(*interval));
  // Parses with a fixed pattern and the en_US locale, so "2012-03-04 09:30" reads as that minute
  // in the picker's zone. A text that doesn't match is reported and reads as absent.
  auto date = [&](const std::string& key) -> std::optional<platform::Date> {
    auto text = node.string(key);
    if (!text) return std::nullopt;
    auto parsed = platform::parseDate(*text, "yyyy-MM-dd HH:mm", "en_US", picker->timeZone());
    if (!parsed) node.report("\"" + key + "\" should be \"yyyy-MM-dd HH:mm\"");
    return parsed;
  };
  if (auto minimum = date("minimumDate")) picker->setMinimumDate(*minimum);
  if (auto maximum = date("maximumDate")) picker->setMaximumDate(*maximum);
  if (auto value = date("date")) picker->setDate(*value);
}

// The action is resolved first because every BarButtonItem constructor takes it. When the name is
// absent, or context.action finds nothing, the item is built with an empty action.
std::shared_ptr<BarButtonItem> makeBarItem(const InterfaceNode& node, InterfaceContext& context) {
  BarButtonItem::Action action;
  if (auto name = node.string("action")) {
    if (auto found = context.action(*name, node)) {
      // The found handler is copied into the wrapper, so the item doesn't depend on the context
      // after loading.
      action = [handler = *found](BarButtonItem& item) { handler(item); };
    }
  }
  std::shared_ptr<BarButtonItem> item;
  // A known "systemItem" decides the item, and "style", "image" and "title" are not used to
  // construct it. An unknown word is reported by choice() and falls through to the styled item.
  if (auto system = node.choice<BarButtonSystemItem>("systemItem",
                                                     {{"done", BarButtonSystemItem::Done},
                                                      {"cancel", BarButtonSystemItem::Cancel},
                                                      {"flexibleSpace", BarButtonSystemItem::FlexibleSpace},
                                                      {"fixedSpace", BarButtonSystemItem::FixedSpace}})) {
    item = std::make_shared<BarButtonItem>(*system, action);
  } else {
    auto style = node.choice<BarButtonItemStyle>("style", {{"plain", BarButtonItemStyle::Plain},
                                                           {"bordered", BarButtonItemStyle::Bordered},
                                                           {"done", BarButtonItemStyle::Done}})
                     .value_or(BarButtonItemStyle::Plain);
    // An image takes precedence over a title; a title given together with an image is applied
    // below.
    item = node.has("image")
               ? std::make_shared<BarButtonItem>(node.image("image"), style, action)
               : std::make_shared<BarButtonItem>(node.string("title").value_or(""), style, action);
  }
  // "title" is read even for system items and image items, so it counts as read. It is applied
  // only beside an image, because a title-only item already received it in its constructor.
  if (auto title = node.string("title"); title && node.has("image")) item->setTitle(*title);
  if (auto width = node.number("width")) item->setWidth(*width);
  if (auto color = node.color("tintColor")) item->setTintColor(*color);
  if (auto outlet = node.string("outlet")) context.outlet(*outlet, item, node);
  return item;
}

// Items keep file order. Each item node's unread keys are reported right after makeBarItem, so
// misspelt item keys name the item's own place.
std::shared_ptr<View> makeToolbar(const InterfaceNode& node, InterfaceContext& context) {
  auto toolbar = std::make_shared<Toolbar>();
  if (auto style =
          node.choice<BarStyle>("barStyle", {{"default", BarStyle::Default}, {"black", BarStyle::Black}})) {
    toolbar->setBarStyle(*style);
  }
  if (auto color = node.color("barTintColor")) toolbar->setBarTintColor(*color);
  std::vector<std::shared_ptr<BarButtonItem>> items;
  for (const InterfaceNode& itemNode : node.list("items")) {
    items.push_back(makeBarItem(itemNode, context));
    for (const std::string& key : itemNode.unreadKeys()) itemNode.report("unknown key \"" + key + "\"");
  }
  toolbar->setItems(std::move(items));
  return toolbar;
}

}  // namespace

// PickerView and DatePicker are made empty and then decoded, while Toolbar is built by its maker
// from the node and context.
void registerPickerKinds(InterfaceKinds& kinds) {
  kinds.add(
      "PickerView", [] { return std::make_shared<PickerView>(); }, decodePickerView);
  kinds.add(
      "DatePicker", [] { return std::make_shared<DatePicker>(); }, decodeDatePicker);
  kinds.add("Toolbar", makeToolbar);
}

}  // namespace ui
