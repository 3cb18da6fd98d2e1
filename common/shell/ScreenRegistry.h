#pragma once
// Screens that other subsystems open by name, without including them: each subsystem registers a maker
// beside its screen's code, and an opener passes what the screen needs by argument name. A name nobody
// registered makes nothing; the opener decides what stands in.
//
//     const ScreenRegistration kWebPage("LearnWebViewController", [](const ScreenArguments& arguments) {
//       auto page = std::make_shared<LearnWebViewController>();
//       page->setWebStr(screenArgument<std::string>(arguments, "webStr"));
//       return page;
//     });

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

using ScreenArguments = std::map<std::string, std::any>;

// The argument of that name and type, or a default-made value.
template <class T>
T screenArgument(const ScreenArguments& arguments, const std::string& name) {
  auto found = arguments.find(name);
  if (found == arguments.end()) return T{};
  const T* value = std::any_cast<T>(&found->second);
  return value ? *value : T{};
}

class ScreenRegistry {
 public:
  using Maker = std::function<std::shared_ptr<ui::ViewController>(const ScreenArguments& arguments)>;
  using Key = std::string;
  using Entry = Maker;

  // A later registration of a name replaces the earlier.
  static void add(const std::string& name, Maker maker);
  // Puts `maker` (or, without one, nothing) under the name; the maker it replaced, if any.
  static std::optional<Maker> exchange(const std::string& name, std::optional<Maker> maker);
  static bool has(const std::string& name);
  // Null when nobody registered the name.
  static std::shared_ptr<ui::ViewController> make(const std::string& name,
                                                  const ScreenArguments& arguments = {});

 private:
  static std::map<std::string, Maker>& makers();
};

// Registers at start-up; kept as a constant beside the screen's code.
struct ScreenRegistration {
  ScreenRegistration(const std::string& name, ScreenRegistry::Maker maker) {
    ScreenRegistry::add(name, std::move(maker));
  }
};
