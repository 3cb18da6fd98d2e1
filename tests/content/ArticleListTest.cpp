// The article list against the loopback cloud: the preset articles written once, the rows of a kind in date
// order with the presets last, the carousel of the four newest, marking read, what a row and a slide open
// (with the person's number and a visit record the cloud keeps, or as stored), pictures fetched once, and
// the second page of a download appearing in an open list, and the status bar's tap that scrolls it back.

#include <gmock/gmock.h>

#include "common/notifications/ArticleNotifications.h"
#include "common/shell/ApplicationDelegateState.h"
#include "content/articles/ImageScrollViewTableViewCell.h"
#include "content/articles/LearnContentViewController.h"
#include "content/web/HealthFoodWebViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/web/WebView.h"
#include "tests/content/ContentFixture.h"

namespace contenttest {
namespace {

using platform::Value;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::int64_t> presetIds(std::int64_t base) {
  return {base, base + 1, base + 2, base + 3};
}

class ArticleListTest : public ContentFixture {
 protected:
  std::vector<std::int64_t> idsOf(const article_rows::Rows& rows) {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) ids.push_back(row->dataID().value_or(0));
    return ids;
  }
  std::vector<std::shared_ptr<BPKnowledge>> presetRows() {
    std::vector<std::shared_ptr<BPKnowledge>> presets;
    for (const auto& row : NXCommDataController::getBPKnowledge())
      if (row->dataUrl() == "预置") presets.push_back(row);
    return presets;
  }
  std::vector<nlohmann::json> visitsOf(std::int64_t person) { return sim->store().items(person, "pageStay"); }
  std::shared_ptr<BPKnowledge> byDataID(std::int64_t id) {
    for (const auto& row : NXCommDataController::getBPKnowledge())
      if (row->dataID() == id) return row;
    return nullptr;
  }
  std::shared_ptr<ImageScrollViewTableViewCell> cell(const ImageScrollViewController& list, int row) {
    return std::dynamic_pointer_cast<ImageScrollViewTableViewCell>(
        list.myTableView()->cellForRowAtIndexPath({0, row}));
  }
  // As the article download says it stored articles: the open list fills its rows again.
  void refreshList() {
    platform::NotificationCenter::defaultCenter().post(kRefreshLearnTableViewNotification);
  }

  static constexpr char kLatePicture[] =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"150\"><rect width=\"320\" "
      "height=\"150\" fill=\"#d9534f\"/></svg>";
};

TEST_F(ArticleListTest, PresetArticlesAreWrittenOnceReadAndWithTheirPictures) {
  startSignedIn();
  auto list = openList("养生早点");
  ASSERT_TRUE(list);
  auto presets = presetRows();
  ASSERT_EQ(presets.size(), 8u) << "both kinds, whatever the kind shown";
  for (const auto& row : presets) {
    EXPECT_TRUE(row->dataHasRead().value_or(false));
    EXPECT_FALSE(row->dataTime());
    EXPECT_FALSE(row->user());
    ASSERT_TRUE(row->dataImageData());
    EXPECT_TRUE(ui::Image::fromData(*row->dataImageData()));
    EXPECT_EQ(row->dataImageUrl(), "无用");
  }
  EXPECT_EQ(list->tempChatArray().size(), 4u);
  EXPECT_EQ(list->tempChatArray()[0]["PaperType"], Value("养生早8点")) << "the tips are written last";
  EXPECT_EQ(presets[0]->dataTitle(), "【腰椎保护四步曲】每天一伸展，腰背更健康");

  // A preset changed by the person's reading stays as it is at the next load; a lost one comes back.
  presets[0]->setDataTitle(std::string("changed"));
  StoreStack::shared().managedObjectContext()->deleteObject(presets[1]);
  StoreStack::shared().managedObjectContext()->save();
  tapBack();
  openList("血压知识");
  auto again = presetRows();
  EXPECT_EQ(again.size(), 8u);
  EXPECT_EQ(std::count_if(again.begin(), again.end(),
                          [](const auto& row) { return row->dataTitle() == "changed"; }),
            1);

  // The application started again over the same store writes nothing.
  const std::size_t stored = NXCommDataController::getBPKnowledge().size();
  tapBack();
  openList("养生早点");
  EXPECT_EQ(NXCommDataController::getBPKnowledge().size(), stored);
}

TEST_F(ArticleListTest, RowsAreNewestFirstWithThePresetsLastAndTheCarouselShowsTheFourNewest) {
  for (int i = 0; i < 6; ++i) publish(5100 + i, "养生早8点", kNow - 3600 * (i + 1));
  startSignedIn();
  auto list = openList("养生早点");
  ASSERT_TRUE(list);
  std::vector<std::int64_t> ids = idsOf(list->dataMArr());
  // The cloud's own three morning tips (1001 to 1003) are older than the six published here.
  ASSERT_EQ(ids.size(), 6u + 3u + 4u);
  EXPECT_THAT(std::vector<std::int64_t>(ids.begin(), ids.begin() + 6),
              ElementsAre(5100, 5101, 5102, 5103, 5104, 5105));
  EXPECT_THAT(std::vector<std::int64_t>(ids.end() - 4, ids.end()),
              ::testing::UnorderedElementsAreArray(presetIds(10000)));
  EXPECT_EQ(list->myTableView()->numberOfRowsInSection(0), 13);
  EXPECT_EQ(list->myTableView()->frame().height(), 13 * 80 + 34);
  EXPECT_EQ(list->rootScrollView()->contentSize(), (ui::Size{320, 13 * 80 + 248}));
  EXPECT_EQ(list->rootScrollView()->frame(), (ui::Rect{0, -64, 320, 632}));

  // The carousel: slide 0 (the newest) in view between the wrap copies, its caption the newest title.
  auto carousel = list->carousel();
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->frame(), (ui::Rect{0, 64, 320, 150}));
  EXPECT_EQ(carousel->contentSize(), (ui::Size{1920, 150}));
  EXPECT_EQ(carousel->contentOffset().x, 320);
  EXPECT_FALSE(carousel->isScrollEnabled());
  auto slide = carousel->viewWithTag(1000);
  ASSERT_TRUE(slide);
  EXPECT_EQ(slide->frame(), (ui::Rect{320, 0, 320, 150}));
  EXPECT_EQ(list->pageControl()->currentPage(), 0);
  EXPECT_EQ(list->pageControl()->numberOfPages(), 4);
  auto first = cell(*list, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bpReasultLabel()->text(), "文章5100") << "spaces are taken out";
  EXPECT_EQ(first->unitLabel()->text(), "内容5100");
  render("article-list");
}

// The list's table lies whole inside the page's scroll view, at its own top: a tap on the status bar passes
// it over and brings the scrolled page back to its top.
TEST_F(ArticleListTest, ATapOnTheStatusBarBringsTheScrolledListBackToItsTop) {
  startSignedIn();
  for (const char* entry : {"血压知识", "养生早点"}) {
    SCOPED_TRACE(entry);
    auto list = openList(entry);
    ASSERT_TRUE(list);
    auto page = list->rootScrollView();
    const double top = page->contentOffset().y;
    driver.drag(*list->myTableView(), {0, -300});
    driver.settle();
    ASSERT_GT(page->contentOffset().y, top + 100);
    EXPECT_EQ(list->myTableView()->contentOffset().y, 0);

    driver.tapAt({160, 10});
    driver.settle();
    EXPECT_EQ(page->contentOffset().y, top);
    tapBack();
  }
}

TEST_F(ArticleListTest, OpeningAListMarksTheKindAndEveryPushedArticleRead) {
  startSignedIn();
  ApplicationDelegateState::shared().tempLearnArray =
      platform::Array{Value::makeDictionary({{"hasRead", 0}})};
  ApplicationDelegateState::shared().tempBPKnowledgeArray =
      platform::Array{Value::makeDictionary({{"hasRead", 0}})};
  auto unread = [](const std::string& kind) {
    int count = 0;
    for (const auto& row : NXCommDataController::getBPKnowledge())
      if (row->dataType() == kind && !row->dataHasRead().value_or(false)) ++count;
    return count;
  };
  ASSERT_GT(unread("血压知识"), 0);
  ASSERT_GT(unread("养生早8点"), 0);
  openList("血压知识");
  EXPECT_EQ(unread("血压知识"), 0);
  EXPECT_GT(unread("养生早8点"), 0) << "the other kind waits for its own list";
  EXPECT_EQ(ApplicationDelegateState::shared().tempLearnArray->front()["hasRead"], Value(1));
  EXPECT_EQ(ApplicationDelegateState::shared().tempBPKnowledgeArray->front()["hasRead"], Value(1));
}

TEST_F(ArticleListTest, ARowOpensItsPageForTheChosenPersonAndTheCloudKeepsTheVisit) {
  publish(5200, "血压知识", kNow - 60);
  startSignedIn();
  const std::int64_t member = chooseMember();
  auto list = openList("血压知识");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->dataMArr().front()->dataID(), 5200);
  const std::string link = list->dataMArr().front()->dataUrl().value_or("");
  tapListRow(*list, 0);

  auto page = std::dynamic_pointer_cast<HealthFoodWebViewController>(topScreen());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->webStr(), link + "&u=" + std::to_string(member)) << "the member's number, not the holder's";
  EXPECT_EQ(page->webTitle(), "血压知识");
  runUntil([&] { return !page->webView()->pageTitle().empty(); });
  EXPECT_EQ(page->webView()->pageTitle(), "文章 5200");
  auto asked = sim->requestsFor("article-5200");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].form["u"], std::to_string(member));
  render("article-web-page");

  auto visits = visitsOf(member);
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0]["surl"], link) << "the bare link";
  EXPECT_EQ(visits[0]["stl"], "文章 5200");
  EXPECT_EQ(visits[0]["stype"], "养生早8点");
  EXPECT_EQ(visits[0]["pId"], "5200");
  auto sent = sim->requestsFor("statisH5StayTimes");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().form["Un"], std::to_string(member)) << "never the member's token";
}

TEST_F(ArticleListTest, ASlideOpensTheBareLinkWithoutAVisitAndAPresetOpensNatively) {
  publish(5300, "养生早8点", kNow - 60);
  startSignedIn();
  auto list = openList("养生早点");
  ASSERT_TRUE(list);
  const std::string link = list->dataMArr().front()->dataUrl().value_or("");
  driver.tap(*list->carousel()->viewWithTag(1000));
  driver.settle();
  auto page = std::dynamic_pointer_cast<HealthFoodWebViewController>(topScreen());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->webStr(), link);
  EXPECT_EQ(page->webTitle(), "养生早点");
  runUntilIdle();
  EXPECT_TRUE(visitsOf(holderNumber()).empty());
  tapBack();

  const std::size_t preset = list->dataMArr().size() - 4;
  tapListRow(*list, static_cast<int>(preset));
  auto article = std::dynamic_pointer_cast<LearnContentViewController>(topScreen());
  ASSERT_TRUE(article);
  EXPECT_EQ(article->myTitle()->text(), list->dataMArr()[preset]->dataTitle());
  EXPECT_TRUE(visitsOf(holderNumber()).empty());
}

TEST_F(ArticleListTest, ALinkThatIsNoWebPageOpensNothing) {
  startSignedIn();
  auto context = StoreStack::shared().managedObjectContext();
  auto row = context->insertNewObject<BPKnowledge>();
  row->setDataID(6000);
  row->setDataType(std::string("养生早8点"));
  row->setDataTitle(std::string("坏链接"));
  row->setDataTime(platform::Date{static_cast<double>(kNow)});
  row->setDataUrl(std::string("javascript:alert(document.cookie)"));
  context->save();
  auto list = openList("养生早点");
  ASSERT_EQ(list->dataMArr().front()->dataID(), 6000);
  tapListRow(*list, 0);
  EXPECT_EQ(topScreen(), list);
  driver.tap(*list->carousel()->viewWithTag(1000));
  driver.settle();
  EXPECT_EQ(topScreen(), list);
}

TEST_F(ArticleListTest, APictureIsFetchedOnceAndKeptWithItsArticle) {
  publish(5400, "血压知识", kNow - 60);
  startSignedIn();
  auto list = openList("血压知识");
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->dataMArr().front()->dataImageData().has_value(); }));
  auto picture = ui::Image::fromData(*list->dataMArr().front()->dataImageData());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), (ui::Size{320, 150})) << "kept whole";
  auto shown = cell(*list, 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->heartImageView()->image()->size(), (ui::Size{150, 150})) << "shown as its centred square";

  // The cloud's picture changes: the list shows the one it kept.
  sim->putPicture("article-5400.png",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"40\"></svg>",
                  "image/svg+xml");
  tapBack();
  list = openList("血压知识");
  runUntilIdle();
  EXPECT_EQ(cell(*list, 0)->heartImageView()->image()->size(), (ui::Size{150, 150}));
}

TEST_F(ArticleListTest, ARowReusedForAKeptPictureKeepsItWhenTheEarlierDownloadLands) {
  publish(5500, "血压知识", kNow - 60);
  startSignedIn();
  // Its picture is not on the cloud yet: the row keeps the placeholder and keeps nothing.
  auto fetched = byDataID(5500);
  fetched->setDataImageUrl(sim->url() + "/pictures/late-5500.png");
  auto list = openList("血压知识");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->dataMArr().front(), fetched);
  ASSERT_FALSE(fetched->dataImageData());

  // Now it is: the rows shown again fetch it, and the main queue hears the answer only after the rows were
  // shown once more with a newer article whose picture is kept.
  sim->putPicture("late-5500.png", kLatePicture, "image/svg+xml");
  refreshList();
  std::shared_ptr<ui::ImageView> fetching = cell(*list, 0)->heartImageView();
  auto context = StoreStack::shared().managedObjectContext();
  auto kept = context->insertNewObject<BPKnowledge>();
  kept->setDataID(5600);
  kept->setDataType(std::string("血压知识"));
  kept->setDataTitle(std::string("带图的文章"));
  kept->setDataTime(platform::Date{static_cast<double>(kNow)});
  kept->setDataImageData(ui::Image::named("服务卡二维码.png")->pngData());
  context->save();
  refreshList();
  // Whichever row the cell went to, it shows that row's kept picture.
  std::optional<platform::Data> expected;
  for (int row = 0; row < list->myTableView()->numberOfRowsInSection(0); ++row) {
    if (cell(*list, row)->heartImageView() != fetching) continue;
    const auto& article = list->dataMArr()[static_cast<std::size_t>(row)];
    ASSERT_TRUE(article->dataImageData()) << "row " << row;
    expected = article_rows::crop(ui::Image::fromData(*article->dataImageData()))->pngData();
  }
  ASSERT_TRUE(expected);

  runUntilIdle();
  EXPECT_TRUE(fetched->dataImageData()) << "the picture reached its own article";
  EXPECT_TRUE(fetching->image()->pngData() == expected) << "the row shows the earlier article's picture";
}

TEST_F(ArticleListTest, TheSecondPageOfADownloadAppearsInTheOpenList) {
  startSignedIn();
  auto list = openList("养生早点");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->dataMArr().size(), 3u + 4u) << "the cloud's own three tips and the presets";
  // More new morning tips than one page holds, downloaded while the list is open.
  for (int i = 0; i < 55; ++i) publish(7000 + i, "养生早8点", kNow - 60 * (i + 1));
  const std::size_t asked = sim->requestsFor("news_batch_download").size();
  NXCommDataController::downloadBPKnowledgesData();
  runUntilIdle();
  driver.settle();
  auto pages = sim->requestsFor("news_batch_download");
  ASSERT_GE(pages.size(), asked + 2);
  nlohmann::json second = nlohmann::json::parse(pages[asked + 1].form["NewsKeys"]);
  EXPECT_EQ(second["NewsType"], "养生早8点");
  EXPECT_EQ(second["BeginTS"], kNow - 60 * 50 - 1) << "from just before the first page's last article";
  EXPECT_EQ(list->dataMArr().size(), 55u + 3u + 4u);
  EXPECT_EQ(list->dataMArr()[54]->dataID(), 7054);
  EXPECT_TRUE(list->dataMArr()[54]->dataHasRead().value_or(false)) << "arrived while the list was open";
}

}  // namespace
}  // namespace contenttest
