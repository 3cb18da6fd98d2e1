#pragma once
// The two layouts of the triple-measurement panel: one for the 568-point phone, one for every other screen
// (shorter and taller phones, tablets). Positions that carry `y` sit 20 points higher before iOS 7.

#include "platform/ui/geometry/Geometry.h"

// What differs between the two layouts.
struct TestViewVariant {
  double startContainerCentreY = 0;
  double startButtonTop = 0;
  double startButtonHeight = 0;
  ui::Rect title;
  ui::Rect hint;
  ui::Point iconOrigin;
  double stopCentreY = 0;
  double stopCaptionCentreY = 0;
  const char* connectImage = "";
  const char* singleStartImage = "";
  const char* tripleStartImage = "";
  const char* waveBackgroundImage = "";
  const char* columnImage = "";
  ui::Rect waveLine;
  // Where a pressure of 0 mmHg meets the column.
  double baseline = 0;
};

struct TestViewLayout : TestViewVariant {
  double width = 0;
  double height = 0;
  double y = 0;  // 0 from iOS 7 on, -20 before

  // The start button spans the screen's width.
  ui::Rect startButton() const { return {0, startButtonTop, width, startButtonHeight}; }
};

// The layout for the main screen and system the application runs on.
TestViewLayout testViewLayout();
TestViewLayout testViewLayoutFor(bool tallPhone, bool beforeIOS7, ui::Size screen);

// The pressure fill and the value bubble for a cuff pressure in mmHg: one point of height per mmHg. Before
// any pressure the empty fill rests 10 points above the baseline, under the bubble.
ui::Rect restingFillFrame(const TestViewLayout& layout);
ui::Rect pressureFillFrame(const TestViewLayout& layout, int pressure);
ui::Rect pressureBubbleFrame(const TestViewLayout& layout, int pressure);
