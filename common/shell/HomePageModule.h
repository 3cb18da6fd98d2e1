#pragma once
// The home screen's modules: each code is also the tag of that module's view inside the home screen's view.

enum HomePageModule : unsigned {
  HomePageModuleMeasure = 101,
  HomePageModuleHistory = 102,
  HomePageModuleLearn = 103,
  HomePageModuleSetting = 104,
  HomePageModuleNone = 105,
};
