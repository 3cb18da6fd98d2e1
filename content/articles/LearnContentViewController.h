#pragma once
// An article built into the program, shown without a web page: its title, its picture and its text in a
// vertical scroll view. The text is measured once and placed 230 points down, below the title and picture.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/geometry/Geometry.h"
#include "platform/ui/graphics/AttributedText.h"

class BPKnowledge;

namespace ui {
class ImageView;
class Label;
class ScrollView;
class TextView;
}  // namespace ui

class LearnContentViewController : public ui::ViewController {
 public:
  static constexpr double kTextTop = 230;

  LearnContentViewController();

  // Both are set by the opener before the view loads.
  void setMyKnowledge(std::shared_ptr<BPKnowledge> article) { myKnowledge_ = std::move(article); }
  void setWebTitle(std::string title) { webTitle_ = std::move(title); }

  void viewDidLoad() override;
  void back();
  // The texts to measure (the article's text) and their sizes in "HelveticaNeue-Light" 17, broken at any
  // character inside the screen's width less 20 points.
  void getTextAndSizeArray();
  // The article's text as the page shows it: system font 17 in grey, justified, 7 points between lines.
  static ui::AttributedText attributeStringWithString(const std::string& text);

  const std::vector<std::string>& instructionTextArray() const { return instructionTextArray_; }
  const std::vector<ui::Size>& instructionTextSizeArray() const { return instructionTextSizeArray_; }
  const std::shared_ptr<ui::ScrollView>& myScrollView() const { return myScrollView_; }
  const std::shared_ptr<ui::TextView>& myContent() const { return myContent_; }
  const std::shared_ptr<ui::ImageView>& myImage() const { return myImage_; }
  const std::shared_ptr<ui::Label>& myTitle() const { return myTitle_; }

 private:
  std::shared_ptr<BPKnowledge> myKnowledge_;
  std::string webTitle_;
  std::vector<std::string> instructionTextArray_;
  std::vector<ui::Size> instructionTextSizeArray_;
  std::shared_ptr<ui::ScrollView> myScrollView_;
  std::shared_ptr<ui::Label> myTitle_;
  std::shared_ptr<ui::ImageView> myImage_;
  std::shared_ptr<ui::TextView> myContent_;
};
