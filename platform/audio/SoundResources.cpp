/*
 * Finds sound files by name and type in two folders, searched in order: the shipped resources'
 * "sounds" folder first, then the generated-sounds folder. Tests can replace the second folder
 * through a process-wide override. Names are checked before any path is built from them.
 */
#include "platform/audio/SoundResources.h"

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/ProcessValue.h"

namespace audio {
namespace {

std::optional<std::filesystem::path>& chosenDirectory() {
  static platform::ProcessValue<std::optional<std::filesystem::path>> directory;
  return directory.get();
}

// Rejecting '/', "." and ".." keeps the built path a single entry inside the searched folder.
bool isSafeName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::filesystem::path generatedSoundsDirectory() {
  // With no override set, this falls back to the build-time default directory.
  return chosenDirectory().value_or(NX_GENERATED_SOUNDS_DIR);
}

void setGeneratedSoundsDirectory(std::filesystem::path directory) {
  chosenDirectory() = std::move(directory);
}

std::optional<std::filesystem::path> pathForSoundResource(const std::string& name, const std::string& type) {
  // An empty type is allowed and means that only the WAV fallback is tried.
  if (!isSafeName(name) || (!type.empty() && !isSafeName(type))) return std::nullopt;
  const std::filesystem::path shipped = platform::AppDirectories::resource("sounds");
  // For ("BP135", "mp3") the probes run sounds/BP135.mp3, sounds/BP135.wav, then the same two in
  // the generated folder; the first regular file found wins.
  for (const std::filesystem::path& folder : {shipped, generatedSoundsDirectory()}) {
    for (const std::string& extension : {type, std::string("wav")}) {
      if (extension.empty()) continue;
      std::filesystem::path candidate = folder / (name + "." + extension);
      // The error_code form makes an unreadable or missing path count as not found instead of
      // throwing.
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace audio
