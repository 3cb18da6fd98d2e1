#pragma once
// The readings a page is matched against: the owner's readings when the page began, by identifier (the
// first of several with one identifier), and those the page has inserted since.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/model/BPMeasureResult.h"

namespace cloudmerge {

class PageIndex {
 public:
  explicit PageIndex(const std::vector<std::shared_ptr<BPMeasureResult>>& snapshot) {
    byIdentifier_.reserve(snapshot.size());
    for (const auto& reading : snapshot)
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
