#include "platform/ui/pickers/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/animation/FrameAnimation.h"
#include "platform/ui/events/PanGestureRecognizer.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

constexpr double kGap = 5;
constexpr double kTurnDuration = 0.3;
// A flick turns the wheel on by the rows its speed would cover in this time.
constexpr double kFlickFactor = 0.25;
const Color kIndicatorGrey = Color::rgb(200, 199, 204);

// Rows fade and shrink towards the wheel's top and bottom, as on a drum.
double rowAlpha(double distanceInRows) {
  return std::max(0.2, 1 - std::abs(distanceInRows) * 0.25);
}

}  // namespace

PickerView::PickerView(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::whiteColor());
  setClipsToBounds(true);
  pan_ = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer&) { handlePan(); });
  pan_->setShouldBegin([](Point translation) { return std::abs(translation.y) >= std::abs(translation.x); });
  addGestureRecognizer(pan_);
  tap_ = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { handleTap(); });
  addGestureRecognizer(tap_);
}

PickerView::~PickerView() {
  for (auto& component : components_) {
    if (component.turning) component.turning->cancel();
  }
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  loaded_ = false;
  setNeedsLayout();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  loaded_ = false;
  setNeedsLayout();
}

void PickerView::setShowsSelectionIndicator(bool shows) {
  showsSelectionIndicator_ = shows;
  setNeedsLayout();
}

// Loading.

void PickerView::ensureLoaded() {
  if (!loaded_) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
  loaded_ = true;
  auto dataSource = this->dataSource();
  int count = dataSource ? std::max(0, dataSource->numberOfComponentsInPickerView(*this)) : 0;
  // The wheels that stay keep their rows and turns: a turn under way still comes to rest and is reported.
  for (std::size_t index = static_cast<std::size_t>(count); index < components_.size(); ++index) {
    Component& component = components_[index];
    if (component.turning) component.turning->cancel();
    if (component.wheel) component.wheel->removeFromSuperview();
  }
  components_.resize(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) loadComponent(index);
  placeWheels();
}

void PickerView::reloadComponent(int component) {
  ensureLoaded();
  if (component < 0 || component >= static_cast<int>(components_.size())) return;
  loadComponent(component);
  placeRows(component);
}

void PickerView::loadComponent(int index) {
  Component& component = components_[index];
  auto dataSource = this->dataSource();
  auto delegate = this->delegate();
  component.rows = dataSource ? std::max(0, dataSource->pickerViewNumberOfRowsInComponent(*this, index)) : 0;
  component.rowHeight = delegate ? delegate->pickerViewRowHeightForComponent(*this, index) : 32;
  if (component.rowHeight <= 0) component.rowHeight = 32;
  component.width = delegate ? delegate->pickerViewWidthForComponent(*this, index) : 0;
  component.selected = std::clamp(component.selected, 0, std::max(0, component.rows - 1));
  component.reported = std::clamp(component.reported, 0, std::max(0, component.rows - 1));
  if (!component.turning || !component.turning->isRunning()) component.offset = component.selected;
  for (auto& [row, view] : component.rowViews) view->removeFromSuperview();
  component.rowViews.clear();
  component.spare.clear();
  if (!component.wheel) {
    component.wheel = std::make_shared<View>();
    component.wheel->setClipsToBounds(true);
  }
}

int PickerView::numberOfComponents() {
  ensureLoaded();
  return static_cast<int>(components_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
  ensureLoaded();
  return component >= 0 && component < numberOfComponents() ? components_[component].rows : 0;
}

Size PickerView::rowSizeForComponent(int component) {
  ensureLoaded();
  if (component < 0 || component >= numberOfComponents()) return {};
  return {frameOfComponent(component).width(), components_[component].rowHeight};
}

int PickerView::selectedRowInComponent(int component) {
  ensureLoaded();
  if (component < 0 || component >= numberOfComponents() || components_[component].rows == 0) return -1;
  return components_[component].selected;
}

void PickerView::selectRow(int row, int component, bool animated) {
  ensureLoaded();
  if (component < 0 || component >= numberOfComponents()) return;
  turnTo(component, row, animated, false);
}

std::shared_ptr<View> PickerView::viewForRow(int row, int component) {
  ensureLoaded();
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  auto found = components_[component].rowViews.find(row);
  return found == components_[component].rowViews.end() ? nullptr : found->second;
}

// Layout.

Rect PickerView::frameOfComponent(int component) {
  ensureLoaded();
  Rect b = bounds();
  int count = static_cast<int>(components_.size());
  double given = 0;
  int shares = 0;
  for (const auto& c : components_) {
    given += c.width;
    shares += c.width <= 0;
  }
  double share = shares ? std::max(0.0, (b.width() - given - kGap * (count + 1)) / shares) : 0;
  double total = kGap * (count - 1);
  for (const auto& c : components_) total += c.width > 0 ? c.width : share;
  double x = b.minX() + (b.width() - total) / 2;
  for (int i = 0; i < count; ++i) {
    double width = components_[i].width > 0 ? components_[i].width : share;
    if (i == component) return {x, b.minY(), width, b.height()};
    x += width + kGap;
  }
  return {};
}

void PickerView::layoutSubviews() {
  ensureLoaded();
  placeWheels();
}

void PickerView::placeWheels() {
  for (int index = 0; index < static_cast<int>(components_.size()); ++index) {
    auto& wheel = components_[index].wheel;
    wheel->setFrame(frameOfComponent(index));
    if (wheel->superview().get() != this && strongAs<View>()) addSubview(wheel);
    placeRows(index);
  }
  if (!strongAs<View>()) return;
  // Two lines across the middle band, above the wheels.
  if (!indicator_) {
    indicator_ = std::make_shared<View>();
    indicator_->setUserInteractionEnabled(false);
    for (int line = 0; line < 2; ++line) {
      auto hairline = std::make_shared<View>();
      hairline->setBackgroundColor(kIndicatorGrey);
      indicator_->addSubview(hairline);
    }
  }
  double band = components_.empty() ? 32 : components_.front().rowHeight;
  Rect b = bounds();
  indicator_->setFrame({b.minX(), b.midY() - band / 2, b.width(), band});
  indicator_->subviews()[0]->setFrame({0, 0, b.width(), 0.5});
  indicator_->subviews()[1]->setFrame({0, band - 0.5, b.width(), 0.5});
  indicator_->setHidden(!showsSelectionIndicator_);
  addSubview(indicator_);
}

std::shared_ptr<View> PickerView::makeRowView(int index, int row) {
  Component& component = components_[index];
  std::shared_ptr<View> reusing;
  if (!component.spare.empty()) {
    reusing = component.spare.back();
    component.spare.pop_back();
  }
  auto delegate = this->delegate();
  if (delegate) {
    if (auto custom = delegate->pickerViewViewForRowForComponentReusingView(*this, row, index, reusing))
      return custom;
  }
  auto label = std::dynamic_pointer_cast<Label>(reusing);
  if (!label) {
    label = std::make_shared<Label>();
    label->setFont(Font::systemFont(21));
    label->setTextAlignment(TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
  }
  auto title = delegate ? delegate->pickerViewTitleForRowForComponent(*this, row, index) : std::nullopt;
  label->setText(title.value_or("?"));
  return label;
}

void PickerView::placeRows(int index) {
  Component& component = components_[index];
  if (!component.wheel || !component.wheel->strongAs<View>()) return;
  Rect wheel = component.wheel->bounds();
  double middle = wheel.midY();
  int reach = static_cast<int>(std::ceil(wheel.height() / component.rowHeight / 2)) + 1;
  int first = std::max(0, static_cast<int>(std::floor(component.offset)) - reach);
  int last = std::min(component.rows - 1, static_cast<int>(std::ceil(component.offset)) + reach);
  for (auto it = component.rowViews.begin(); it != component.rowViews.end();) {
    if (it->first >= first && it->first <= last) {
      ++it;
      continue;
    }
    it->second->removeFromSuperview();
    component.spare.push_back(it->second);
    it = component.rowViews.erase(it);
  }
  for (int row = first; row <= last; ++row) {
    auto& view = component.rowViews[row];
    if (!view) view = makeRowView(index, row);
    double distance = row - component.offset;
    View::performWithoutAnimation([&] {
      view->setFrame(
          {0, middle + (distance - 0.5) * component.rowHeight, wheel.width(), component.rowHeight});
      view->setAlpha(rowAlpha(distance));
    });
    if (view->superview() != component.wheel) component.wheel->addSubview(view);
  }
}

// Turning.

void PickerView::turnTo(int index, int row, bool animated, bool byUser) {
  Component& component = components_[index];
  if (component.rows == 0) return;
  component.selected = std::clamp(row, 0, component.rows - 1);
  // A row chosen by code is known to the one who chose it.
  if (!byUser) component.reported = component.selected;
  if (component.turning) component.turning->cancel();
  component.turning = nullptr;
  if (!animated) return comeToRest(index);
  double from = component.offset;
  // Each frame heads for the selected row, which a reload may have moved inside a shorter wheel.
  component.turning = FrameAnimation::start(
      kTurnDuration, AnimationCurve::EaseOut,
      [this, index, from](double progress) {
        if (index >= static_cast<int>(components_.size())) return;
        Component& turning = components_[index];
        turning.offset = from + (turning.selected - from) * progress;
        placeRows(index);
      },
      [this, index] { comeToRest(index); }, weak_from_this());
}

void PickerView::comeToRest(int index) {
  if (index >= static_cast<int>(components_.size())) return;
  Component& component = components_[index];
  component.offset = component.selected;
  placeRows(index);
  if (component.reported == component.selected) return;
  // Whatever turns were cut short on the way, the delegate hears the row the wheel rests on.
  component.reported = component.selected;
  auto keepAlive = strongAs<View>();
  if (auto delegate = this->delegate())
    delegate->pickerViewDidSelectRowInComponent(*this, component.selected, index);
}

std::optional<int> PickerView::componentAtPoint(Point point) {
  for (int index = 0; index < numberOfComponents(); ++index) {
    Rect frame = frameOfComponent(index);
    if (point.x >= frame.minX() - kGap / 2 && point.x < frame.maxX() + kGap / 2) return index;
  }
  return std::nullopt;
}

void PickerView::turnComponentByRows(int component, int rows) {
  ensureLoaded();
  if (component < 0 || component >= numberOfComponents() || rows == 0) return;
  turnTo(component, components_[component].selected + rows, true, true);
}

void PickerView::handlePan() {
  switch (pan_->state()) {
    case GestureRecognizer::State::Began:
      draggedComponent_ = componentAtPoint(pan_->startLocationInView(this));
      if (draggedComponent_) {
        Component& component = components_[*draggedComponent_];
        if (component.turning) component.turning->cancel();
        dragStartOffset_ = component.offset;
      }
      [[fallthrough]];
    case GestureRecognizer::State::Changed:
      if (draggedComponent_) {
        Component& component = components_[*draggedComponent_];
        double offset = dragStartOffset_ - pan_->translation().y / component.rowHeight;
        component.offset = std::clamp(offset, -0.5, std::max(0, component.rows - 1) + 0.5);
        placeRows(*draggedComponent_);
      }
      break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
      if (draggedComponent_) {
        int index = *draggedComponent_;
        draggedComponent_.reset();
        Component& component = components_[index];
        double flick = pan_->state() == GestureRecognizer::State::Ended
                           ? -pan_->velocity().y * kFlickFactor / component.rowHeight
                           : 0;
        turnTo(index, static_cast<int>(std::lround(component.offset + flick)), true, true);
      }
      break;
    default:
      break;
  }
}

void PickerView::handleTap() {
  Point point = tap_->locationInView(this);
  auto index = componentAtPoint(point);
  if (!index) return;
  Component& component = components_[*index];
  int row =
      static_cast<int>(std::lround(component.offset + (point.y - bounds().midY()) / component.rowHeight));
  if (row < 0 || row >= component.rows) return;
  turnTo(*index, row, true, true);
}

}  // namespace ui
