#pragma once
// The readings a page is matched against: the owner's readings when the page began, by identifier, and those
// the page has inserted since. Of several held readings with one identifier the first counts: the first in
// the owner's list of readings, which is the order the readings were made in.

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/model/BPMeasureResult.h"

namespace cloudmerge {

class PageIndex {
 public:
  explicit PageIndex(std::vector<std::shared_ptr<BPMeasureResult>> held) {
    std::sort(held.begin(), held.end(), [](const auto& left, const auto& right) {
      return left->objectID().primaryKey < right->objectID().primaryKey;
    });
    byIdentifier_.reserve(held.size());
    for (const auto& reading : held)
      if (auto identifier = reading->bpDataID()) byIdentifier_.try_emplace(*identifier, reading);
  }
  std::shared_ptr<BPMeasureResult> find(const std::string& identifier) const {
    auto found = byIdentifier_.find(identifier);
    return found == byIdentifier_.end() ? nullptr : found->second;
  }
  void addInserted(const std::string& identifier, const std::shared_ptr<BPMeasureResult>& reading) {
    byIdentifier_.try_emplace(identifier, reading);
  }

 private:
  std::unordered_map<std::string, std::shared_ptr<BPMeasureResult>> byIdentifier_;
};

}  // namespace cloudmerge
