#pragma once
// Shared objects of the program's own that a process loads only when it first uses what they hold (the
// desktop window and the speaker bring SDL2 and X11, which a headless run never needs). A module is looked
// for next to the running program, then in the build's modules folder; once loaded it stays for the life
// of the process.

#include <string>
#include <string_view>

namespace platform {

// The address of `entry` in the module file `fileName`; nullptr, with why in *error, when the module is
// missing or lacks it.
void* loadModuleEntry(std::string_view fileName, const char* entry, std::string* error);

}  // namespace platform

namespace platform {

// The interface that the module's function `entry` hands out for `version` (each side's idea of the
// interface it was built with); nullptr, with why in *error, when the module is missing or was built for
// another version.
template <typename Interface>
Interface* loadModuleInterface(std::string_view fileName, const char* entry, int version,
                               std::string* error) {
  auto make = reinterpret_cast<Interface* (*)(int)>(loadModuleEntry(fileName, entry, error));
  if (!make) return nullptr;
  Interface* instance = make(version);
  if (!instance && error) *error = std::string(fileName) + " was built for another version of the program";
  return instance;
}

}  // namespace platform
