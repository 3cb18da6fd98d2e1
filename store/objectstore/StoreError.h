#pragma once
// Why an operation of the object store failed: the SQLite result code (or 0) and a sentence for the log.

#include <string>

namespace objectstore {

struct StoreError {
  int code = 0;
  std::string message;
};

}  // namespace objectstore
