#pragma once
// A sound file read into memory as PCM samples, with the format it plays in and its length. WAV files
// (PCM and the compressed kinds SDL decodes) are read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace audio {

struct SoundFormat {
  int sampleRate = 0;
  int channels = 0;
  int bytesPerSample = 0;
  std::uint16_t sdlFormat = 0;  // the sample format as SDL names it
};

struct SoundClip {
  SoundFormat format;
  std::vector<std::uint8_t> samples;
  // In seconds.
  double duration() const;
};

// True when the file exists and begins as a WAV file does; says nothing of the rest of it.
bool looksLikeSoundFile(const std::filesystem::path& file, std::string* error = nullptr);
// The whole file decoded; nullopt with the reason when it cannot be.
std::optional<SoundClip> decodeSoundFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace audio
