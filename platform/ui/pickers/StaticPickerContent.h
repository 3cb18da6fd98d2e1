#pragma once
// Rows written out in an interface file: a picker that shows them needs no data source of its own until a
// screen sets one.

#include <string>
#include <vector>

#include "platform/ui/pickers/PickerView.h"

namespace ui {

class StaticPickerContent : public PickerViewDataSource, public PickerViewDelegate {
 public:
  struct Component {
    std::vector<std::string> rows;
    double width = 0;  // 0: an equal share
  };
  explicit StaticPickerContent(std::vector<Component> components) : components_(std::move(components)) {}

  int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(components_.size()); }
  int pickerViewNumberOfRowsInComponent(PickerView&, int component) override {
    return component < static_cast<int>(components_.size())
               ? static_cast<int>(components_[component].rows.size())
               : 0;
  }
  double pickerViewWidthForComponent(PickerView&, int component) override {
    return components_.at(component).width;
  }
  std::optional<std::string> pickerViewTitleForRowForComponent(PickerView&, int row, int component) override {
    return components_.at(component).rows.at(row);
  }

 private:
  std::vector<Component> components_;
};

}  // namespace ui
