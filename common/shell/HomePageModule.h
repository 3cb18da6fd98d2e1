#pragma once
// The home screen's modules: each code is also the tag of that module's view inside the home screen's view.

// Posted by the home screen at every module switch; object the home screen, user info {"formModule": the code
// left, "toModule": the code entered} (0 is left at the first switch).
inline constexpr char kChangeModuleNotification[] = "ChangeModuleNoti";

enum HomePageModule : unsigned {
  HomePageModuleMeasure = 101,
  HomePageModuleHistory = 102,
  HomePageModuleLearn = 103,
  HomePageModuleSetting = 104,
  HomePageModuleNone = 105,
};
