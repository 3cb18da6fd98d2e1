#pragma once
// Every test starts from a fresh process state: a new temporary data folder, the repository's configuration,
// a virtual clock at a fixed date, Shanghai as the device's time zone, empty defaults and keychain, and every
// singleton forgotten.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Value.h"

namespace nxtest {

// 2015-06-15 00:00:00 UTC, a Monday.
inline constexpr double kTestStartSeconds = 1434326400;

class TestEnvironment : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  // Shorthands for the virtual clock.
  void advance(double seconds);
  void runUntilIdle();

 private:
  std::filesystem::path dataDirectory_;
};

// The application's environment on `directory` (the repository's configuration), every singleton forgotten,
// as the application's next start would find it; false when the directory cannot be held.
bool startEnvironmentIn(const std::filesystem::path& directory);

// Makes a fresh environment without a fixture (for tests that are not TestEnvironment subclasses).
std::filesystem::path startFreshEnvironment();
void stopFreshEnvironment(const std::filesystem::path& dataDirectory);

}  // namespace nxtest
