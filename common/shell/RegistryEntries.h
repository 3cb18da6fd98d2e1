#pragma once
// The one change a registry by key offers besides adding: an entry put in, or taken out, with the entry it
// replaced handed back, so that whoever replaced it can put it back.

#include <optional>
#include <utility>

template <class Map>
std::optional<typename Map::mapped_type> exchangeEntry(Map& entries, const typename Map::key_type& key,
                                                       std::optional<typename Map::mapped_type> entry) {
  std::optional<typename Map::mapped_type> replaced;
  if (auto found = entries.find(key); found != entries.end()) {
    replaced = std::move(found->second);
    entries.erase(found);
  }
  if (entry) entries.emplace(key, std::move(*entry));
  return replaced;
}
