// The kernel's pressure-stall trigger: where the file is missing or the kernel refuses the trigger, nothing
// is armed and the error says why. (Whether the application's own trigger arms here is the window tests'
// part.)

#include "platform/foundation/PressureStallTrigger.h"

#include <gmock/gmock.h>

#include <cerrno>

#include "tests/support/TestEnvironment.h"

namespace {

using platform::PressureStallTrigger;

class PressureStallTriggerTest : public nxtest::TestEnvironment {};

TEST_F(PressureStallTriggerTest, WithoutTheFileOrWithATriggerTheKernelRefusesNothingIsArmed) {
  struct Case {
    std::filesystem::path file;
    std::string trigger;
  };
  const Case cases[] = {
      {dataDirectory() / "pressure" / "memory", "some 150000 2000000"},
      // A window far below the kernel's least (500 ms); without the file here, refused all the same.
      {"/proc/pressure/memory", "some 150000 1000"},
  };
  bool pressed = false;
  for (const Case& c : cases) {
    platform::Error error;
    EXPECT_FALSE(PressureStallTrigger::arm(
        c.file, c.trigger, [&] { pressed = true; }, &error))
        << c.file;
    EXPECT_EQ(error.domain, platform::kPressureStallErrorDomain);
    EXPECT_NE(error.code, 0);
    EXPECT_THAT(error.message, ::testing::StartsWith(c.file.string() + ": "));
  }
  platform::Error missing;
  PressureStallTrigger::arm(
      cases[0].file, cases[0].trigger, [] {}, &missing);
  EXPECT_EQ(missing.code, ENOENT);
  runUntilIdle();
  EXPECT_FALSE(pressed);
}

}  // namespace
