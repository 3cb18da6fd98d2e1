#pragma once
// Spinning wheels of rows side by side, one per component. The data source says how many components and
// rows there are; the delegate gives each row a title or a view of its own, each component a width and a
// row height, and hears which row a user picked. The picked row of each component rests in the band across
// the middle. A finger turns a wheel by dragging it (a flick turns it further) or picks a row by tapping it;
// whenever the wheel comes to rest on a row the delegate does not know, however the turns on the way were cut
// short, the delegate is told. Selecting a row by code tells nobody.
// Reloading asks the data source again; a selected row past the new end moves to the last row.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

class FrameAnimation;
class PanGestureRecognizer;
class PickerView;
class TapGestureRecognizer;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& pickerView) = 0;
  virtual int pickerViewNumberOfRowsInComponent(PickerView& pickerView, int component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  // 0: an equal share of the picker's width.
  virtual double pickerViewWidthForComponent(PickerView& /*pickerView*/, int /*component*/) { return 0; }
  virtual double pickerViewRowHeightForComponent(PickerView& /*pickerView*/, int /*component*/) { return 32; }
  virtual std::optional<std::string> pickerViewTitleForRowForComponent(PickerView& /*pickerView*/,
                                                                       int /*row*/, int /*component*/) {
    return std::nullopt;
  }
  // A view of the caller's for the row, in place of a title; `reusing` is a row view that left the wheel.
  virtual std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(
      PickerView& /*pickerView*/, int /*row*/, int /*component*/, std::shared_ptr<View> /*reusing*/) {
    return nullptr;
  }
  virtual void pickerViewDidSelectRowInComponent(PickerView& /*pickerView*/, int /*row*/, int /*component*/) {
  }
};

class PickerView : public View {
 public:
  static constexpr double kDefaultHeight = 216;

  explicit PickerView(const Rect& frame = Rect(0, 0, 320, kDefaultHeight));
  ~PickerView() override;

  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
  std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
  std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
  // Rows written out in an interface file (a data source and delegate in one), kept by the picker and shown
  // until a screen sets its own.
  template <class Content>
  void setStaticContent(std::shared_ptr<Content> content) {
    staticContent_ = content;
    setDataSource(content);
    setDelegate(content);
  }
  bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
  void setShowsSelectionIndicator(bool shows);

  int numberOfComponents();
  int numberOfRowsInComponent(int component);
  Size rowSizeForComponent(int component);
  void reloadAllComponents();
  void reloadComponent(int component);
  // -1 when the component has no rows.
  int selectedRowInComponent(int component);
  void selectRow(int row, int component, bool animated);
  // The view showing the row, while it is on the wheel.
  std::shared_ptr<View> viewForRow(int row, int component);
  // The wheel's area on the picker (in the picker's coordinates), and the wheel at a point.
  Rect frameOfComponent(int component);
  std::optional<int> componentAtPoint(Point point);
  // A user's turn of the wheel by whole rows (a mouse wheel's step): the delegate hears the new row.
  void turnComponentByRows(int component, int rows);

  void layoutSubviews() override;

 private:
  struct Component {
    int rows = 0;
    int selected = 0;
    int reported = 0;   // the row the delegate knows: the last it heard, or one selected by code
    double offset = 0;  // in rows; the row at the middle band
    double width = 0;
    double rowHeight = 32;
    std::shared_ptr<View> wheel;
    std::map<int, std::shared_ptr<View>> rowViews;
    std::vector<std::shared_ptr<View>> spare;
    std::shared_ptr<FrameAnimation> turning;
  };
  void ensureLoaded();
  void loadComponent(int index);
  void placeWheels();
  void placeRows(int index);
  std::shared_ptr<View> makeRowView(int index, int row);
  // A turn by a user ends in the delegate hearing the row the wheel rests on, unless it knew it already.
  void turnTo(int index, int row, bool animated, bool byUser);
  void comeToRest(int index);
  void handlePan();
  void handleTap();

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  std::shared_ptr<void> staticContent_;
  bool showsSelectionIndicator_ = true;
  bool loaded_ = false;
  std::vector<Component> components_;
  std::shared_ptr<View> indicator_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<TapGestureRecognizer> tap_;
  std::optional<int> draggedComponent_;
  double dragStartOffset_ = 0;
};

}  // namespace ui
