#pragma once
// The wizard's number steps (weight, then height): a wheel of the whole numbers 0 to 255 whose chosen row
// is drawn in red, preset when the screen loads; the chosen number is kept in the wizard's record under the
// step's key, as the preset is before anything is touched.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/pickers/PickerView.h"

class WizardNumberStep : public ui::ViewController,
                         public ui::PickerViewDataSource,
                         public ui::PickerViewDelegate {
 public:
  static constexpr int kRows = 256;
  static constexpr double kRowHeight = 50;

  struct Setting {
    std::string interfaceName;
    const char* key;
    int preset;
    std::function<std::shared_ptr<ui::ViewController>()> next;
  };
  explicit WizardNumberStep(Setting setting);

  void viewDidLoad() override;
  void initWithHeightPickerView();
  void nextButtonPressed();
  void back();

  int numberOfComponentsInPickerView(ui::PickerView& picker) override;
  int pickerViewNumberOfRowsInComponent(ui::PickerView& picker, int component) override;
  double pickerViewRowHeightForComponent(ui::PickerView& picker, int component) override;
  std::optional<std::string> pickerViewTitleForRowForComponent(ui::PickerView& picker, int row,
                                                               int component) override;
  std::shared_ptr<ui::View> pickerViewViewForRowForComponentReusingView(
      ui::PickerView& picker, int row, int component, std::shared_ptr<ui::View> reusing) override;
  void pickerViewDidSelectRowInComponent(ui::PickerView& picker, int row, int component) override;

  std::weak_ptr<ui::PickerView> weightPickerView;
  std::vector<std::string> fillingTypes;
  int selecnUM = 0;

 private:
  Setting setting_;
};
