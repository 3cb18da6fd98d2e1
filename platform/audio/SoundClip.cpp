#include "platform/audio/SoundClip.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <fstream>

namespace audio {

double SoundClip::duration() const {
  const double bytesPerSecond =
      static_cast<double>(format.sampleRate) * format.channels * format.bytesPerSample;
  return bytesPerSecond > 0 ? static_cast<double>(samples.size()) / bytesPerSecond : 0;
}

bool looksLikeSoundFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 12> header{};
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
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
    if (error) *error = file.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  SoundClip clip;
  clip.format = {spec.freq, spec.channels, static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8), spec.format};
  clip.samples.assign(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  return clip;
}

}  // namespace audio
