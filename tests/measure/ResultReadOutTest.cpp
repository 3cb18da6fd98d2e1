// The result screen reads its reading out from the voice clips the build spoke.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/SoundResources.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/measure/support/MeasureFixture.h"

namespace measuretest {
namespace {

// Checks the spoken read-out of a reading by the clip files that audio::AudioPlayer::played() logs
// and by the speaker button's picture. SetUp turns ResultVoiceButton on, so a screen opened in
// Measure mode starts speaking at once. playedClips reduces the log to file stems, listen waits
// until voiceFlag() drops, and keepOnlyClips points the generated sounds directory at a folder
// holding only the chosen clips. While speaking, the button cycles voiceimage1 to voiceimage3
// every 0.3 s. It shows voiceimage.png once stopped.
class ResultReadOutTest : public MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    signIn();
    showHome();
    platform::UserDefaults::standard().setString("ResultVoiceButton", "YES");
  }
  static std::vector<std::string> playedClips() {
    std::vector<std::string> stems;
    for (const auto& file : audio::AudioPlayer::played()) stems.push_back(file.stem().string());
    return stems;
  }
  // Runs the read-out to its end.
  void listen(const std::shared_ptr<BPReasultViewController>& screen) {
    // The read-out must end within the 60 given to runUntil. A failed assertion here leaves only
    // listen, not the calling test.
    ASSERT_TRUE(runUntil([&] { return !screen->voiceFlag(); }, 60));
    driver.settle();
  }
  std::string buttonPicture() const { return driver.imageName(*driver.find("voiceMeasureReasultButton")); }
  // A folder of clips with only `kept` of the build's, as a resource bundle missing the others.
  void keepOnlyClips(std::initializer_list<const char*> kept) {
    std::filesystem::path folder = dataDirectory() / "sounds";
    std::filesystem::create_directories(folder);
    // Each kept clip is copied from the build's resource under its stem with a .wav name. A clip
    // left out is simply absent from the folder.
    for (const char* stem : kept)
      std::filesystem::copy_file(*audio::pathForSoundResource(stem, "mp3"),
                                 folder / (std::string(stem) + ".wav"));
    audio::setGeneratedSoundsDirectory(folder);
  }
};

TEST_F(ResultReadOutTest, AMeasuredReadingIsReadOutClipByClip) {
  auto screen = openResult(storeReading(135, 88, 72, 3), "Measure");
  EXPECT_TRUE(screen->voiceFlag());
  advance(0.3);
  EXPECT_EQ(buttonPicture(), "voiceimage1.png");
  advance(0.3);
  EXPECT_EQ(buttonPicture(), "voiceimage2.png");
  advance(0.3);
  EXPECT_EQ(buttonPicture(), "voiceimage3.png");
  advance(0.3);
  // The fourth step wraps back to voiceimage1, so the animation is a three-frame cycle.
  EXPECT_EQ(buttonPicture(), "voiceimage1.png");
  listen(screen);
  // Each value is one clip, BP135 for 135. Level 3 selects the closing clip after the summary.
  EXPECT_EQ(playedClips(), (std::vector<std::string>{"celiangjieguo", "HighBP", "BP135", "LowBP", "BP88",
                                                     "HR72", "zonghepingjia", "qingdugaoxueya"}));
  EXPECT_EQ(buttonPicture(), "voiceimage.png");
}

TEST_F(ResultReadOutTest, InKiloPascalTheValuesAreTenthsOfAKiloPascal) {
  // At 0.1333 kPa per mmHg, 135 mmHg is 18.0 kPa and 88 mmHg is 11.7 kPa. These are spoken as
  // KP180 and KP117, while the pulse keeps its HR clip.
  platform::UserDefaults::standard().setString("BPUnit", "kPa");
  auto screen = openResult(storeReading(135, 88, 72, 3), "Measure");
  listen(screen);
  EXPECT_EQ(playedClips(), (std::vector<std::string>{"celiangjieguo", "HighBP", "KP180", "LowBP", "KP117",
                                                     "HR72", "zonghepingjia", "qingdugaoxueya"}));
}

TEST_F(ResultReadOutTest, TheButtonStopsAndStartsAgainFromTheFirstClip) {
  auto screen = openResult(storeReading(135, 88, 72, 3), "Measure");
  // Waits for lianxunPlay() to reach 2, so the tap lands partway through the clips.
  ASSERT_TRUE(runUntil([&] { return screen->lianxunPlay() == 2; }));
  driver.tap(*driver.find("voiceMeasureReasultButton"));
  EXPECT_FALSE(screen->voiceFlag());
  EXPECT_EQ(buttonPicture(), "voiceimage.png");
  const std::size_t heard = audio::AudioPlayer::played().size();
  // Five seconds pass with no new clip, so a stop also drops the clips still to come.
  advance(5);
  EXPECT_EQ(audio::AudioPlayer::played().size(), heard);

  driver.tap(*driver.find("voiceMeasureReasultButton"));
  // Restarting begins again at the first clip, and a full eight more are heard.
  EXPECT_EQ(playedClips().back(), "celiangjieguo");
  listen(screen);
  EXPECT_EQ(playedClips().size(), heard + 8);
}

TEST_F(ResultReadOutTest, LeavingTheScreenStopsTheReadOutForGood) {
  auto screen = openResult(storeReading(135, 88, 72, 3), "Measure");
  advance(1);
  screen->back();
  driver.settle();
  EXPECT_FALSE(screen->voiceFlag());
  const std::size_t heard = audio::AudioPlayer::played().size();
  advance(10);
  EXPECT_EQ(audio::AudioPlayer::played().size(), heard);
}

TEST_F(ResultReadOutTest, AMissingOrBrokenClipEndsTheReadOutThere) {
  keepOnlyClips({"celiangjieguo", "HighBP"});
  auto screen = openResult(storeReading(135, 88, 72, 3), "Measure");
  listen(screen);
  EXPECT_EQ(playedClips(), (std::vector<std::string>{"celiangjieguo", "HighBP"}));
  EXPECT_EQ(buttonPicture(), "voiceimage.png");

  // A RIFF/WAVE header followed by junk. The length 24 keeps the embedded zero bytes, which a
  // plain C string would cut off.
  const std::string broken("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24);
  std::ofstream(audio::generatedSoundsDirectory() / "BP135.wav", std::ios::binary) << broken;
  driver.tap(*driver.find("voiceMeasureReasultButton"));
  listen(screen);
  EXPECT_EQ(playedClips().size(), 4u);  // the two clips again; the broken one never plays
}

}  // namespace
}  // namespace measuretest
