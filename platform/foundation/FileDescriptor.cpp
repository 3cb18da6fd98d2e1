/*
 * Closes the descriptor when its last shared owner lets go; a negative value is never closed.
 */
#include "platform/foundation/FileDescriptor.h"

#include <unistd.h>

namespace platform {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
