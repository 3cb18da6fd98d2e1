#include "common/shell/ScreenRegistry.h"

#include "common/shell/RegistryEntries.h"

std::map<std::string, ScreenRegistry::Maker>& ScreenRegistry::makers() {
  // Registrations are made once, before main; they outlive every process reset.
  static std::map<std::string, Maker> registered;
  return registered;
}

void ScreenRegistry::add(const std::string& name, Maker maker) {
  makers()[name] = std::move(maker);
}

std::optional<ScreenRegistry::Maker> ScreenRegistry::exchange(const std::string& name,
                                                              std::optional<Maker> maker) {
  return exchangeEntry(makers(), name, std::move(maker));
}

bool ScreenRegistry::has(const std::string& name) {
  return makers().contains(name);
}

std::shared_ptr<ui::ViewController> ScreenRegistry::make(const std::string& name,
                                                         const ScreenArguments& arguments) {
  auto found = makers().find(name);
  return found == makers().end() ? nullptr : found->second(arguments);
}
