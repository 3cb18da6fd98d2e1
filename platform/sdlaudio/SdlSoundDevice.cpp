// The sound device on SDL2: the module's one exported function hands it out.

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

#include "platform/audio/device/SoundDevice.h"

namespace audio {
namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA, which SDL plays through on Linux, prints its complaints on standard error at every device it cannot
// open (a machine without a sound card: a dozen lines for each clip). The device says once instead.
void quietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(&ignoreAlsaMessage);
  dlclose(alsa);
}

class SdlSoundDevice final : public SoundDevice {
 public:
  std::optional<SoundClip> decode(const std::filesystem::path& file, std::string* error) override {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
      if (error) *error = file.string() + ": " + SDL_GetError();
      return std::nullopt;
    }
    SoundClip clip;
    clip.format = {spec.freq, spec.channels, static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8),
                   spec.format};
    clip.samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return clip;
  }

  std::uint32_t start(const SoundClip& clip) override {
    if (!outputReady() || noOutput_) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = clip.format.sampleRate;
    wanted.format = clip.format.sdlFormat;
    wanted.channels = static_cast<Uint8>(clip.format.channels);
    wanted.samples = 4096;
    // SDL converts to what the device takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
      noOutput_ = true;
      std::fprintf(stderr, "No sound device (%s): sounds and voice prompts are not heard.\n", SDL_GetError());
      return 0;
    }
    if (SDL_QueueAudio(device, clip.samples.data(), static_cast<Uint32>(clip.samples.size())) != 0) {
      SDL_CloseAudioDevice(device);
      return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
  }

  void stop(std::uint32_t stream) override { SDL_CloseAudioDevice(stream); }

 private:
  static bool outputReady() {
    static const bool ready = [] {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No sound output (%s): sounds and voice prompts are not heard.\n",
                     SDL_GetError());
        return false;
      }
      quietAlsa();
      return true;
    }();
    return ready;
  }

  // The output would not open once: no later clip tries again.
  bool noOutput_ = false;
};

}  // namespace
}  // namespace audio

extern "C" __attribute__((visibility("default"))) audio::SoundDevice* nx_sound_device(int version) {
  static audio::SdlSoundDevice device;
  return version == audio::kSoundDeviceVersion ? &device : nullptr;
}
