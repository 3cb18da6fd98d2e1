#pragma once
// The speaker, for clips the application plays: each clip gets a stream of its own on the system's audio
// output, so sounds overlap as they do on the phone. Where the run loop runs on a virtual clock (tests) or
// no output device opens (or the sound device's module is missing), nothing is heard and every call succeeds
// silently. Main thread only.

#include <cstdint>

namespace audio {

struct SoundClip;

class AudioOutput {
 public:
  using StreamId = std::uint32_t;

  // Starts the clip; 0 when nothing is heard.
  static StreamId start(const SoundClip& clip);
  // Ends the stream (also one that has played out).
  static void stop(StreamId stream);
};

}  // namespace audio
