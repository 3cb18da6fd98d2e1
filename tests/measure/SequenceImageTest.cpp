// The numbered-frame animation (forward, endless loop, backward) and its picture loaders: the caches
// folder's names, the download through the loopback cloud, and the "noPhoto.png" fallback.

#include <gtest/gtest.h>

#include "measure/frames/BUCoreUtility.h"
#include "measure/frames/BUFileUtility.h"
#include "measure/views/BPSequenceImage.h"
#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/RunLoop.h"
#include "tests/measure/support/MeasureFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Each view's frame delay, and also the step by which framesOver advances the clock, so each step
// moves a running view exactly one frame.
constexpr float kSpeed = 0.1f;
// Frame pictures are named with this prefix, the frame number and ".png", for example
// "bp_testanimation_4.png".
constexpr char kPrefix[] = "bp_testanimation_";

// Fixture driving sequence views on the virtual clock; the view's tag holds its current frame
// number.
class SequenceImageTest : public nxtest::TestEnvironment {
 protected:
  // The frames shown over `steps` delays, the first one included.
  std::vector<int> framesOver(BPSequenceImage& view, int steps) {
    std::vector<int> shown{view.tag()};
    for (int step = 0; step < steps; ++step) {
      advance(kSpeed);
      shown.push_back(view.tag());
    }
    return shown;
  }
  // Builds a view starting at frame `start` that runs for `count` frames, with no parent passed.
  std::shared_ptr<BPSequenceImage> sequence(int start, int count) {
    return std::make_shared<BPSequenceImage>(nullptr, kPrefix, start, count, kSpeed);
  }
};

// The forward run goes from start to start + count (1 to 4) and then holds the last frame, whose
// picture stays shown.
TEST_F(SequenceImageTest, TheThreeRuns) {
  auto forward = sequence(1, 3);
  forward->startSequenceAnimating();
  EXPECT_EQ(framesOver(*forward, 5), (std::vector<int>{1, 2, 3, 4, 4, 4}));
  ASSERT_NE(forward->image(), nullptr);
  EXPECT_EQ(forward->image()->name(), "bp_testanimation_4.png");

  // The endless run climbs from 10 to 15, wraps to 1, climbs to 96 and wraps to 1 again: loop[6]
  // is the first 1, so loop[101] is 96 and loop[102] is 1.
  auto looping = sequence(10, 5);
  looping->startLineSequenceAnimating();
  std::vector<int> loop = framesOver(*looping, 5 + 96 + 3);
  EXPECT_EQ(std::vector<int>(loop.begin(), loop.begin() + 8),
            (std::vector<int>{10, 11, 12, 13, 14, 15, 1, 2}));
  EXPECT_EQ(loop[5 + 96], 96);
  EXPECT_EQ(loop[5 + 97], 1);  // and round again
  // Frames 30 and on have no picture: they show nothing, and the run goes on.
  EXPECT_EQ(sequence(40, 1)->image(), nullptr);
  // stopAnimating freezes an endless run on its current frame.
  looping->stopAnimating();
  EXPECT_EQ(framesOver(*looping, 2), (std::vector<int>(3, looping->tag())));

  // After a finished forward run at 4, resuming steps back at once to 3, then counts down to 1 and
  // stays there.
  auto backward = sequence(1, 3);
  backward->startSequenceAnimating();
  framesOver(*backward, 3);
  backward->ResumeSequenceAnimating();
  EXPECT_EQ(framesOver(*backward, 3), (std::vector<int>{3, 2, 1, 1}));
}

TEST_F(SequenceImageTest, StoppingCancelsWhatItSays) {
  // One delay into a forward run the view shows 2; resuming cancels the forward run, so the view
  // steps back to 1 and does not climb again.
  auto view = sequence(1, 8);
  view->startSequenceAnimating();
  advance(kSpeed);
  view->ResumeSequenceAnimating();  // cancels the forward run, steps back to 1
  EXPECT_EQ(framesOver(*view, 2), (std::vector<int>{1, 1, 1}));

  // SetStartIndex starts over; three delays bring the view to 4, and stopAnimating does not halt
  // the backward run that follows.
  view->SetStartIndex(1, 8);
  view->startSequenceAnimating();
  advance(3 * kSpeed);
  view->ResumeSequenceAnimating();
  view->stopAnimating();  // a backward run goes on
  EXPECT_EQ(framesOver(*view, 3), (std::vector<int>{3, 2, 1, 1}));

  // SetStartIndex sets the tag immediately, and StopSequenceAnimting halts the endless run before
  // it takes any step.
  view->SetStartIndex(5, 8);
  EXPECT_EQ(view->tag(), 5);
  view->startLineSequenceAnimating();
  view->StopSequenceAnimting();
  EXPECT_EQ(framesOver(*view, 2), (std::vector<int>{5, 5, 5}));
}

// Every "/" becomes "_"; the names "..", "." and "" and a 256-character address all give an empty
// name, and a cache file that does not exist loads as nullptr.
TEST_F(SequenceImageTest, CacheNamesTurnSlashesIntoUnderscores) {
  struct Case {
    const char* address;
    std::string cached;
  };
  const Case cases[] = {{"a/b/c.png", "a_b_c.png"},
                        {"https://127.0.0.1:8443/pictures/p.jpg", "https:__127.0.0.1:8443_pictures_p.jpg"},
                        {"../../etc/passwd", ".._.._etc_passwd"},
                        {"..", ""},
                        {".", ""},
                        {"", ""},
                        {"x", "x"}};
  for (const Case& c : cases) EXPECT_EQ(BUCoreUtility::cacheNameForURL(c.address), c.cached) << c.address;
  EXPECT_EQ(BUCoreUtility::cacheNameForURL(std::string(256, 'x')), "");
  EXPECT_EQ(BUFileUtility::GetCachePathByFileName("a_b.png"), platform::AppDirectories::caches() / "a_b.png");
  EXPECT_EQ(BUCoreUtility::GetAdsImageFromCache("a_b.png"), nullptr);
}

// Serves a 20 x 10 PNG made from "noPhoto.png" under both the plain and the "@2x" name, plus an
// HTML page posing as "page.png".
class PictureDownloadTest : public measuretest::MeasureFixture {
 protected:
  void SetUp() override {
    MeasureFixture::SetUp();
    platform::Data png = *ui::Image::named("noPhoto.png")->resized({20, 10}, 1)->pngData();
    picture = std::string(png.begin(), png.end());
    sim->putPicture("pulse.png", picture, "image/png");
    sim->putPicture("pulse@2x.png", picture, "image/png");
    sim->putPicture("page.png", "<html>not a picture</html>", "text/html");
  }
  // The loader's answer, asked on a background queue as its callers must.
  ui::ImagePtr loadInBackground(std::function<ui::ImagePtr()> load) {
    ui::ImagePtr loaded;
    platform::startBackgroundTask([&] { loaded = load(); });
    runUntilIdle();
    return loaded;
  }
  std::string address(const std::string& name) const { return sim->url() + "/pictures/" + name; }

  std::string picture;
};

// The first load downloads the picture and writes it to the caches folder under the address's
// cache name; the 20-pixel width shows that the served picture, not the fallback, was loaded.
TEST_F(PictureDownloadTest, ADownloadIsKeptInTheCachesFolderUnderItsAddress) {
  const std::string url = address("pulse.png");
  ui::ImagePtr first = loadInBackground([&] { return BUCoreUtility::newImageFromURL(url); });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixelWidth(), 20);
  const std::filesystem::path kept = platform::AppDirectories::caches() / BUCoreUtility::cacheNameForURL(url);
  EXPECT_TRUE(std::filesystem::exists(kept)) << kept;

  // The cloud forgets the picture: the kept copy answers, also on the main thread.
  sim->stop();
  ui::ImagePtr again = BUCoreUtility::newImageFromURL(url);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->pixelWidth(), 20);
}

// A missing picture, an HTML page, an unreachable port and a main-thread request each give the
// "noPhoto.png" picture and leave nothing in the caches folder.
TEST_F(PictureDownloadTest, WhatYieldsNoPictureGivesNoPhoto) {
  struct Case {
    std::string url;
    bool inBackground;
  };
  const Case cases[] = {{address("missing.png"), true},
                        {address("page.png"), true},
                        {"https://127.0.0.1:1/nothing.png", true},
                        {address("pulse.png"), false}};  // the main thread never downloads
  for (const Case& c : cases) {
    auto load = [&] { return BUCoreUtility::newImageFromURL(c.url); };
    ui::ImagePtr loaded = c.inBackground ? loadInBackground(load) : load();
    ASSERT_NE(loaded, nullptr) << c.url;
    EXPECT_EQ(loaded->name(), "noPhoto.png") << c.url;
    EXPECT_FALSE(
        std::filesystem::exists(platform::AppDirectories::caches() / BUCoreUtility::cacheNameForURL(c.url)));
  }
}

// A 480-point screen asks for the "@2x" address and gets scale 2; a 568-point screen asks for the
// plain one at scale 1. Each case checks the cache file under the name of the address that was
// actually requested.
TEST_F(PictureDownloadTest, ADoubleDensityScreenAsksForTheAt2xPicture) {
  struct Case {
    double screenHeight;
    std::string asked;
    double scale;
  };
  const Case cases[] = {{480, "pulse@2x.png", 2}, {568, "pulse.png", 1}};
  for (const Case& c : cases) {
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.screenHeight = c.screenHeight;
    platform::DeviceFacts::set(facts);
    ui::ImagePtr loaded =
        loadInBackground([&] { return BUCoreUtility::newImageFromURLByDevice(address("pulse.png")); });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->scale(), c.scale);
    EXPECT_TRUE(std::filesystem::exists(platform::AppDirectories::caches() /
                                        BUCoreUtility::cacheNameForURL(address(c.asked))))
        << c.asked;
  }
}

}  // namespace
