// The native article page: the preset's title, picture and text, the text measured and laid out 230 points
// down, the scroll view's frame by the phone and its content growing with the text.

#include <gtest/gtest.h>

#include "common/shell/PushedPage.h"
#include "content/articles/LearnContentViewController.h"
#include "platform/foundation/DeviceFacts.h"
#include "platform/ui/graphics/TextLayout.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "tests/content/ContentFixture.h"

namespace contenttest {
namespace {

ui::Size measured(const std::string& text) {
  return ui::measureText(text, ui::Font::named("HelveticaNeue-Light", 17), {300, 20000},
                         ui::LineBreakMode::CharWrap);
}

class NativeArticleTest : public ContentFixture {
 protected:
  // The page of a preset article as the list opens it.
  std::shared_ptr<LearnContentViewController> open(const std::shared_ptr<BPKnowledge>& article) {
    auto page = std::make_shared<LearnContentViewController>();
    page->setMyKnowledge(article);
    page->setWebTitle("养生早点");
    pushPage(page);
    driver.settle();
    return page;
  }
  void expectLaidOut(const LearnContentViewController& page, const std::string& text, double scrollHeight) {
    const ui::Size size = measured(text);
    ASSERT_GT(size.height, 0);
    EXPECT_EQ(page.myContent()->frame(), (ui::Rect{10, 230, size.width, size.height * 1.5 + 40}));
    EXPECT_EQ(page.myScrollView()->frame(), (ui::Rect{0, 64, 320, scrollHeight}));
    EXPECT_EQ(page.myScrollView()->contentSize(), (ui::Size{320, size.height * 1.5 + 40 + 230}));
  }
};

TEST_F(NativeArticleTest, APresetShowsItsTitlePictureAndTextAtTheirPlaces) {
  startSignedIn();
  auto list = openList("养生早点");
  ASSERT_TRUE(list);
  const std::size_t first = list->dataMArr().size() - 4;
  tapListRow(*list, static_cast<int>(first));
  auto page = std::dynamic_pointer_cast<LearnContentViewController>(topScreen());
  ASSERT_TRUE(page);
  const auto& article = list->dataMArr()[first];
  EXPECT_EQ(page->myTitle()->text(), article->dataTitle());
  ASSERT_TRUE(page->myImage()->image());
  EXPECT_EQ(page->myImage()->image()->size(), (ui::Size{640, 300})) << "the picture's PNG, read at scale 1";
  const std::string text = article->dataContent().value_or("");
  EXPECT_TRUE(text.starts_with("    ")) << "every paragraph begins with four spaces";
  ASSERT_TRUE(page->myContent()->attributedText());
  EXPECT_EQ(page->myContent()->attributedText()->text(), text);
  EXPECT_EQ(page->myContent()->attributedText()->paragraphStyle()->lineSpacing, 7);
  EXPECT_EQ(page->myContent()->attributedText()->paragraphStyle()->alignment, ui::TextAlignment::Justified);
  expectLaidOut(*page, text, 504);
  render("native-article");
}

TEST_F(NativeArticleTest, WithoutAPictureALongTextStillStartsAt230AndTheShortPhoneScrollsIn416) {
  platform::DeviceFacts facts = platform::DeviceFacts::current();
  facts.screenHeight = 480;
  platform::DeviceFacts::set(facts);
  startSignedIn();
  auto context = StoreStack::shared().managedObjectContext();
  auto article = context->insertNewObject<BPKnowledge>();
  std::string text;
  for (int i = 0; i < 40; ++i) text += "    饭后不要马上躺下，散步片刻有助于消化。\n\n";
  article->setDataTitle(std::string("长文章"));
  article->setDataContent(text);
  article->setDataUrl(std::string("预置"));
  context->save();
  auto page = open(article);
  EXPECT_FALSE(page->myImage()->image());
  expectLaidOut(*page, text, 416);
  EXPECT_GT(page->myScrollView()->contentSize().height, 1500);
}

}  // namespace
}  // namespace contenttest
