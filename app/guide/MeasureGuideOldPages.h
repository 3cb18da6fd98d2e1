#pragma once
// The older measuring guide: three single-page screens (pages 2, 3 and 4), each pushing the next, whose
// whole content lies in their interface files. No screen opens page 2 any more.

#include <string>

#include "platform/ui/controllers/ViewController.h"

namespace ui {
class GestureRecognizer;
}

class MeasureGuideOldPage : public ui::ViewController {
 public:
  void viewDidLoad() override;
  // One screen back.
  void back();
  // Back to the home screen at the root of the stack.
  void backToSettingsPage();
  // Page 2 and 3: the next page; page 4: the home screen's Measure module.
  void nextButtonPressed(ui::Object& sender);
  void handleSwipeFrom(ui::GestureRecognizer& recognizer);

  int page() const { return page_; }

 protected:
  // The interface file is the class's own on the 568-point phone, its "_3.5" file elsewhere.
  MeasureGuideOldPage(const std::string& className, int page);

 private:
  int page_;
};

class MeasureGuideSecendViewController : public MeasureGuideOldPage {
 public:
  MeasureGuideSecendViewController() : MeasureGuideOldPage("MeasureGuideSecendViewController", 2) {}
};

class MeasureGuideThirdViewController : public MeasureGuideOldPage {
 public:
  MeasureGuideThirdViewController() : MeasureGuideOldPage("MeasureGuideThirdViewController", 3) {}
};

class MeasureGuideFourthViewController : public MeasureGuideOldPage {
 public:
  MeasureGuideFourthViewController() : MeasureGuideOldPage("MeasureGuideFourthViewController", 4) {}
};
