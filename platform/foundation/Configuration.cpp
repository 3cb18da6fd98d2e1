/*
 * Holds the operator's configuration as one JSON dictionary behind a mutex, filled by load() and
 * read or patched by dotted key paths. Every key path is split on dots by splitPath and walked one
 * object at a time. The typed getters build on value(), which returns a copy, so no caller holds a
 * reference into the tree once the lock is released.
 */
#include "platform/foundation/Configuration.h"

#include <cstdlib>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SourceTree.h"

namespace platform {
namespace {

// Splits on every dot and keeps empty parts: "cloud.hosts.china" gives cloud, hosts, china; "a..b"
// gives a, "", b; "" gives one empty part.
std::vector<std::string> splitPath(const std::string& keyPath) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = keyPath.find('.', start);
    parts.push_back(keyPath.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

Configuration& Configuration::shared() {
  static Configuration configuration;
  return configuration;
}

std::filesystem::path Configuration::defaultFile() {
  if (const char* file = std::getenv("NX_CONFIG")) return file;
  return platform::sourceTree() / "config" / "app.json";
}

bool Configuration::load(const std::filesystem::path& file) {
  std::optional<Value> parsed;
  // The file is read and parsed before the lock is taken, so readers are not held up by disk work.
  if (auto text = readTextFile(file)) parsed = parseJson(*text);
  std::lock_guard lock(mutex_);
  if (!parsed || !parsed->isDictionary()) {
    logError("configuration " + file.string() + " is missing or not a JSON object");
    // A failed load also discards whatever an earlier load held.
    root_ = Value::makeDictionary();
    return false;
  }
  root_ = std::move(*parsed);
  return true;
}

void Configuration::set(const std::string& keyPath, Value value) {
  std::lock_guard lock(mutex_);
  Value* node = &root_;
  auto parts = splitPath(keyPath);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) node = &(*node)[parts[i]];
  node->set(parts.back(), std::move(value));
}

Value Configuration::value(const std::string& keyPath) const {
  std::lock_guard lock(mutex_);
  const Value* node = &root_;
  for (const std::string& part : splitPath(keyPath)) {
    node = node->find(part);
    if (!node) return Value();
  }
  return *node;
}

std::string Configuration::string(const std::string& keyPath, const std::string& fallback) const {
  Value found = value(keyPath);
  // Numbers are accepted as text too; a missing key or any other kind of value gives the fallback.
  return found.isString() || found.isNumber() ? found.stringValue() : fallback;
}

std::int64_t Configuration::integer(const std::string& keyPath, std::int64_t fallback) const {
  Value found = value(keyPath);
  return found.isNumber() || found.isString() ? found.integerValue() : fallback;
}

double Configuration::number(const std::string& keyPath, double fallback) const {
  Value found = value(keyPath);
  return found.isNumber() || found.isString() ? found.doubleValue() : fallback;
}

bool Configuration::boolean(const std::string& keyPath, bool fallback) const {
  Value found = value(keyPath);
  return found.isNumber() || found.isString() ? found.boolValue() : fallback;
}

}  // namespace platform
