#pragma once
// The system's sound device as the players use it: sound files decoded to PCM and clips started on the
// audio output. It lives in a module of its own (SDL2 is linked there only), loaded the first time a sound
// is decoded or heard, so a process that plays nothing never maps SDL2.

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

// A sound file read into memory as PCM samples, with the format it plays in.
struct SoundClip {
  SoundFormat format;
  std::vector<std::uint8_t> samples;
  // In seconds.
  double duration() const {
    const double bytesPerSecond =
        static_cast<double>(format.sampleRate) * format.channels * format.bytesPerSample;
    return bytesPerSecond > 0 ? static_cast<double>(samples.size()) / bytesPerSecond : 0;
  }
};

class SoundDevice {
 public:
  // WAV files (PCM and the compressed kinds SDL decodes); nothing, with why in *error, when it cannot be.
  virtual std::optional<SoundClip> decode(const std::filesystem::path& file, std::string* error) = 0;
  // Starts the clip on a stream of its own; 0 when no output device opens.
  virtual std::uint32_t start(const SoundClip& clip) = 0;
  virtual void stop(std::uint32_t stream) = 0;

 protected:
  ~SoundDevice() = default;
};

// The module's file, and its one exported function: SoundDevice* nx_sound_device(int version), nullptr
// when the module was built against another version of this interface.
inline constexpr const char* kSoundDeviceModule = "nx_sdlaudio.so";
inline constexpr const char* kSoundDeviceEntry = "nx_sound_device";
inline constexpr int kSoundDeviceVersion = 1;

}  // namespace audio
