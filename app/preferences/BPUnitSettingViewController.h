#pragma once
// The unit page (title "血压单位"): mmHg or kPa, the chosen one in orange-red with its tick. Every choice
// is kept and announced to the unit's readers; the page stays until its back button.

#include <memory>
#include <string>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/graphics/Color.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct UnitChoiceCard {
  bool mmHgChosen;
  ui::Color mmHgColor;
  ui::Color kPaColor;
};

UnitChoiceCard unitChoiceCard(const std::string& unit);

class BPUnitSettingViewController : public ui::ViewController {
 public:
  BPUnitSettingViewController();

  void viewDidLoad() override;
  void back();
  void mmHgButtonPressed(ui::Object& sender);
  void kPaButtonPressed(ui::Object& sender);

  const std::shared_ptr<ui::Label>& mmHgLabel() const { return mmHgLabel_; }
  const std::shared_ptr<ui::Label>& kPaLabel() const { return kPaLabel_; }
  const std::shared_ptr<ui::ImageView>& mmHgImage() const { return mmHgImage_; }
  const std::shared_ptr<ui::ImageView>& kPaImage() const { return kPaImage_; }

 private:
  void choose(const std::string& unit);
  void show(const UnitChoiceCard& card);

  std::shared_ptr<ui::Label> mmHgLabel_;
  std::shared_ptr<ui::Label> kPaLabel_;
  std::shared_ptr<ui::ImageView> mmHgImage_;
  std::shared_ptr<ui::ImageView> kPaImage_;
};
