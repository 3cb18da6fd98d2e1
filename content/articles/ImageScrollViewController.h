#pragma once
// The health articles of one kind ("养生早8点" morning health tips or "血压知识" blood-pressure knowledge):
// a carousel of the four newest with their titles over a table of every article of the kind, newest first,
// with its picture, title and opening text. Loading it writes the preset articles of both kinds, and every
// fill marks the kind read (and every pushed article). A preset opens the native article page, any other
// article its web page; from the table with the current person's number and a page-visit record to the
// cloud. Back tells the Discover tab and the home screen to recompute their dots.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/articles/ArticleRows.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/tables/TableView.h"

namespace ui {
class ImageView;
class PageControl;
}  // namespace ui

class ImageScrollViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 80;
  static constexpr int kSlides = 4;
  static constexpr int kFirstSlideTag = 1000;

  ImageScrollViewController();
  ~ImageScrollViewController() override;

  // The kind shown; set before the view loads.
  void setPageFrome(std::string kind) { pageFrome_ = std::move(kind); }
  const std::string& pageFrome() const { return pageFrome_; }

  void viewDidLoad() override;
  // Marks read, fills the list and builds the carousel, reloads the table.
  void refreshLearnTableView();
  void configData();
  void addLocalYSZDData();
  void addLocalBPData();
  // A tap on a carousel slide (its tag is 1000 + the slide).
  void enterNewCorrespondModule(int tag);
  // Builds and sends the page-visit record of an article opened from the table.
  void faxianneirongdianjiPage(const BPKnowledge& article);
  void back();

  // TableViewDataSource and TableViewDelegate (also the carousel's scroll delegate).
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  const article_rows::Rows& dataMArr() const { return dataMArr_; }
  const std::shared_ptr<ui::ScrollView>& rootScrollView() const { return rootScrollView_; }
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::ScrollView>& carousel() const { return scrollView_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const platform::Array& tempChatArray() const { return tempChatArray_; }

 private:
  void placeRootScrollView();
  // The carousel of the first four rows, with wrap copies of the last and the first slide at its ends.
  void buildCarousel();
  std::shared_ptr<ui::ImageView> slideView(int slide, double x);
  int carouselPage() const;
  // The native page for a preset, the web page for any other article at `address` (none: nothing opens).
  void openArticle(const std::shared_ptr<BPKnowledge>& article, const std::optional<std::string>& address);

  std::string pageFrome_;
  article_rows::Rows dataMArr_;
  std::vector<std::string> yszdContentTitle_, yszdContent_, bpContentTitle_, bpContent_;
  platform::Array tempChatArray_;
  std::vector<ui::ImagePtr> slideImages_;
  std::shared_ptr<ui::ScrollView> rootScrollView_;
  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::PageControl> pageControl_;
};
