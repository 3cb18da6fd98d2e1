#include "platform/ui/bars/BarItem.h"

#include "platform/ui/views/View.h"

namespace ui {

void BarItem::changed() const {
  if (changed_) changed_();
}

void BarItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void BarItem::setImage(ImagePtr image) {
  image_ = std::move(image);
  changed();
}

void BarItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void BarItem::setTitleTextAttributes(TextAttributes attributes, ControlState state) {
  attributes_[state] = std::move(attributes);
  changed();
}

TextAttributes BarItem::titleTextAttributes(ControlState state) const {
  TextAttributes result;
  if (auto normal = attributes_.find(ControlState::Normal); normal != attributes_.end())
    result = normal->second;
  if (auto own = attributes_.find(state); own != attributes_.end() && state != ControlState::Normal) {
    if (own->second.font) result.font = own->second.font;
    if (own->second.color) result.color = own->second.color;
  }
  return result;
}

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : style_(style), action_(std::move(action)) {
  setTitle(std::move(title));
}

BarButtonItem::BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action)
    : style_(style), action_(std::move(action)) {
  setImage(std::move(image));
}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

BarButtonItem::BarButtonItem(BarButtonSystemItem systemItem, Action action)
    : action_(std::move(action)), systemItem_(systemItem) {
  switch (systemItem) {
    case BarButtonSystemItem::Done:
      style_ = BarButtonItemStyle::Done;
      setTitle("完成");
      break;
    case BarButtonSystemItem::Cancel:
      setTitle("取消");
      break;
    case BarButtonSystemItem::FlexibleSpace:
    case BarButtonSystemItem::FixedSpace:
      break;
  }
}

bool BarButtonItem::isSpace() const {
  return systemItem_ == BarButtonSystemItem::FlexibleSpace || systemItem_ == BarButtonSystemItem::FixedSpace;
}

void BarButtonItem::setWidth(double width) {
  width_ = width;
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
  changed();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
  tint_ = color;
  changed();
}

void BarButtonItem::sendAction() {
  auto keepAlive = strongAs<BarButtonItem>();
  if (auto action = action_; action && isEnabled()) action(*this);
}

TabBarItem::TabBarItem(std::string title, ImagePtr image, int tag) {
  setTitle(std::move(title));
  setImage(std::move(image));
  setTag(tag);
}

void TabBarItem::setSelectedImage(ImagePtr image) {
  selectedImage_ = std::move(image);
  changed();
}

void TabBarItem::setBadgeValue(std::string badge) {
  badge_ = std::move(badge);
  changed();
}

}  // namespace ui
