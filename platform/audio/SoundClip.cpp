/*
 * Checks and decodes sound files through the sound device, which is loaded on first use.
 * looksLikeSoundFile reads only the twelve-byte RIFF/WAVE header, and decodeSoundFile hands the
 * whole file to the device. The outcome of loading the device, found or failed, is kept for the
 * rest of the process.
 */
#include "platform/audio/SoundClip.h"

#include <array>
#include <cstring>
#include <fstream>

#include "platform/foundation/Modules.h"

namespace audio {

bool looksLikeSoundFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 12> header{};
  // A file shorter than twelve bytes fails here as unreadable, not as a wrong format.
  if (!in || !in.read(header.data(), header.size())) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  if (std::memcmp(header.data(), "RIFF", 4) != 0 || std::memcmp(header.data() + 8, "WAVE", 4) != 0) {
    if (error) *error = file.string() + " is no WAV file";
    return false;
  }
  return true;
}

std::optional<SoundClip> decodeSoundFile(const std::filesystem::path& file, std::string* error) {
  SoundDevice* device = soundDevice(error);
  return device ? device->decode(file, error) : std::nullopt;
}

SoundDevice* soundDevice(std::string* error) {
  struct Loaded {
    SoundDevice* device = nullptr;
    std::string error;
  };
  // The static runs its loader once, so a failed load is not retried: every later call gets the
  // same stored error.
  static const Loaded loaded = [] {
    Loaded result;
    result.device = platform::loadModuleInterface<SoundDevice>(kSoundDeviceModule, kSoundDeviceEntry,
                                                               kSoundDeviceVersion, &result.error);
    return result;
  }();
  if (!loaded.device && error) *error = loaded.error;
  return loaded.device;
}

}  // namespace audio
