#pragma once
// A button: per-state title, title colour, image and background image (a state without its own falls back
// to normal), content and per-part insets, and the control events of Control. The background image fills
// the bounds; the image and the title sit side by side, centred, each shifted by its insets; an image that
// does not fit its space is scaled down.

#include <map>
#include <optional>
#include <string>

#include "platform/ui/views/Control.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace ui {

// Custom buttons draw only what they are given; system (and rounded-rectangle) buttons draw their title in
// the tint colour.
enum class ButtonType { Custom, System, RoundedRect };
enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = {});

  ButtonType buttonType() const { return type_; }

  void setTitle(const std::string& title, ControlState state = ControlState::Normal);
  std::optional<std::string> title(ControlState state) const;
  void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
  void setImage(ImagePtr image, ControlState state = ControlState::Normal);
  ImagePtr image(ControlState state) const;
  void setBackgroundImage(ImagePtr image, ControlState state = ControlState::Normal);
  ImagePtr backgroundImage(ControlState state) const;

  // What the current state shows.
  std::string currentTitle() const;
  Color currentTitleColor() const;
  ImagePtr currentImage() const;
  ImagePtr currentBackgroundImage() const;

  // The parts, for fonts and such; they are laid out by the button.
  std::shared_ptr<Label> titleLabel();
  std::shared_ptr<ImageView> imageView();

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
  void setContentVerticalAlignment(ContentVerticalAlignment alignment);

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  void draw(GraphicsContext& context, const Rect& bounds) override;
  std::string visibleText() const override { return currentTitle(); }
  ImagePtr visibleImage() const override;

 protected:
  void stateDidChange() override;
  void tintColorDidChange() override { setNeedsLayout(); }

 private:
  template <class T>
  std::optional<T> lookup(const std::map<ControlState, T>& values) const;
  Rect placed(Size size, const Rect& area) const;
  ButtonType type_;
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Color> titleColors_;
  std::map<ControlState, ImagePtr> images_;
  std::map<ControlState, ImagePtr> backgrounds_;
  EdgeInsets contentInsets_, titleInsets_, imageInsets_;
  ContentHorizontalAlignment horizontal_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment vertical_ = ContentVerticalAlignment::Center;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
};

}  // namespace ui
