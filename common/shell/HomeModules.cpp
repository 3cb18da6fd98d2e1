#include "common/shell/HomeModules.h"

#include "common/shell/RegistryEntries.h"

std::map<HomePageModule, HomeModules::Entry>& HomeModules::entries() {
  // Registrations are made once, before main; they outlive every process reset.
  static std::map<HomePageModule, Entry> registered;
  return registered;
}

void HomeModules::add(HomePageModule code, Maker maker, std::function<void()> unload) {
  entries()[code] = Entry{std::move(maker), std::move(unload)};
}

const HomeModules::Maker* HomeModules::find(HomePageModule code) {
  auto found = entries().find(code);
  return found == entries().end() || !found->second.maker ? nullptr : &found->second.maker;
}

void HomeModules::unloadAll() {
  for (auto& [code, entry] : entries()) {
    if (entry.unload) entry.unload();
  }
}

std::optional<HomeModules::Entry> HomeModules::exchange(HomePageModule code, std::optional<Entry> entry) {
  return exchangeEntry(entries(), code, std::move(entry));
}
