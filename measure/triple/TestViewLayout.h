#pragma once
// The two layouts of the triple-measurement panel: one for the 568-point phone, one for every other screen
// (shorter and taller phones, tablets). Positions that carry `y` sit 20 points higher before iOS 7.

#include <string>

#include "platform/ui/geometry/Geometry.h"

struct TestViewLayout {
  double width = 0;
  double height = 0;
  double y = 0;  // 0 from iOS 7 on, -20 before
  double startContainerCentreY = 0;
  ui::Rect startButton;
  ui::Rect title;
  ui::Rect hint;
  ui::Point iconOrigin;
  double stopCentreY = 0;
  double stopCaptionCentreY = 0;
  std::string connectImage;
  std::string singleStartImage;
  std::string tripleStartImage;
  std::string waveBackgroundImage;
  std::string columnImage;
  ui::Rect waveLine;
  // Where a pressure of 0 mmHg meets the column.
  double baseline = 0;
};

// The layout for the main screen and system the application runs on.
TestViewLayout testViewLayout();
TestViewLayout testViewLayoutFor(bool tallPhone, bool beforeIOS7, ui::Size screen);

// The pressure fill and the value bubble for a cuff pressure in mmHg: one point of height per mmHg. Before
// any pressure the empty fill rests 10 points above the baseline, under the bubble.
ui::Rect restingFillFrame(const TestViewLayout& layout);
ui::Rect pressureFillFrame(const TestViewLayout& layout, int pressure);
ui::Rect pressureBubbleFrame(const TestViewLayout& layout, int pressure);
