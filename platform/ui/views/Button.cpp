#include "platform/ui/views/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/graphics/GraphicsContext.h"

namespace ui {
namespace {

Size scaledToFit(Size size, Size space) {
  if (size.width <= space.width && size.height <= space.height) return size;
  if (size.isEmpty() || space.width <= 0 || space.height <= 0) return {0, 0};
  double s = std::min(space.width / size.width, space.height / size.height);
  return {size.width * s, size.height * s};
}

Rect shifted(const Rect& rect, const EdgeInsets& insets) {
  return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
}

}  // namespace

Button::Button(ButtonType type, const Rect& frame) : Control(frame), type_(type) {}

template <class T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values) const {
  ControlState current = state();
  if (auto exact = values.find(current); exact != values.end()) return exact->second;
  for (ControlState single : {ControlState::Highlighted, ControlState::Selected, ControlState::Disabled}) {
    if (!any(current, single)) continue;
    if (auto found = values.find(single); found != values.end()) return found->second;
  }
  if (auto normal = values.find(ControlState::Normal); normal != values.end()) return normal->second;
  return std::nullopt;
}

void Button::setTitle(const std::string& title, ControlState state) {
  titles_[state] = title;
  setNeedsLayout();
}

std::optional<std::string> Button::title(ControlState state) const {
  auto found = titles_.find(state);
  if (found != titles_.end()) return found->second;
  if (state != ControlState::Normal) return title(ControlState::Normal);
  return std::nullopt;
}

void Button::setTitleColor(const Color& color, ControlState state) {
  titleColors_[state] = color;
  setNeedsLayout();
}

void Button::setImage(ImagePtr image, ControlState state) {
  images_[state] = std::move(image);
  setNeedsLayout();
}

ImagePtr Button::image(ControlState state) const {
  auto found = images_.find(state);
  if (found != images_.end()) return found->second;
  return state != ControlState::Normal ? image(ControlState::Normal) : nullptr;
}

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
  backgrounds_[state] = std::move(image);
  setNeedsDisplay();
}

ImagePtr Button::backgroundImage(ControlState state) const {
  auto found = backgrounds_.find(state);
  if (found != backgrounds_.end()) return found->second;
  return state != ControlState::Normal ? backgroundImage(ControlState::Normal) : nullptr;
}

std::string Button::currentTitle() const {
  return lookup(titles_).value_or("");
}

Color Button::currentTitleColor() const {
  if (auto color = lookup(titleColors_)) return *color;
  if (type_ == ButtonType::Custom) return Color::whiteColor();
  if (!isEnabled()) return Color::withWhite(0.56);
  return isHighlighted() ? tintColor().withAlpha(0.2) : tintColor();
}

ImagePtr Button::currentImage() const {
  return lookup(images_).value_or(nullptr);
}

ImagePtr Button::currentBackgroundImage() const {
  return lookup(backgrounds_).value_or(nullptr);
}

ImagePtr Button::visibleImage() const {
  if (auto image = currentImage()) return image;
  return currentBackgroundImage();
}

std::shared_ptr<Label> Button::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
  }
  return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    insertSubview(imageView_, 0);
  }
  return imageView_;
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}
void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}
void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
  horizontal_ = alignment;
  setNeedsLayout();
}
void Button::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
  vertical_ = alignment;
  setNeedsLayout();
}

void Button::stateDidChange() {
  setNeedsLayout();
  layoutIfNeeded();
}

Rect Button::placed(Size size, const Rect& area) const {
  double x = area.midX() - size.width / 2, y = area.midY() - size.height / 2;
  if (horizontal_ == ContentHorizontalAlignment::Left || horizontal_ == ContentHorizontalAlignment::Fill)
    x = area.minX();
  if (horizontal_ == ContentHorizontalAlignment::Right) x = area.maxX() - size.width;
  if (horizontal_ == ContentHorizontalAlignment::Fill) size.width = area.width();
  if (vertical_ == ContentVerticalAlignment::Top || vertical_ == ContentVerticalAlignment::Fill)
    y = area.minY();
  if (vertical_ == ContentVerticalAlignment::Bottom) y = area.maxY() - size.height;
  if (vertical_ == ContentVerticalAlignment::Fill) size.height = area.height();
  return {x, y, size.width, size.height};
}

void Button::layoutSubviews() {
  Rect content = bounds().inset(contentInsets_);
  ImagePtr image = currentImage();
  std::string title = currentTitle();
  if (image) {
    imageView()->setImage(image);
    // A picture without a highlighted form dims while the finger is on it.
    imageView_->setAlpha(isHighlighted() && !images_.contains(ControlState::Highlighted) ? 0.6 : 1);
  }
  if (imageView_) imageView_->setHidden(!image);
  if (!title.empty()) {
    titleLabel()->setText(title);
    titleLabel_->setTextColor(currentTitleColor());
  }
  if (titleLabel_) titleLabel_->setHidden(title.empty());

  Size titleSize = title.empty() ? Size{} : titleLabel_->sizeThatFits({});
  if (image && title.empty()) {
    Rect area = content.inset(imageInsets_);
    imageView_->setFrame(placed(scaledToFit(image->size(), area.size), area));
  } else if (!image && !title.empty()) {
    Rect area = content.inset(titleInsets_);
    titleLabel_->setFrame(
        placed({std::min(titleSize.width, area.width()), std::min(titleSize.height, area.height())}, area));
  } else if (image) {
    Size imageSize = scaledToFit(image->size(), content.size);
    double titleWidth = std::max(0.0, std::min(titleSize.width, content.width() - imageSize.width));
    Rect block =
        placed({imageSize.width + titleWidth, std::max(imageSize.height, titleSize.height)}, content);
    imageView_->setFrame(
        shifted({block.minX(), block.midY() - imageSize.height / 2, imageSize.width, imageSize.height},
                imageInsets_));
    titleLabel_->setFrame(shifted(
        {block.minX() + imageSize.width, block.midY() - titleSize.height / 2, titleWidth, titleSize.height},
        titleInsets_));
  }
}

Size Button::sizeThatFits(Size) const {
  ImagePtr image = currentImage();
  Size imageSize = image ? image->size() : Size{};
  Size titleSize;
  if (std::string title = currentTitle(); !title.empty()) {
    titleSize = measureText(title, titleLabel_ ? titleLabel_->font() : Font::systemFont(15), {});
    titleSize = {std::ceil(titleSize.width), std::ceil(titleSize.height)};
  }
  if (auto background = currentBackgroundImage(); background && !image && currentTitle().empty()) {
    imageSize = background->size();
  }
  return {imageSize.width + titleSize.width + contentInsets_.left + contentInsets_.right,
          std::max(imageSize.height, titleSize.height) + contentInsets_.top + contentInsets_.bottom};
}

void Button::draw(GraphicsContext& context, const Rect& bounds) {
  if (auto background = currentBackgroundImage()) context.drawImage(*background, bounds);
}

}  // namespace ui
