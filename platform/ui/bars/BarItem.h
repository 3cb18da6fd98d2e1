#pragma once
// Items shown by bars: bar button items of navigation bars (a title, a picture or any view of the caller's,
// with an action) and tab bar items (title, picture, selected picture, badge). A bar that shows an item
// redraws when the item changes.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/core/Object.h"
#include "platform/ui/graphics/AttributedText.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/Control.h"

namespace ui {

class View;

class BarItem : public Object {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr image);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Title font and colour per state (Normal, Selected, Disabled ...); a state without its own takes Normal.
  void setTitleTextAttributes(TextAttributes attributes, ControlState state = ControlState::Normal);
  TextAttributes titleTextAttributes(ControlState state) const;

  // The bar showing the item listens here.
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 protected:
  void changed() const;

 private:
  std::string title_;
  ImagePtr image_;
  bool enabled_ = true;
  int tag_ = 0;
  std::map<ControlState, TextAttributes> attributes_;
  std::function<void()> changed_;
};

enum class BarButtonItemStyle { Plain, Bordered, Done };
// Items the system draws: Done and Cancel are titled buttons; the spaces push the other items of a
// toolbar apart (a flexible space takes an equal share of what is left, a fixed space its width).
enum class BarButtonSystemItem { Done, Cancel, FlexibleSpace, FixedSpace };

class BarButtonItem : public BarItem {
 public:
  using Action = std::function<void(BarButtonItem& item)>;

  BarButtonItem(std::string title, BarButtonItemStyle style, Action action);
  BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action);
  // The view is shown as it is, at its own size; its own controls do the work.
  explicit BarButtonItem(std::shared_ptr<View> customView);
  BarButtonItem(BarButtonSystemItem systemItem, Action action);

  const std::optional<BarButtonSystemItem>& systemItem() const { return systemItem_; }
  bool isSpace() const;
  // The width of a fixed space (or of any item, when set); 0 means the item's own.
  double width() const { return width_; }
  void setWidth(double width);

  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  BarButtonItemStyle style() const { return style_; }
  void setAction(Action action) { action_ = std::move(action); }
  std::optional<Color> tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> color);
  // What a tap on the item does.
  void sendAction();

 private:
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  Action action_;
  std::shared_ptr<View> customView_;
  std::optional<Color> tint_;
  std::optional<BarButtonSystemItem> systemItem_;
  double width_ = 0;
};

class TabBarItem : public BarItem {
 public:
  TabBarItem(std::string title, ImagePtr image, int tag);

  const ImagePtr& selectedImage() const { return selectedImage_; }
  void setSelectedImage(ImagePtr image);
  const std::string& badgeValue() const { return badge_; }
  void setBadgeValue(std::string badge);

 private:
  ImagePtr selectedImage_;
  std::string badge_;
};

}  // namespace ui
