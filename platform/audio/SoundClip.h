#pragma once
// Sound files read into memory as PCM samples (SoundClip), through the sound device's module.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/device/SoundDevice.h"

namespace audio {

// True when the file exists and begins as a WAV file does; says nothing of the rest of it.
bool looksLikeSoundFile(const std::filesystem::path& file, std::string* error = nullptr);
// The whole file decoded; nullopt with the reason when it cannot be.
std::optional<SoundClip> decodeSoundFile(const std::filesystem::path& file, std::string* error = nullptr);

// The sound device, loaded the first time it is asked for; nullptr, with why in *error, when its module
// cannot be loaded.
SoundDevice* soundDevice(std::string* error = nullptr);

}  // namespace audio
