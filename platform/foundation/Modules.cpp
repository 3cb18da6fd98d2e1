#include "platform/foundation/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path programFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

void* loadModuleEntry(std::string_view fileName, const char* entry, std::string* error) {
  std::string tried;
  for (const std::filesystem::path& folder : {programFolder(), std::filesystem::path(NX_MODULE_DIR)}) {
    if (folder.empty()) continue;
    std::filesystem::path file = folder / fileName;
    if (!std::filesystem::exists(file)) {
      tried += (tried.empty() ? "" : ", ") + file.string();
      continue;
    }
    // Bound at once, so a module that does not fit this program fails here and not in the middle of a run.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (error) *error = ::dlerror();
      return nullptr;
    }
    void* address = ::dlsym(module, entry);
    if (!address && error) *error = file.string() + " has no " + entry;
    return address;
  }
  if (error) *error = std::string(fileName) + " is not installed (looked for " + tried + ")";
  return nullptr;
}

}  // namespace platform
