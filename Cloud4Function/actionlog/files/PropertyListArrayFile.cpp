#include "Cloud4Function/actionlog/files/PropertyListArrayFile.h"

#include <map>
#include <mutex>
#include <string>

#include "Cloud4Function/actionlog/files/ArrayDocument.h"
#include "Cloud4Function/actionlog/files/OpenedFile.h"
#include "Cloud4Function/actionlog/files/PropertyListArrayLayout.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessValue.h"

namespace fs = std::filesystem;

struct PropertyListArrayFile::Shared {
  std::mutex lock;
  // The located entries of the file last seen at the path, and which version of the file that was.
  std::optional<std::pair<FileIdentity, ArrayDocument>> known;

  bool rewrite(const fs::path& path, const OpenedFile& file, const ArrayDocument& document,
               std::initializer_list<ArrayDocument::Part> parts) {
    auto written = document.rewrite(path, file, parts);
    if (!written) return false;
    known.emplace(written->second, std::move(written->first));
    return true;
  }
};

// What an operation found at the path.
struct PropertyListArrayFile::Met {
  enum class Kind { Missing, Array, OtherRoot, Damaged, Unreadable };
  explicit Met(Kind kind, const ArrayDocument* array = nullptr, platform::Value root = {})
      : kind(kind), array(array), root(std::move(root)) {}

  Kind kind;
  const ArrayDocument* array;
  platform::Value root;
};

std::shared_ptr<PropertyListArrayFile::Shared> PropertyListArrayFile::sharedFor(const fs::path& path) {
  static std::mutex registryLock;
  static platform::ProcessValue<std::map<std::string, std::shared_ptr<Shared>>> registry;
  std::error_code error;
  std::string key = fs::absolute(path, error).lexically_normal().string();
  std::lock_guard guard(registryLock);
  std::shared_ptr<Shared>& shared = registry.get()[key];
  if (!shared) shared = std::make_shared<Shared>();
  return shared;
}

PropertyListArrayFile::PropertyListArrayFile(fs::path path)
    : path_(std::move(path)), shared_(sharedFor(path_)) {}

PropertyListArrayFile::Met PropertyListArrayFile::meet(const OpenedFile& file) {
  switch (file.opening()) {
    case OpenedFile::Opening::Missing:
      shared_->known.reset();
      return Met(Met::Kind::Missing);
    case OpenedFile::Opening::Failed:
      return Met(Met::Kind::Unreadable);
    case OpenedFile::Opening::Opened:
      break;
  }
  std::optional<std::pair<FileIdentity, ArrayDocument>>& known = shared_->known;
  if (known && known->first == file.identity()) return Met(Met::Kind::Array, &known->second);
  known.reset();
  LoadedFile loaded = LoadedFile::of(file);
  switch (loaded.kind) {
    case LoadedFile::Kind::Array:
      known.emplace(file.identity(), std::move(*loaded.array));
      return Met(Met::Kind::Array, &known->second);
    case LoadedFile::Kind::OtherRoot:
      return Met(Met::Kind::OtherRoot, nullptr, std::move(loaded.root));
    case LoadedFile::Kind::Damaged:
      keepAside("cannot be read as a property list");
      return Met(Met::Kind::Damaged);
    case LoadedFile::Kind::Unreadable:
      break;
  }
  return Met(Met::Kind::Unreadable);
}

std::optional<platform::Array> PropertyListArrayFile::parse(const OpenedFile& file,
                                                            const ArrayDocument& document, std::size_t from,
                                                            std::size_t to) {
  std::optional<platform::Array> entries = document.parse(file, from, to);
  if (!entries) keepAside("holds an entry that does not parse");
  return entries;
}

void PropertyListArrayFile::keepAside(const char* why) {
  shared_->known.reset();
  std::optional<fs::path> aside = platform::moveAside(path_);
  platform::logError(
      "pending-upload file " + path_.filename().string() + " " + why + "; " +
      (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")));
}

bool PropertyListArrayFile::append(const platform::Array& entries) {
  std::optional<NewEntries> added = NewEntries::of(entries);
  if (!added) return false;
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  const ArrayDocument none = ArrayDocument::empty();
  const ArrayDocument* present = &none;
  switch (met.kind) {
    case Met::Kind::Array:
      present = met.array;
      break;
    case Met::Kind::OtherRoot:
      keepAside("holds no array");
      break;
    case Met::Kind::Missing:
    case Met::Kind::Damaged:
      break;
    case Met::Kind::Unreadable:
      return false;
  }
  // A file that could not be kept aside is never overwritten.
  if (present == &none && met.kind != Met::Kind::Missing) {
    if (std::error_code error; fs::exists(path_, error)) return false;
  }
  return shared_->rewrite(path_, file, *present, {{0, present->count()}, {0, 0, &*added}});
}

void PropertyListArrayFile::prepare() {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  meet(file);
}

std::optional<platform::Array> PropertyListArrayFile::read() {
  return readRange(0, SIZE_MAX);
}

std::optional<platform::Array> PropertyListArrayFile::readRange(std::size_t from, std::size_t count) {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  if (met.kind != Met::Kind::Array) return std::nullopt;
  const std::size_t held = met.array->count();
  from = std::min(from, held);
  return parse(file, *met.array, from, from + std::min(count, held - from));
}

std::optional<std::size_t> PropertyListArrayFile::count() {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  if (met.kind != Met::Kind::Array) return std::nullopt;
  return met.array->count();
}

std::optional<platform::Value> PropertyListArrayFile::readRoot() {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  if (met.kind == Met::Kind::OtherRoot) return std::move(met.root);
  if (met.kind != Met::Kind::Array) return std::nullopt;
  std::optional<platform::Array> entries = parse(file, *met.array, 0, met.array->count());
  if (!entries) return std::nullopt;
  return platform::Value(std::move(*entries));
}

std::optional<platform::Array> PropertyListArrayFile::removeFirst(std::size_t count) {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  if (met.kind != Met::Kind::Array) return std::nullopt;
  const ArrayDocument& present = *met.array;
  const std::size_t held = present.count();
  count = std::min(count, held);
  std::optional<platform::Array> removed = parse(file, present, 0, count);
  if (!removed) return std::nullopt;
  if (!shared_->rewrite(path_, file, present, {{count, held}})) return std::nullopt;
  return removed;
}

void PropertyListArrayFile::moveFirstToEnd(std::size_t count) {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  if (met.kind != Met::Kind::Array || count > met.array->count()) return;
  const ArrayDocument& present = *met.array;
  shared_->rewrite(path_, file, present, {{count, present.count()}, {0, count}});
}

bool PropertyListArrayFile::update(const std::function<void(platform::Array&)>& change) {
  std::lock_guard guard(shared_->lock);
  OpenedFile file(path_);
  Met met = meet(file);
  if (met.kind != Met::Kind::Array) return false;
  const ArrayDocument& present = *met.array;
  std::optional<platform::Array> entries = parse(file, present, 0, present.count());
  if (!entries) return false;
  change(*entries);
  std::optional<NewEntries> changed = NewEntries::of(*entries);
  return changed && shared_->rewrite(path_, file, present, {{0, 0, &*changed}});
}

bool PropertyListArrayFile::replace(const platform::Value& root) {
  std::optional<std::string> xml = PropertyListArrayLayout::xmlOf(root);
  if (!xml) return false;
  std::lock_guard guard(shared_->lock);
  shared_->known.reset();
  return replaceFile(path_, {ByteRun::held(*xml)}).has_value();
}

bool PropertyListArrayFile::remove() {
  std::lock_guard guard(shared_->lock);
  shared_->known.reset();
  std::error_code error;
  fs::remove(path_, error);
  return !fs::exists(path_, error);
}
