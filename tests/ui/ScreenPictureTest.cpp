// The window's picture, kept from frame to frame and drawn again only where something changed: after every
// kind of change it holds, pixel for pixel, what a full drawing of the screen shows, while it draws less
// than the whole screen; a frame the window refuses has the next one drawn whole. A change it misses shows as
// stale pixels here.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/frontend/FrameHandoff.h"
#include "platform/ui/graphics/ImageContext.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/render/ScreenPicture.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/ui/ScreenPictureDifferences.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

std::shared_ptr<View> box(const Rect& frame, const Color& color) {
  auto view = std::make_shared<View>(frame);
  view->setBackgroundColor(color);
  return view;
}

// A picture of rings, whose scaled samples change from pixel to pixel.
ImagePtr rings() {
  ImageContext context({40, 40}, false, 2);
  GraphicsContext& g = context.graphics();
  for (int ring = 0; ring < 10; ++ring) {
    g.setStrokeColor(Color::rgb(25 * ring, 120, 250 - 25 * ring));
    g.setLineWidth(1.5);
    g.strokeEllipse({2.0 * ring, 2.0 * ring, 40 - 4.0 * ring, 40 - 4.0 * ring});
  }
  return context.finishImage();
}

// A zigzag line, as the pulse wave draws it.
class Zigzag : public View {
 public:
  using View::View;
  void draw(GraphicsContext& g, const Rect& bounds) override {
    g.setStrokeColor(Color::rgb(225, 84, 40));
    g.setLineWidth(3);
    g.beginPath();
    g.moveTo({0, bounds.height() / 2});
    for (int i = 1; i <= 12; ++i) g.lineTo({i * bounds.width() / 12, (i % 2 ? 0.1 : 0.9) * bounds.height()});
    g.strokePath();
  }
};

// Coloured boxes that overlap, one with a label and one turned; a clipping panel with rounded corners
// holding a box that reaches past its edge; a label, a stretched picture and a zigzag line on the screen;
// a small window of its own over part of them.
struct Scene {
  std::shared_ptr<Window> window, sheet;
  std::shared_ptr<View> content, red, blue, turned, panel, reaching;
  std::shared_ptr<Label> caption, reading;
  std::shared_ptr<ImageView> picture;
  std::shared_ptr<Zigzag> zigzag;
};

class ScreenPictureTest : public uitest::UiTest {
 protected:
  void build() {
    scene.window = window;
    auto& [unused, sheet, content, red, blue, turned, panel, reaching, caption, reading, picture, zigzag] =
        scene;
    content = std::make_shared<View>(Rect{0, 0, 320, 568});
    red = box({20, 100, 90, 70}, Color::rgb(220, 40, 40));
    caption = std::make_shared<Label>(Rect{5, 20, 80, 24});
    caption->setText("收缩压");
    red->addSubview(caption);
    blue = box({70, 140, 90, 70}, Color::rgb(40, 80, 220));
    turned = box({200, 40, 60, 40}, Color::rgb(40, 160, 60));
    turned->setTransform(AffineTransform::rotation(0.3));
    panel = box({120, 260, 160, 110}, Color::rgb(240, 200, 60));
    panel->setClipsToBounds(true);
    panel->layer().setCornerRadius(12);
    reaching = box({100, 60, 90, 80}, Color::rgb(150, 40, 150));
    panel->addSubview(reaching);
    reading = std::make_shared<Label>(Rect{30, 420, 200, 30});
    reading->setText("120/80 mmHg");
    picture = std::make_shared<ImageView>(Rect{30, 470, 170, 77});
    picture->setImage(rings());
    zigzag = std::make_shared<Zigzag>(Rect{210, 110, 100, 130});
    for (const auto& view : {std::static_pointer_cast<View>(picture), red, blue, turned, panel,
                             std::static_pointer_cast<View>(reading), std::static_pointer_cast<View>(zigzag)})
      content->addSubview(view);
    showContent(content);
    sheet = std::make_shared<Window>(Rect{150, 440, 150, 90});
    sheet->setBackgroundColor(Color::rgb(60, 60, 60));
    sheet->setHidden(false);
    driver.settle();
  }

  static int differingPixels(const ScreenPicture& picture, double scale) {
    return uitest::differencesFromWholeDrawing(picture, scale).pixels;
  }

  static long long pixelCount(const std::vector<PixelRect>& area) {
    long long count = 0;
    for (const PixelRect& rect : area) count += static_cast<long long>(rect.width) * rect.height;
    return count;
  }

  Scene scene;
};

struct Change {
  std::string name;
  std::function<void(Scene&)> apply;
  // A shadow's picture depends on the pixels around it: the whole screen is drawn again.
  bool drawsWhole = false;
  // The window refuses the change's first frame; the next one must then bring it up to date.
  bool windowRefusesAFrame = false;
};

// The desktop window as the front end hands it frames: it keeps the rectangles of the last frame it took,
// and refuses frames while told to.
class FrameWindow final : public DesktopWindow {
 public:
  bool present(const WindowPixels&, const std::vector<WindowRect>& changed) override {
    if (refusing) return false;
    taken.clear();
    for (const WindowRect& rect : changed) taken.push_back({rect.x, rect.y, rect.width, rect.height});
    return true;
  }
  bool nextEvent(WindowEvent&) override { return false; }
  std::optional<DisplayCapture> capture() override { return std::nullopt; }

  bool refusing = false;
  std::vector<PixelRect> taken;
};

class ScreenPictureChangeTest : public ScreenPictureTest {
 protected:
  // A view's change, as each kind of change reaches the screen.
  const std::vector<Change> changes = {
      {"a box moves",
       [](auto& t) {
         t.red->setFrame({150, 420, 90, 70});
       }},
      {"a box grows",
       [](auto& t) {
         t.blue->setFrame({60, 130, 140, 120});
       }},
      {"a box shrinks under another",
       [](auto& t) {
         t.red->setFrame({20, 100, 30, 20});
       }},
      {"a box is hidden", [](auto& t) { t.blue->setHidden(true); }},
      {"a box fades", [](auto& t) { t.blue->setAlpha(0.4); }},
      {"a box takes another colour", [](auto& t) { t.red->setBackgroundColor(Color::rgb(20, 20, 20)); }},
      {"a box leaves its superview", [](auto& t) { t.red->removeFromSuperview(); }},
      {"a box moves into the panel", [](auto& t) { t.panel->addSubview(t.red); }},
      {"a box comes in front", [](auto& t) { t.content->bringSubviewToFront(t.red.get()); }},
      {"a box goes to the back", [](auto& t) { t.content->sendSubviewToBack(t.blue.get()); }},
      {"a new box comes over everything",
       [](auto& t) {
         t.window->addSubview(box({0, 200, 320, 50}, Color::rgb(10, 200, 200)));
       }},
      {"a turned box turns further", [](auto& t) { t.turned->setTransform(AffineTransform::rotation(1.2)); }},
      {"a box scales about its centre",
       [](auto& t) { t.red->setTransform(AffineTransform::scale(1.5, 1.5)); }},
      {"a label's text changes", [](auto& t) { t.reading->setText("135/92 mmHg 心率 88"); }},
      {"a label inside a box changes", [](auto& t) { t.caption->setText("舒张压"); }},
      {"the panel's box moves within its clip",
       [](auto& t) {
         t.reaching->setFrame({-40, -30, 90, 80});
       }},
      {"the panel stops clipping", [](auto& t) { t.panel->setClipsToBounds(false); }},
      {"the panel moves with its box",
       [](auto& t) {
         t.panel->setFrame({20, 300, 160, 110});
       }},
      {"the panel's corners and border change",
       [](auto& t) {
         t.panel->layer().setCornerRadius(30);
         t.panel->layer().setBorderWidth(3);
       }},
      {"the panel scrolls its content",
       [](auto& t) {
         t.panel->setBounds({0, 25, 160, 110});
       }},
      {"two boxes change at once",
       [](auto& t) {
         t.red->setFrame({10, 10, 40, 40});
         t.turned->setHidden(true);
       }},
      {"a box with a shadow appears",
       [](auto& t) {
         auto card = box({20, 310, 70, 40}, Color::whiteColor());
         card->layer().setShadowOpacity(0.6);
         card->layer().setShadowOffset({4, 6});
         t.content->addSubview(card);
       },
       true},
      {"a window that shows is released", [](auto& t) { t.sheet.reset(); }},
      {.name = "a box moves in a frame the window refuses",
       .apply =
           [](auto& t) {
             t.red->setFrame({150, 420, 90, 70});
           },
       .drawsWhole = true,
       .windowRefusesAFrame = true},
  };
};

TEST_F(ScreenPictureChangeTest, AfterEveryKindOfChangeThePictureIsTheWholeDrawingWhileLessIsDrawn) {
  for (double scale : {1.0, 2.0, 1.5}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(change.name + " at scale " + std::to_string(scale));
      build();
      ScreenPicture picture(scale);
      const std::vector<PixelRect> first = picture.update();
      ASSERT_EQ(first.size(), 1u);
      EXPECT_EQ(first[0], (PixelRect{0, 0, picture.width(), picture.height()}));
      EXPECT_TRUE(picture.update().empty()) << "nothing changed";

      change.apply(scene);
      FrameWindow desktop;
      if (change.windowRefusesAFrame) {
        desktop.refusing = true;
        EXPECT_FALSE(presentChanges(picture, desktop));
        desktop.refusing = false;
      }
      ASSERT_TRUE(presentChanges(picture, desktop)) << "no frame brought the change";
      const std::vector<PixelRect>& drawn = desktop.taken;
      if (change.drawsWhole)
        EXPECT_TRUE(uitest::isWholePicture(drawn, picture));
      else
        EXPECT_LT(pixelCount(drawn), static_cast<long long>(picture.width()) * picture.height());
      EXPECT_EQ(differingPixels(picture, scale), 0);
    }
  }
}

TEST_F(ScreenPictureTest, ChangesOverManyFramesLeaveNoStalePixels) {
  build();
  ScreenPicture picture(2);
  picture.update();
  // The box walks across the screen and the label counts, a frame at a time, as a running measurement has
  // them.
  for (int frame = 1; frame <= 40; ++frame) {
    SCOPED_TRACE(frame);
    scene.red->setFrame({20 + frame * 5.25, 100 + frame * 3.5, 90, 70});
    scene.reading->setText(std::to_string(180 - frame) + " mmHg");
    if (frame % 7 == 0) scene.blue->setHidden(!scene.blue->isHidden());
    picture.update();
    ASSERT_EQ(differingPixels(picture, 2), 0);
  }
}

TEST_F(ScreenPictureTest, TheStatusBarClockIsDrawnAgainWhenItsMinuteChanges) {
  build();
  ScreenPicture picture(1);
  picture.update();
  platform::RunLoop::main().advance(61);
  const std::vector<PixelRect> drawn = picture.update();
  ASSERT_FALSE(drawn.empty());
  EXPECT_LT(pixelCount(drawn), 320 * 568);
  EXPECT_EQ(differingPixels(picture, 1), 0);
}

TEST_F(ScreenPictureTest, AnAnimationAndAWholeScreenChangeAreDrawnWhole) {
  build();
  ScreenPicture picture(1);
  picture.update();
  View::animate(0.3, [&] { scene.red->setFrame({200, 400, 90, 70}); });
  platform::RunLoop::main().advance(0.1);
  EXPECT_EQ(picture.update(), (std::vector<PixelRect>{{0, 0, 320, 568}}));
  EXPECT_EQ(differingPixels(picture, 1), 0);
  driver.settle();
  picture.update();

  Application::shared().setStatusBarStyle(StatusBarStyle::LightContent);
  EXPECT_EQ(picture.update(), (std::vector<PixelRect>{{0, 0, 320, 568}}));
  EXPECT_EQ(differingPixels(picture, 1), 0);
}

}  // namespace
