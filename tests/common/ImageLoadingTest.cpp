/*
 * Tests loading images into image views through sd_setImageWithURL, in two ways. ImageLoadingTest
 * runs a loopback HTTP server (red and blue PNGs, one answer held behind a gate, a 404 and a body
 * that is not an image) and drives the real downloader, memory cache and disk cache with
 * runUntilIdle. ImageLoadingFlagsTest installs ScriptedImageService, so each test answers
 * downloads by hand to check option flags, cancellation, view lifetime and threads. Every
 * completion is recorded into a Received through recordInto, which also asserts it runs on the
 * main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/images/CachingImageDownloadService.h"
#include "common/images/ImageDiskCache.h"
#include "common/images/ImageViewWebImage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "tests/net/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

// An opaque 4 x 4 image at scale 1 filled with one colour, used both as the served content and as
// the placeholder.
ui::ImagePtr solidImage(const ui::Color& color, ui::Size size = {4, 4}) {
  ui::ImageContext context(size, true, 1);
  context.graphics().setFillColor(color);
  context.graphics().fillRect(ui::Rect({0, 0}, size));
  return context.makeImage();
}

// PNG bytes for the server routes to send as the body.
std::string pngBytes(const ui::Color& color) {
  platform::Data png = *solidImage(color)->pngData();
  return std::string(png.begin(), png.end());
}

// Samples pixel (1, 1) with a 0.02 tolerance per channel, so small colour changes from the PNG
// round trip still match. A null image never matches.
bool shows(const ui::ImagePtr& image, const ui::Color& color) {
  if (!image) return false;
  ui::Color pixel = image->pixelColor(1, 1);
  return std::abs(pixel.red - color.red) < 0.02 && std::abs(pixel.green - color.green) < 0.02 &&
         std::abs(pixel.blue - color.blue) < 0.02;
}

// What a completion received.
struct Received {
  ui::ImagePtr image;
  std::optional<ImageLoadError> error;
  // -1 means no completion has arrived yet.
  int cacheType = -1;
  std::optional<std::string> url;
  platform::Value dataID;
  // Carried over on each call, because the completion replaces the whole struct.
  int calls = 0;
};

// Captures `received` by reference, so it must outlive the load. Each call overwrites every field
// and raises `calls` by one.
ImageViewLoadCompleted recordInto(Received& received) {
  return [&received](ui::ImagePtr image, const std::optional<ImageLoadError>& error, int cacheType,
                     const std::optional<std::string>& url, const platform::Value& dataID) {
    EXPECT_TRUE(platform::RunLoop::main().isMainThread());
    received = Received{image, error, cacheType, url, dataID, received.calls + 1};
  };
}

class ImageLoadingTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    auto& s = server_.server();
    // Only the red and blue routes count requests_, so it measures real downloads of those files.
    auto serve = [this](const ui::Color& color) {
      return [this, bytes = pngBytes(color)](const httplib::Request&, httplib::Response& response) {
        ++requests_;
        response.set_content(bytes, "image/png");
      };
    };
    s.Get("/red.png", serve(ui::Color::redColor()));
    s.Get("/blue.png", serve(ui::Color::blueColor()));
    s.Get("/held.png", [this, red = pngBytes(ui::Color::redColor())](const httplib::Request&,
                                                                     httplib::Response& response) {
      // Blocks the server thread until the test opens the gate, which keeps a download in flight
      // for as long as the test needs.
      gate_.wait();
      response.set_content(red, "image/png");
    });
    s.Get("/missing.png",
          [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    s.Get("/text.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("not a picture", "image/png");
    });
    server_.start();
    view_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 60, 60));
  }
  void TearDown() override {
    // Opens the gate before stopping, so no handler is left blocked in gate_.wait.
    gate_.open();
    server_.stop();
    nxtest::TestEnvironment::TearDown();
  }

  nxtest::Gate gate_;
  nxtest::LoopbackHttpServer server_;
  // Atomic because server threads raise it while the test thread reads it.
  std::atomic<int> requests_{0};
  std::shared_ptr<ui::ImageView> view_;
  const ui::ImagePtr placeholder_ = solidImage(ui::Color::greenColor());
};

// The placeholder appears at once and the completion waits for the download. The completion then
// reports cacheType None, the caller's URL and the data identifier, and the file lands two levels
// below Library/Caches in the data directory.
TEST_F(ImageLoadingTest, ShowsThePlaceholderThenThePictureAndHandsBackTheDataIdentifier) {
  Received received;
  std::string url = server_.url("/red.png");
  sd_setImageWithURL(view_, url, platform::Value("article-42"), placeholder_, recordInto(received));
  EXPECT_EQ(view_->image(), placeholder_);
  EXPECT_EQ(received.calls, 0);

  runUntilIdle();
  EXPECT_EQ(received.calls, 1);
  EXPECT_TRUE(shows(view_->image(), ui::Color::redColor()));
  EXPECT_EQ(received.image, view_->image());
  EXPECT_FALSE(received.error);
  EXPECT_EQ(received.cacheType, kImageCacheTypeNone);
  EXPECT_EQ(received.url, url);
  EXPECT_EQ(received.dataID, platform::Value("article-42"));
  EXPECT_EQ(sd_imageURL(view_), url);
  EXPECT_TRUE(std::filesystem::exists(ImageDiskCache::pathForURL(url)));
  EXPECT_EQ(ImageDiskCache::pathForURL(url).parent_path().parent_path(),
            dataDirectory() / "Library" / "Caches");
}

// awaitArrival makes sure the first request has reached the server before the second load cancels
// it. After cancellation the first completion never runs and nothing is cached for the held URL,
// even once the gate opens.
TEST_F(ImageLoadingTest, ASecondLoadOnTheSameViewCancelsTheFirst) {
  Received first, second;
  sd_setImageWithURL(view_, server_.url("/held.png"), platform::Value(1), placeholder_, recordInto(first));
  gate_.awaitArrival();
  sd_setImageWithURL(view_, server_.url("/blue.png"), platform::Value(2), placeholder_, recordInto(second));
  // The held transfer is aborted, so the queues go idle while the server still holds its answer.
  runUntilIdle();
  gate_.open();
  runUntilIdle();

  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.dataID, platform::Value(2));
  EXPECT_TRUE(shows(view_->image(), ui::Color::blueColor()));
  EXPECT_FALSE(std::filesystem::exists(ImageDiskCache::pathForURL(server_.url("/held.png"))));
}

// A second view with the same URL is answered synchronously from memory. A fresh
// CachingImageDownloadService has no memory cache but finds the disk file, so requests_ stays 1.
TEST_F(ImageLoadingTest, AnswersFromMemoryThenFromDisk) {
  std::string url = server_.url("/red.png");
  Received received;
  sd_setImageWithURL(view_, url, platform::Value(), placeholder_, recordInto(received));
  runUntilIdle();
  ASSERT_EQ(requests_, 1);

  auto other = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 60, 60));
  sd_setImageWithURL(other, url, platform::Value(7), placeholder_, recordInto(received));
  EXPECT_EQ(received.calls, 2) << "a memory hit answers at once";
  EXPECT_EQ(received.cacheType, kImageCacheTypeMemory);
  EXPECT_TRUE(shows(other->image(), ui::Color::redColor()));

  ImageDownloadService::install(std::make_shared<CachingImageDownloadService>());  // memory forgotten
  sd_setImageWithURL(other, url, platform::Value(8), placeholder_, recordInto(received));
  runUntilIdle();
  EXPECT_EQ(received.cacheType, kImageCacheTypeDisk);
  EXPECT_TRUE(shows(other->image(), ui::Color::redColor()));
  EXPECT_EQ(requests_, 1);
}

// Expected codes: 404 for a 404 answer and for an unrouted path, -2 for a body that is not an
// image, and -1009 for a refused connection on port 1. In every case the placeholder stays and no
// disk file is written.
TEST_F(ImageLoadingTest, FailuresKeepThePlaceholderAndCacheNothing) {
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {{"/missing.png", 404}, {"/text.png", -2}, {"/nothing-here", 404}};
  for (const Case& c : cases) {
    Received received;
    std::string url = server_.url(c.path);
    sd_setImageWithURL(view_, url, platform::Value(c.path), placeholder_, recordInto(received));
    runUntilIdle();
    EXPECT_EQ(received.calls, 1) << c.path;
    EXPECT_FALSE(received.image) << c.path;
    ASSERT_TRUE(received.error) << c.path;
    EXPECT_EQ(received.error->code, c.code) << c.path;
    EXPECT_EQ(view_->image(), placeholder_) << c.path;
    EXPECT_FALSE(std::filesystem::exists(ImageDiskCache::pathForURL(url))) << c.path;
  }
  Received refused;
  sd_setImageWithURL(view_, std::string("http://127.0.0.1:1/x.png"), platform::Value(), placeholder_,
                     recordInto(refused));
  runUntilIdle();
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, -1009);
}

// A missing URL completes synchronously with code -1 and cacheType 0, echoes the data identifier,
// and adds no activity indicator even though indicators are on.
TEST_F(ImageLoadingTest, AMissingURLReportsAnErrorAndKeepsThePlaceholder) {
  Received received;
  sd_setShowActivityIndicatorView(view_, true);
  sd_setImageWithURL(view_, std::nullopt, platform::Value("member-3"), placeholder_, recordInto(received));
  EXPECT_EQ(received.calls, 1);
  ASSERT_TRUE(received.error);
  EXPECT_EQ(received.error->code, -1);
  EXPECT_EQ(received.error->message, "Trying to load a nil url");
  EXPECT_EQ(received.cacheType, 0);
  EXPECT_FALSE(received.url);
  EXPECT_EQ(received.dataID, platform::Value("member-3"));
  EXPECT_EQ(view_->image(), placeholder_);
  EXPECT_TRUE(view_->subviews().empty());

  // Without a completion only the placeholder shows.
  auto other = std::make_shared<ui::ImageView>();
  // A null completion is allowed, and only the placeholder is set.
  sd_setImageWithURL(other, std::nullopt, platform::Value(), placeholder_, nullptr);
  runUntilIdle();
  EXPECT_EQ(other->image(), placeholder_);
}

// While the held download is in flight the indicator is the view's only subview, animating and
// centred in the 60 x 60 view. It is removed once the completion has run.
TEST_F(ImageLoadingTest, TheActivityIndicatorShowsWhileLoading) {
  sd_setShowActivityIndicatorView(view_, true);
  Received received;
  sd_setImageWithURL(view_, server_.url("/held.png"), platform::Value(), placeholder_, recordInto(received));
  ASSERT_EQ(view_->subviews().size(), 1u);
  auto indicator = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(view_->subviews().front());
  ASSERT_TRUE(indicator);
  EXPECT_TRUE(indicator->isAnimating());
  EXPECT_EQ(indicator->center(), (ui::Point{30, 30}));
  gate_.open();
  runUntilIdle();
  EXPECT_EQ(received.calls, 1);
  EXPECT_TRUE(view_->subviews().empty());
}

// A service that records each download and answers only when the test says so.
class ScriptedImageService : public ImageDownloadService {
 public:
  // Only records that it was cancelled, so tests can check which operation a load cancelled.
  struct Operation : ImageLoadOperation {
    void cancel() override { cancelled = true; }
    bool cancelled = false;
  };
  struct Call {
    std::string url;
    unsigned options;
    ImageLoadCompleted completed;
    std::shared_ptr<Operation> operation;
  };
  // Ignores progress and never calls the completion itself; answer does that later with the stored
  // callback.
  std::shared_ptr<ImageLoadOperation> downloadImage(const std::string& url, unsigned options,
                                                    ImageLoadProgress,
                                                    ImageLoadCompleted completed) override {
    calls.push_back({url, options, std::move(completed), std::make_shared<Operation>()});
    return calls.back().operation;
  }
  // Passes its own URL so the tests can check that the view hands back the caller's URL instead.
  // calls.at throws on an index no download has.
  void answer(std::size_t call, ui::ImagePtr image, bool finished = true) {
    calls.at(call).completed(std::move(image), std::nullopt, kImageCacheTypeNone, finished,
                             "http://service/own-url");
  }
  std::vector<Call> calls;
};

class ImageLoadingFlagsTest : public nxtest::TestEnvironment {
 protected:
  void SetUp() override {
    nxtest::TestEnvironment::SetUp();
    // Installed before any load so that every sd_setImageWithURL in these tests reaches the
    // scripted service.
    ImageDownloadService::install(service_);
  }
  void load(unsigned options, ImageViewLoadCompleted completed,
            const std::string& url = "http://127.0.0.1/a.png") {
    // The longer overload, with options and a null progress block.
    sd_setImageWithURL(view_, url, placeholder_, options, platform::Value("id"), nullptr,
                       std::move(completed));
  }

  std::shared_ptr<ScriptedImageService> service_ = std::make_shared<ScriptedImageService>();
  std::shared_ptr<ui::ImageView> view_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 60, 60));
  const ui::ImagePtr placeholder_ = solidImage(ui::Color::greenColor());
  const ui::ImagePtr loaded_ = solidImage(ui::Color::redColor());
  const ui::ImagePtr partial_ = solidImage(ui::Color::blueColor());
};

// An unfinished answer already shows the partial image but does not complete. The finished answer
// completes once, reporting the caller's URL and not the one the service passed.
TEST_F(ImageLoadingFlagsTest, OnlyTheFinishedCallCompletesAndTheCallersURLIsHandedBack) {
  Received received;
  load(0, recordInto(received));
  service_->answer(0, partial_, false);
  EXPECT_EQ(view_->image(), partial_);
  EXPECT_EQ(received.calls, 0);
  service_->answer(0, loaded_, true);
  EXPECT_EQ(view_->image(), loaded_);
  EXPECT_EQ(received.calls, 1);
  EXPECT_EQ(received.url, "http://127.0.0.1/a.png");
}

TEST_F(ImageLoadingFlagsTest, ANewLoadCancelsTheViewsCurrentOperation) {
  load(0, nullptr, "http://127.0.0.1/first.png");
  load(0, nullptr, "http://127.0.0.1/second.png");
  ASSERT_EQ(service_->calls.size(), 2u);
  EXPECT_TRUE(service_->calls[0].operation->cancelled);
  EXPECT_FALSE(service_->calls[1].operation->cancelled);
  // Cancels the view's current operation without starting a new load.
  sd_cancelCurrentImageLoad(view_);
  EXPECT_TRUE(service_->calls[1].operation->cancelled);
}

// With a completion the loaded image goes only to the completion and the placeholder stays.
// Without one the flag has no effect.
TEST_F(ImageLoadingFlagsTest, NoAutomaticSetHandsTheImageToTheCompletionInstead) {
  Received received;
  load(kImageOptionAvoidAutoSetImage, recordInto(received));
  service_->answer(0, loaded_);
  EXPECT_EQ(view_->image(), placeholder_);
  EXPECT_EQ(received.image, loaded_);
  EXPECT_EQ(received.calls, 1);

  // Without a completion the image is set as usual.
  load(kImageOptionAvoidAutoSetImage, nullptr);
  service_->answer(1, loaded_);
  EXPECT_EQ(view_->image(), loaded_);
}

// The image already shown stays during the load, and the placeholder replaces it only when the
// answer brings no image.
TEST_F(ImageLoadingFlagsTest, DelayedPlaceholderShowsOnlyAfterALoadWithoutImage) {
  auto shown = solidImage(ui::Color::whiteColor());
  view_->setImage(shown);
  Received received;
  load(kImageOptionDelayPlaceholder, recordInto(received));
  EXPECT_EQ(view_->image(), shown);
  service_->answer(0, nullptr);
  EXPECT_EQ(view_->image(), placeholder_);
  EXPECT_EQ(received.calls, 1);
}

// Once the test drops its only reference to the view, an answer produces no completion call.
TEST_F(ImageLoadingFlagsTest, NothingHappensForAViewThatIsGone) {
  Received received;
  load(0, recordInto(received));
  view_.reset();
  service_->answer(0, loaded_);
  EXPECT_EQ(received.calls, 0);
}

TEST_F(ImageLoadingFlagsTest, AnAnswerFromAnotherThreadIsHandledOnTheMainThread) {
  Received received;
  load(0, recordInto(received));
  // Marks a pending background task so runUntilIdle waits for backgroundTaskFinished instead of
  // returning before the thread has answered.
  platform::RunLoop::main().backgroundTaskStarted();
  std::thread answering([this] {
    service_->answer(0, loaded_);
    platform::RunLoop::main().backgroundTaskFinished();
  });
  runUntilIdle();
  answering.join();
  EXPECT_EQ(received.calls, 1);
  EXPECT_EQ(view_->image(), loaded_);
}

}  // namespace
