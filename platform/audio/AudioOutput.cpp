#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include "platform/audio/SoundClip.h"
#include "platform/foundation/RunLoop.h"

namespace audio {
namespace {

bool outputWanted() {
  if (platform::RunLoop::main().isVirtual()) return false;
  static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return ready;
}

}  // namespace

AudioOutput::StreamId AudioOutput::start(const SoundClip& clip) {
  if (clip.samples.empty() || !outputWanted()) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = clip.format.sampleRate;
  wanted.format = clip.format.sdlFormat;
  wanted.channels = static_cast<Uint8>(clip.format.channels);
  wanted.samples = 4096;
  // SDL converts to what the device takes.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) return 0;
  if (SDL_QueueAudio(device, clip.samples.data(), static_cast<Uint32>(clip.samples.size())) != 0) {
    SDL_CloseAudioDevice(device);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void AudioOutput::stop(StreamId stream) {
  if (stream != 0) SDL_CloseAudioDevice(stream);
}

}  // namespace audio
