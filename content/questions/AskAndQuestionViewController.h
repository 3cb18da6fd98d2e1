#pragma once
// The discover tab's page of ten common questions about high blood pressure. A tap on a question opens its
// answer in a grey panel below it and pushes the rows below down by the panel's height (0.5 s); a tap on
// the open question closes it, a tap on another closes the open one and opens the new one in one movement.
// The rows and the panel are built in code inside the interface file's scroll view.

#include <memory>
#include <string>
#include <vector>

#include "content/questions/QuestionRows.h"
#include "platform/ui/controllers/ViewController.h"

namespace ui {
class Label;
class ScrollView;
class View;
}  // namespace ui

class AskAndQuestionViewController : public ui::ViewController {
 public:
  // Tags of the views of question i (0 to 9).
  static constexpr int kSeparatorTag = 1000;
  static constexpr int kLabelTag = 2000;
  static constexpr int kArrowTag = 3000;

  AskAndQuestionViewController();

  void viewDidLoad() override;
  void back();
  // The tap on the question label with this tag.
  void disPlayInstructionView(int tag);

  const std::shared_ptr<ui::ScrollView>& myScrollView() const { return myScrollView_; }
  const std::shared_ptr<ui::View>& instructionPulseWaveBackground() const {
    return instructionPulseWaveBackground_;
  }
  const std::shared_ptr<ui::Label>& instructionPulseWaveLabel() const { return instructionPulseWaveLabel_; }
  // The question tapped last, and the question whose answer is open (0: none).
  int like() const { return like_; }
  int likeCopy() const { return likeCopy_; }
  // The measured size of each answer.
  const std::vector<ui::Size>& instructionTextSizeArray() const { return instructionTextSizeArray_; }

 private:
  void titleArray();
  void loadAllFenGeLineAndAllView();
  void getInstructionTextAndSizeArray();
  void getAllAnalsysViewFrame();
  // Every row at its opening place with a closed arrow.
  void closeAllRows();
  void openRowsBelow(int index, double answerHeight);
  QuestionRowFrames savedRow(int index) const;

  std::shared_ptr<ui::ScrollView> myScrollView_;
  std::shared_ptr<ui::View> instructionPulseWaveBackground_;
  std::shared_ptr<ui::Label> instructionPulseWaveLabel_;
  std::vector<std::string> titleTextArray_;
  std::vector<std::string> instructionTextArray_;
  std::vector<ui::Size> instructionTextSizeArray_;
  std::vector<ui::Rect> labelFrameArray_;
  std::vector<ui::Rect> analysisImageViewFrameArray_;
  std::vector<ui::Rect> fenGeLineImageViewFrameArray_;
  int like_ = 0;
  int likeCopy_ = 0;
};
