/*
 * Starts and stops clip streams on the sound device, returning 0 instead of a stream when the clip
 * is empty, the loop is virtual or no device exists.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SoundClip.h"
#include "platform/foundation/RunLoop.h"

namespace audio {

AudioOutput::StreamId AudioOutput::start(const SoundClip& clip) {
  if (clip.samples.empty() || platform::RunLoop::main().isVirtual()) return 0;
  SoundDevice* device = soundDevice();
  return device ? device->start(clip) : 0;
}

void AudioOutput::stop(StreamId stream) {
  if (stream == 0) return;
  if (SoundDevice* device = soundDevice()) device->stop(stream);
}

}  // namespace audio
