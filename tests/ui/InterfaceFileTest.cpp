/*
 * Loads interface files into live screens and checks the result: outlets and actions bound by name
 * to a controller, loading ahead of first use, the rendered pixels, the problems reported for a
 * faulty file, and the choice of a short-screen variant. SampleScreen reads the sample file from
 * the source tree in loadView, passing the connections it registered in its constructor, so
 * outlets are filled while the view is built. showSample puts it in a navigation controller as the
 * window's root and settles the driver before any check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/AppDirectories.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SourceTree.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/interface/InterfaceLoader.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Switch.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace ui;

const std::filesystem::path kSample = platform::sourceTree() / "tests" / "ui" / "data" / "SampleScreen.json";

// The sample screen's controller, as a product screen would declare its outlets and actions.
class SampleScreen : public ViewController {
 public:
  // Outlets and actions are registered before any load, because loadView hands these connections
  // to the loader.
  SampleScreen() {
    outlet("levelCard", levelCard);
    outlet("levelImage", levelImage);
    outlet("levelLabel", levelLabel);
    outlet("pressureLabel", pressureLabel);
    outlet("pulseLabel", pulseLabel);
    outlet("noteLabel", noteLabel);
    outlet("shareButton", shareButton);
    outlet("voiceSwitch", voiceSwitch);
    // The sender is cast to the concrete control, so these actions expect the share button and the
    // switch respectively.
    action("sharePressed:",
           [this](Object& sender) { pressed.push_back(dynamic_cast<Button&>(sender).currentTitle()); });
    action("voiceChanged:", [this](Object& sender) { voiceOn = dynamic_cast<Switch&>(sender).isOn(); });
  }
  void loadView() override {
    ++loads;
    // The view is set only when the file loads; loads counts every call, which is how the
    // ahead-loading test proves a single load.
    if (auto loaded = InterfaceLoader::loadFile(kSample, connections())) setView(loaded->view);
  }
  void viewDidLoad() override { ++didLoads; }

  std::shared_ptr<View> levelCard;
  // A weak outlet: the loaded view hierarchy is what keeps the image view alive, which lock()
  // confirms after showing.
  std::weak_ptr<ImageView> levelImage;
  std::shared_ptr<Label> levelLabel, pressureLabel, pulseLabel, noteLabel;
  std::shared_ptr<Button> shareButton;
  std::shared_ptr<Switch> voiceSwitch;
  std::vector<std::string> pressed;
  std::optional<bool> voiceOn;
  int loads = 0, didLoads = 0;
};

class InterfaceFileTest : public uitest::UiTest {
 protected:
  void showSample() {
    sample = std::make_shared<SampleScreen>();
    sample->setTitle("测量结果");
    window->setRootViewController(std::make_shared<NavigationController>(sample));
    driver.settle();
  }
  std::shared_ptr<SampleScreen> sample;
};

TEST_F(InterfaceFileTest, SampleScreenBindsOutletsAndActionsByName) {
  showSample();
  ASSERT_TRUE(sample->levelLabel && sample->shareButton && sample->voiceSwitch && sample->noteLabel);
  ASSERT_NE(sample->levelImage.lock(), nullptr);
  EXPECT_EQ(sample->levelLabel->text(), "理想血压");
  EXPECT_EQ(driver.imageName(*sample->levelImage.lock()), "6-1.png");
  EXPECT_EQ(sample->levelCard->backgroundColor(), Color::rgb(76, 136, 98));
  EXPECT_EQ(sample->levelCard->frame(), (Rect{10, 74, 300, 96}));
  EXPECT_EQ(sample->pressureLabel->font(), Font::named("HelveticaNeue-Light", 46));
  EXPECT_EQ(driver.find<Label>("pulseLabel"), sample->pulseLabel);

  EXPECT_TRUE(driver.tap(*driver.find("shareButton")));
  EXPECT_EQ(sample->pressed, std::vector<std::string>{"分享 Share"});
  driver.tap(*sample->voiceSwitch);
  // The switch reads off after one tap, so it was on as loaded.
  EXPECT_EQ(sample->voiceOn, false);
}

// A view loaded ahead is bound but not yet "loaded": viewDidLoad waits for the first use, which shows the
// same views with their actions working, and nothing loads twice.
TEST_F(InterfaceFileTest, AViewLoadedAheadRunsViewDidLoadOnFirstUse) {
  sample = std::make_shared<SampleScreen>();
  sample->loadViewAhead();
  // The second call loads nothing, as loads is still 1 after showing.
  sample->loadViewAhead();
  ASSERT_TRUE(sample->levelLabel && sample->shareButton);
  EXPECT_FALSE(sample->isViewLoaded());
  EXPECT_EQ(sample->didLoads, 0);
  std::shared_ptr<Label> boundAhead = sample->levelLabel;

  window->setRootViewController(std::make_shared<NavigationController>(sample));
  driver.settle();
  EXPECT_EQ(sample->loads, 1);
  EXPECT_EQ(sample->didLoads, 1);
  // Showing reuses the views bound ahead instead of loading again.
  EXPECT_EQ(driver.find<Label>("levelLabel"), boundAhead);
  EXPECT_TRUE(driver.tap(*driver.find("shareButton")));
  EXPECT_EQ(sample->pressed, std::vector<std::string>{"分享 Share"});
  sample->loadViewAhead();
  EXPECT_EQ(sample->loads, 1);
}

TEST_F(InterfaceFileTest, SampleScreenRendersTextPicturesColoursAndRoundedCorners) {
  showSample();
  ImagePtr shot = driver.screenshot(2);
  ASSERT_NE(shot, nullptr);
  ASSERT_TRUE(writePng(*shot, NX_UI_SAMPLE_PNG));
  // Scale 2 of a 320 by 568 screen gives 640 by 1136 pixels.
  EXPECT_EQ(shot->pixelWidth(), 640);
  EXPECT_EQ(shot->pixelHeight(), 1136);

  // Converts a point position to the pixel under it by doubling and truncating.
  auto at = [&](double x, double y) {
    return shot->pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
  };
  EXPECT_EQ(at(150, 80), Color::rgb(76, 136, 98));       // the level card
  // The card's corner is at 10, 74; sampling half a point inside it lands on the rounding.
  EXPECT_EQ(at(10.5, 74.5), Color::rgb(242, 242, 242));  // its rounded corner shows the background
  EXPECT_EQ(at(48, 106), Color::whiteColor());           // inside the picture's white face
  // x 318 lies to the right of the card, which ends at 310.
  EXPECT_EQ(at(318, 120), Color::rgb(242, 242, 242));

  // Text leaves ink in its label: white strokes on the card, dark strokes of the Chinese note.
  auto inked = [&](const View& view, auto isInk) {
    Rect frame = driver.frameOnScreen(view);
    int count = 0;
    // Half-point steps at scale 2 visit each pixel of the frame exactly once.
    for (double y = frame.minY(); y < frame.maxY(); y += 0.5) {
      for (double x = frame.minX(); x < frame.maxX(); x += 0.5) count += isInk(at(x, y));
    }
    return count;
  };
  EXPECT_GT(inked(*sample->levelLabel, [](const Color& c) { return c == Color::whiteColor(); }), 200);
  EXPECT_GT(inked(*sample->noteLabel, [](const Color& c) { return c.red < 0.4; }), 500);
  EXPECT_GT(inked(*sample->shareButton, [](const Color& c) { return c.red > 0.9 && c.green < 0.5; }), 500);
}

TEST_F(InterfaceFileTest, ProblemsAreSkippedReportedAndTheRestLoads) {
  auto document = platform::parseJson(R"({
    "view": { "frame": [0, 0, 320, 568], "colour": "red", "subviews": [
      { "kind": "Gauge", "frame": [0, 0, 10, 10], "outlet": "gauge" },
      { "kind": "Label", "text": 12, "outlet": "levelLabel" },
      { "kind": "Button", "outlet": "noSuchOutlet", "actions": [ { "event": "touchUpInside", "action": "missing:" } ] },
      { "kind": "ImageView", "image": "no-such-picture.png", "contentMode": "sideways" } ] } })");
  ASSERT_TRUE(document);
  std::shared_ptr<View> gauge;
  std::shared_ptr<Label> levelLabel;
  Connections owner;
  owner.outlet("gauge", gauge);
  owner.outlet("levelLabel", levelLabel);
  LoadedInterface loaded = InterfaceLoader::loadDocument(*document, owner, "Broken.json");
  ASSERT_NE(loaded.view, nullptr);
  // Each of the four subviews is created despite its problems.
  EXPECT_EQ(loaded.view->subviews().size(), 4u);
  ASSERT_NE(gauge, nullptr);  // an unknown kind becomes a plain view
  EXPECT_EQ(gauge->frame(), (Rect{0, 0, 10, 10}));
  ASSERT_NE(levelLabel, nullptr);
  // A number where text is expected leaves the label's text empty.
  EXPECT_EQ(levelLabel->text(), "");
  auto button = std::dynamic_pointer_cast<Control>(loaded.view->subviews()[2]);
  ASSERT_NE(button, nullptr);
  // The action missing from the owner is not connected, so the button carries no actions.
  EXPECT_EQ(button->actionCount(ControlEvent::AllEvents), 0u);

  using ::testing::HasSubstr;
  // Each problem names the file and the path to the offending entry, so every skipped key, kind,
  // value, outlet, action and picture can be found.
  EXPECT_THAT(loaded.problems,
              ::testing::UnorderedElementsAre(
                  HasSubstr("Broken.json/view: unknown key \"colour\""),
                  HasSubstr("Broken.json/view/subviews[0]: unknown kind \"Gauge\""),
                  HasSubstr("subviews[1]: \"text\" should be a text"),
                  HasSubstr("subviews[2]: the owner has no outlet \"noSuchOutlet\""),
                  HasSubstr("subviews[2]/actions[0]: the owner has no action \"missing:\""),
                  HasSubstr("subviews[3]: no picture named \"no-such-picture.png\""),
                  HasSubstr("subviews[3]: \"contentMode\" has no meaning for \"sideways\"")));
}

TEST_F(InterfaceFileTest, TheShortPhoneTakesThe35Variant) {
  auto resources = dataDirectory() / "resources";
  // Points the resources at a test directory so the Login files written below are the ones found.
  platform::AppDirectories::configure(dataDirectory(), resources);
  for (const char* name : {"Login", "Login_3.5"}) {
    std::string json = std::string(R"({"view": {"frame": [0, 0, 320, 480], "identifier": ")") + name + "\"}}";
    ASSERT_TRUE(platform::writeFileAtomically(resources / "ui" / (std::string(name) + ".json"), json));
  }
  ASSERT_TRUE(platform::writeFileAtomically(resources / "ui" / "Profile.json", R"({"view": {}})"));
  EXPECT_EQ(InterfaceLoader::variantFor("Login"), "Login");
  // With the device facts as the test starts, both modes choose the full Login layout.
  EXPECT_EQ(InterfaceLoader::variantFor("Login", ShortVariant::OffTheTallPhone), "Login");

  // A taller phone takes the full layout, unless the screen was laid out for the 568-point phone alone.
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 667;
  platform::DeviceFacts::set(facts);
  EXPECT_EQ(InterfaceLoader::variantFor("Login"), "Login");
  // At 667 points only OffTheTallPhone swaps in Login_3.5; the default keeps the full layout.
  EXPECT_EQ(InterfaceLoader::variantFor("Login", ShortVariant::OffTheTallPhone), "Login_3.5");
  // A controller built from a name loads the chosen variant, which the identifier stored in each
  // file shows.
  EXPECT_EQ(std::make_shared<ViewController>("Login")->view()->identifier(), "Login");
  EXPECT_EQ(std::make_shared<ViewController>("Login", ShortVariant::OffTheTallPhone)->view()->identifier(),
            "Login_3.5");

  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  EXPECT_EQ(InterfaceLoader::variantFor("Login"), "Login_3.5");
  EXPECT_EQ(InterfaceLoader::variantFor("Login", ShortVariant::OffTheTallPhone), "Login_3.5");
  // At 480 points both modes choose Login_3.5, while Profile has no _3.5 file and keeps its own
  // name.
  EXPECT_EQ(InterfaceLoader::variantFor("Profile"), "Profile");
  auto screen = std::make_shared<ViewController>("Login");
  EXPECT_EQ(screen->view()->identifier(), "Login_3.5");
}

}  // namespace
