#pragma once
// Reads a fuzz input as operations of [operation byte][argument byte], where an operation that carries bytes
// takes `argument` of them (fewer at the end of the input).

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/foundation/Value.h"

namespace fuzzsupport {

class FuzzOperations {
 public:
  FuzzOperations(const std::uint8_t* input, std::size_t size) : input_(input), size_(size) {}

  // Moves to the next operation; false when the input has no whole one left.
  bool next() {
    if (at_ + 2 > size_) return false;
    operation_ = input_[at_];
    argument_ = input_[at_ + 1];
    at_ += 2;
    return true;
  }
  std::uint8_t operation() const { return operation_; }
  std::uint8_t argument() const { return argument_; }
  // The bytes the current operation carries.
  platform::Data take() {
    const std::size_t length = std::min<std::size_t>(argument_, size_ - at_);
    platform::Data bytes(input_ + at_, input_ + at_ + length);
    at_ += length;
    return bytes;
  }

 private:
  const std::uint8_t* input_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::uint8_t operation_ = 0;
  std::uint8_t argument_ = 0;
};

}  // namespace fuzzsupport
