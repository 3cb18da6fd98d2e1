/*
 * Answers the path held by NX_SOURCE_DIR, fixed at compile time.
 */
#include "platform/foundation/SourceTree.h"

namespace platform {

std::filesystem::path sourceTree() {
  return NX_SOURCE_DIR;
}

}  // namespace platform
