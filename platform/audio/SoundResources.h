#pragma once
// Where the application's sounds are: shipped ones under the resources' "sounds" folder, and the voice
// clips the build speaks into its own tree (they are made, not kept in the repository). A sound is asked
// for by name and type as the phone's bundle takes them ("BP135", "mp3"); a WAV file of that name answers
// for any type.

#include <filesystem>
#include <optional>
#include <string>

namespace audio {

std::optional<std::filesystem::path> pathForSoundResource(const std::string& name, const std::string& type);

// The folder of the build's voice clips; tests point it elsewhere (forgotten by the process reset).
std::filesystem::path generatedSoundsDirectory();
void setGeneratedSoundsDirectory(std::filesystem::path directory);

}  // namespace audio
