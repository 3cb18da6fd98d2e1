#pragma once
// How a subsystem puts its page into the home screen: it registers, beside its own code, a maker of the
// module's controller for a module code. The home screen makes each module once, when it is first shown,
// and keeps it for the home screen's life; a module nobody registered shows an empty page with its title.
//
//     const HomeModuleRegistration kHistoryModule(HomePageModuleHistory, [](const std::string&) {
//       auto history = std::make_shared<BPHistoryViewController>();
//       return HomeModule{history, [history] { return history->titleView(); }};
//     });

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/shell/HomePageModule.h"

namespace ui {
class View;
class ViewController;
}  // namespace ui

struct HomeModule {
  // Its view is the module's page; it keeps the frame its own interface file gives it.
  std::shared_ptr<ui::ViewController> controller;
  // The navigation bar's title view while the module is up; empty for a module titled by text.
  std::function<std::shared_ptr<ui::View>()> titleView;
};

class HomeModules {
 public:
  // `pageFrom`: the page origin the measure module is made with ("NormalUserLogin" or "").
  using Maker = std::function<HomeModule(const std::string& pageFrom)>;
  using Key = HomePageModule;
  struct Entry {
    Maker maker;
    std::function<void()> unload;
  };

  // A later registration of a code replaces the earlier (an empty maker takes it back). `unload` runs when
  // the home screen unloads itself (a sign-out), for a module that keeps state of its own beyond its
  // controller.
  static void add(HomePageModule code, Maker maker, std::function<void()> unload = {});
  // Null when nobody registered the code.
  static const Maker* find(HomePageModule code);
  static void unloadAll();
  // Puts `entry` (or, without one, nothing) under the code; the entry it replaced, if any.
  static std::optional<Entry> exchange(HomePageModule code, std::optional<Entry> entry);

 private:
  static std::map<HomePageModule, Entry>& entries();
};

// Registers at start-up; kept as a constant beside the module's code.
struct HomeModuleRegistration {
  HomeModuleRegistration(HomePageModule code, HomeModules::Maker maker, std::function<void()> unload = {}) {
    HomeModules::add(code, std::move(maker), std::move(unload));
  }
};
