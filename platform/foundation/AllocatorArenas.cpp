/*
 * Limits the C library's allocator to a single arena for all threads, where M_ARENA_MAX exists.
 */
#include "platform/foundation/AllocatorArenas.h"

#include <malloc.h>

namespace platform {

void shareOneAllocatorArena() {
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace platform
