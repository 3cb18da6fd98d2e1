// Loading a module: the sound device's is found from the build, and a module that is missing, lacks its
// entry or was built for another version of its interface is refused with a reason, never called blindly.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/device/SoundDevice.h"
#include "platform/foundation/Modules.h"

namespace {

TEST(SoundDeviceModuleTest, LoadsTheModuleAndRefusesWhatDoesNotFit) {
  struct Case {
    const char* file;
    const char* entry;
    int version;
    const char* reason;  // nullptr: loads
  };
  const Case cases[] = {
      {audio::kSoundDeviceModule, audio::kSoundDeviceEntry, audio::kSoundDeviceVersion, nullptr},
      {"nx_no_such_module.so", audio::kSoundDeviceEntry, audio::kSoundDeviceVersion, "is not installed"},
      {audio::kSoundDeviceModule, "nx_no_such_entry", audio::kSoundDeviceVersion, "has no nx_no_such_entry"},
      {audio::kSoundDeviceModule, audio::kSoundDeviceEntry, audio::kSoundDeviceVersion + 1,
       "another version"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto* device = platform::loadModuleInterface<audio::SoundDevice>(c.file, c.entry, c.version, &error);
    if (c.reason) {
      EXPECT_EQ(device, nullptr) << c.file << " " << c.entry;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    } else {
      EXPECT_NE(device, nullptr) << error;
    }
  }
}

}  // namespace
