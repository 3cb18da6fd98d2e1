#pragma once
// The measuring guide's pictures and button, and its way out to the home screen's Measure module.

#include <string>

inline constexpr int kMeasureGuidePages = 4;

// Picture `page` (1 to 4): "测量指导3.5-<page>" on the 480-point phone, "测量指导4-<page>" on every other
// device.
std::string measureGuidePicture(int page);
// "开始测量" on the last picture, "下一步" before it.
std::string measureGuideButtonTitle(int page);
// Pops back to the home screen and shows its Measure module with the Measure item selected.
void goToMeasureModule();
