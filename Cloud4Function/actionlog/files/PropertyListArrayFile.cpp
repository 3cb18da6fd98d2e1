#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

#include "Cloud4Function/actionlog/files/AppendAtClosing.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<std::mutex> lockForPath(const fs::path& path) {
  static std::mutex registryMutex;
  static std::map<std::string, std::shared_ptr<std::mutex>> locks;
  std::error_code error;
  std::string key = fs::absolute(path, error).lexically_normal().string();
  std::lock_guard guard(registryMutex);
  std::shared_ptr<std::mutex>& lock = locks[key];
  if (!lock) lock = std::make_shared<std::mutex>();
  return lock;
}

}  // namespace

PropertyListArrayFile::PropertyListArrayFile(fs::path path)
    : path_(std::move(path)), lock_(lockForPath(path_)) {}

bool PropertyListArrayFile::append(const platform::Array& entries) {
  std::lock_guard guard(*lock_);
  if (!entries.empty()) {
    switch (appendAtClosing(path_, entries)) {
      case ClosingAppend::Appended:
        return true;
      case ClosingAppend::Failed:
        return false;
      case ClosingAppend::NotInLayout:
        break;
    }
  }
  return appendByRewrite(entries);
}

// The file as found: its entries located in the text when it is in the writer's layout, else its parsed root.
struct PropertyListArrayFile::Loaded {
  std::optional<PropertyListArrayText> text;
  platform::Value root;

  bool isArray() const { return text || root.isArray(); }
  std::size_t count() const { return text ? text->count() : root.size(); }
};

std::optional<PropertyListArrayFile::Loaded> PropertyListArrayFile::load() {
  std::optional<std::string> bytes = platform::readTextFile(path_);
  if (!bytes) return std::nullopt;
  if (auto text = PropertyListArrayText::split(*bytes)) return Loaded{std::move(text), {}};
  std::optional<platform::Value> root = platform::parsePropertyList(*bytes);
  if (!root) {
    keepAside("did not parse");
    return std::nullopt;
  }
  return Loaded{std::nullopt, std::move(*root)};
}

void PropertyListArrayFile::keepAside(const char* why) {
  std::optional<fs::path> aside = platform::moveAside(path_);
  platform::logError(
      "pending-upload file " + path_.filename().string() + " " + why + "; " +
      (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")));
}

std::optional<platform::Array> PropertyListArrayFile::firstEntries(Loaded& loaded, std::size_t count) {
  count = std::min(count, loaded.count());
  if (!loaded.text) return platform::Array(loaded.root.array().begin(), loaded.root.array().begin() + count);
  std::optional<platform::Array> entries = loaded.text->parse(0, count);
  if (!entries) keepAside("holds an entry that does not parse");
  return entries;
}

bool PropertyListArrayFile::appendByRewrite(const platform::Array& entries) {
  platform::Array all;
  std::optional<Loaded> loaded = load();
  std::optional<platform::Array> present;
  if (loaded && loaded->isArray()) present = firstEntries(*loaded, SIZE_MAX);
  if (present) {
    all = std::move(*present);
  } else if (std::error_code error; fs::exists(path_, error)) {
    keepAside("holds no array");
    if (fs::exists(path_, error)) return false;
  }
  all.insert(all.end(), entries.begin(), entries.end());
  return platform::writePropertyListFile(path_, platform::Value(std::move(all)));
}

std::optional<platform::Array> PropertyListArrayFile::read() {
  return readFirst(SIZE_MAX);
}

std::optional<platform::Array> PropertyListArrayFile::readFirst(std::size_t count) {
  std::lock_guard guard(*lock_);
  std::optional<Loaded> loaded = load();
  if (!loaded || !loaded->isArray()) return std::nullopt;
  return firstEntries(*loaded, count);
}

std::optional<std::size_t> PropertyListArrayFile::count() {
  std::lock_guard guard(*lock_);
  std::optional<Loaded> loaded = load();
  if (!loaded || !loaded->isArray()) return std::nullopt;
  return loaded->count();
}

std::optional<platform::Value> PropertyListArrayFile::readRoot() {
  std::lock_guard guard(*lock_);
  std::optional<Loaded> loaded = load();
  if (!loaded) return std::nullopt;
  if (!loaded->text) return loaded->root;
  std::optional<platform::Array> entries = firstEntries(*loaded, SIZE_MAX);
  if (!entries) return std::nullopt;
  return platform::Value(std::move(*entries));
}

std::optional<platform::Array> PropertyListArrayFile::removeFirst(std::size_t count) {
  std::lock_guard guard(*lock_);
  std::optional<Loaded> loaded = load();
  if (!loaded || !loaded->isArray()) return std::nullopt;
  count = std::min(count, loaded->count());
  std::optional<platform::Array> removed = firstEntries(*loaded, count);
  if (!removed) return std::nullopt;
  bool written;
  if (loaded->text) {
    const PropertyListArrayText& text = *loaded->text;
    written = platform::writeFileAtomically(
        path_, PropertyListArrayText::document({text.entries(count, text.count())}));
  } else {
    const platform::Array& all = loaded->root.array();
    written = platform::writePropertyListFile(
        path_, platform::Value(platform::Array(all.begin() + static_cast<std::ptrdiff_t>(count), all.end())));
  }
  if (!written) return std::nullopt;
  return removed;
}

void PropertyListArrayFile::moveFirstToEnd(std::size_t count) {
  std::lock_guard guard(*lock_);
  std::optional<Loaded> loaded = load();
  if (!loaded || !loaded->isArray() || count > loaded->count()) return;
  if (loaded->text) {
    const PropertyListArrayText& text = *loaded->text;
    platform::writeFileAtomically(
        path_, PropertyListArrayText::document({text.entries(count, text.count()), text.entries(0, count)}));
  } else {
    platform::Array all = loaded->root.array();
    std::rotate(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count), all.end());
    platform::writePropertyListFile(path_, platform::Value(std::move(all)));
  }
}

bool PropertyListArrayFile::update(const std::function<void(platform::Array&)>& change) {
  std::lock_guard guard(*lock_);
  std::optional<Loaded> loaded = load();
  if (!loaded || !loaded->isArray()) return false;
  std::optional<platform::Array> entries = firstEntries(*loaded, SIZE_MAX);
  if (!entries) return false;
  change(*entries);
  return platform::writePropertyListFile(path_, platform::Value(std::move(*entries)));
}

bool PropertyListArrayFile::replace(const platform::Value& root) {
  std::lock_guard guard(*lock_);
  return platform::writePropertyListFile(path_, root);
}

bool PropertyListArrayFile::remove() {
  std::lock_guard guard(*lock_);
  std::error_code error;
  fs::remove(path_, error);
  return !fs::exists(path_, error);
}
