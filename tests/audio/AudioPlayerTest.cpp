// The audio player on the run loop's clock: a sound plays for its real length, a file that is no sound is
// refused, one whose data cannot be decoded reports it, and a stopped sound reports nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/SoundResources.h"
#include "tests/support/TestEnvironment.h"

namespace {

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV file of `seconds` of silence at 8000 samples a second.
void writeWav(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 8000;
  const auto dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);  // PCM
  putLittleEndian(out, 1, 2);  // mono
  putLittleEndian(out, rate, 4);
  putLittleEndian(out, rate * 2, 4);
  putLittleEndian(out, 2, 2);
  putLittleEndian(out, 16, 2);
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  out << std::string(dataBytes, '\0');
}

class AudioPlayerTest : public nxtest::TestEnvironment {
 protected:
  std::filesystem::path file(const std::string& name) const { return dataDirectory() / name; }
};

TEST_F(AudioPlayerTest, ASoundPlaysForItsRealLength) {
  writeWav(file("half.wav"), 0.5);
  auto player = audio::AudioPlayer::withContentsOfFile(file("half.wav"));
  ASSERT_NE(player, nullptr);
  int finished = 0;
  player->setFinishHandler([&](audio::AudioPlayer&, bool successfully) {
    EXPECT_TRUE(successfully);
    ++finished;
  });
  ASSERT_TRUE(player->play());
  EXPECT_DOUBLE_EQ(player->duration(), 0.5);
  advance(0.49);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(player->isPlaying());
  advance(0.02);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(audio::AudioPlayer::played(), std::vector<std::filesystem::path>{file("half.wav")});
}

TEST_F(AudioPlayerTest, AStoppedSoundReportsNothing) {
  writeWav(file("half.wav"), 0.5);
  auto player = audio::AudioPlayer::withContentsOfFile(file("half.wav"));
  int finished = 0;
  player->setFinishHandler([&](audio::AudioPlayer&, bool) { ++finished; });
  player->play();
  advance(0.2);
  player->stop();
  advance(1);
  EXPECT_EQ(finished, 0);
}

TEST_F(AudioPlayerTest, FilesThatAreNoSoundAreRefusedOrReportTheirDecodeError) {
  std::string error;
  EXPECT_EQ(audio::AudioPlayer::withContentsOfFile(file("missing.wav"), &error), nullptr);
  EXPECT_FALSE(error.empty());
  std::ofstream(file("text.wav")) << "no sound at all";
  EXPECT_EQ(audio::AudioPlayer::withContentsOfFile(file("text.wav")), nullptr);

  // A WAV header over data that is not a sound: made, but it cannot be decoded.
  const std::string broken("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24);
  std::ofstream(file("broken.wav"), std::ios::binary) << broken;
  auto player = audio::AudioPlayer::withContentsOfFile(file("broken.wav"));
  ASSERT_NE(player, nullptr);
  std::string reported;
  player->setDecodeErrorHandler([&](audio::AudioPlayer&, const std::string& why) { reported = why; });
  EXPECT_FALSE(player->play());
  runUntilIdle();
  EXPECT_FALSE(reported.empty());
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioPlayerTest, SoundsAreFoundByNameWhateverTypeTheyAreAskedFor) {
  audio::setGeneratedSoundsDirectory(dataDirectory());
  writeWav(file("BP135.wav"), 0.1);
  EXPECT_EQ(audio::pathForSoundResource("BP135", "mp3"), file("BP135.wav"));
  EXPECT_EQ(audio::pathForSoundResource("BP999", "mp3"), std::nullopt);
  EXPECT_EQ(audio::pathForSoundResource("../BP135", "mp3"), std::nullopt);
}

}  // namespace
