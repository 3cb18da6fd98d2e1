/*
 * Filters codes for one capture output. The kinds a caller asks for are checked against the
 * available kinds when they are set, and each delivery passes on only codes of those kinds to a
 * delegate held weakly.
 */
#include "platform/camera/MetadataOutput.h"

#include <algorithm>

namespace camera {

std::vector<std::string> MetadataOutput::availableMetadataObjectTypes() const {
  // Without a camera input nothing is available.
  return hasCamera_ ? readableMetadataObjectTypes() : std::vector<std::string>{};
}

void MetadataOutput::setMetadataObjectTypes(const std::vector<std::string>& types) {
  // Checked only when the kinds are set: asking before the session has a camera input keeps
  // nothing, and the kinds must be set again later. Requested order and duplicates are kept.
  const std::vector<std::string> available = availableMetadataObjectTypes();
  types_.clear();
  for (const std::string& type : types)
    if (std::find(available.begin(), available.end(), type) != available.end()) types_.push_back(type);
}

void MetadataOutput::deliver(const std::vector<MetadataObject>& codes) {
  std::vector<MetadataObject> wanted;
  for (const MetadataObject& code : codes)
    if (std::find(types_.begin(), types_.end(), code.type) != types_.end()) wanted.push_back(code);
  // When no code is of a wanted kind, the delegate is not called.
  if (wanted.empty()) return;
  // A delegate that no longer exists misses the codes.
  if (auto delegate = delegate_.lock()) delegate->captureOutputDidOutputMetadataObjects(*this, wanted);
}

}  // namespace camera
