// The result screen's interpretation text: asked of the cloud once per reading and kept with it, so that
// later openings show it without asking, also offline.

#include "Cloud4Function/facade/NXCloud4CoreClass.h"
#include "measure/result/ReadingInterpretation.h"
#include "measure/result/ResultCard.h"
#include "measure/screens/BPReasultViewController.h"
#include "platform/ui/geometry/Screen.h"
#include "platform/ui/graphics/AttributedText.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextView.h"
#include "store/NXCommDataController.h"
#include "store/NXUserDatabaseControllerYQ.h"
#include "store/StoreStack.h"
#include "store/model/BPMeasureResult.h"
#include "store/model/User.h"

// Text already stored with the reading is shown at once with no network use. Otherwise the cloud
// is asked only when a request can be built and the network is up; if not, nothing is shown.
// Request errors are ignored.
void BPReasultViewController::bpReasultKnowledge() {
  if (!measureResult_) return;
  if (std::optional<std::string> stored = measureResult_->bpResultKnowledge()) {
    showInterpretation(*stored);
    return;
  }
  std::shared_ptr<User> holder = NXUserDatabaseControllerYQ::getCurrentUser();
  std::optional<platform::Value> request = interpretationRequest(holder, *measureResult_);
  auto cloud = NXCloud4CoreClass::getCloudCoreClassInstance();
  if (!request || !cloud->cloudCommandNetWorkIsExistence()) return;
  std::weak_ptr<BPReasultViewController> weak = strongAs<BPReasultViewController>();
  // A weak hold on the asked reading lets the reply store its text even after the screen has
  // closed, without keeping the reading alive.
  std::weak_ptr<BPMeasureResult> asked = measureResult_;
  cloud->cloudCommandUserNameUserIDPersonalityInterpretation(
      holder->NuvexaCloud().value_or(""), std::to_string(*holder->cloudSerialNumber()), *request,
      [weak, asked](const platform::Value& reply) {
        std::optional<std::string> text = interpretationText(reply);
        auto reading = asked.lock();
        if (!text || !reading) return;
        // Kept with the reading even when the screen has gone; the store's next save writes it otherwise.
        reading->setBpResultKnowledge(*text);
        NXCommDataController::saveDataToCoredataLock(StoreStack::shared().managedObjectContext());
        auto screen = weak.lock();
        if (!screen) return;
        screen->showInterpretation(*text);
        auto note = screen->bpMeasureNote_.lock();
        // Titles are rebuilt from the note's new text, so titleTextSizeArray_ must then hold at
        // least one entry. The first entry's height lays out the cards, and the scroll frame is
        // reset for the phone's size.
        screen->titleArray(note ? note->text() : std::string());
        screen->layOutNormalCards(screen->titleTextSizeArray_.front().height);
        if (auto scroll = screen->bpResultScrollView_.lock())
          scroll->setFrame(ui::Screen::isShortPhone() ? kResultScrollFrameShort : kResultScrollFrame);
      },
      [](const std::string&) {}, kInterpretationQueue);
}

// Shows the fixed prefix plus the text in the system font, with set line spacing, in dark grey.
// Nothing happens if the note label is gone.
void BPReasultViewController::showInterpretation(const std::string& interpretation) {
  auto note = bpMeasureNote_.lock();
  if (!note) return;
  ui::AttributedText text(kInterpretationPrefix + interpretation,
                          {ui::Font::systemFont(kInterpretationFontSize), std::nullopt});
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = kInterpretationLineSpacing;
  text.setParagraphStyle(paragraph);
  note->setAttributedText(text);
  note->setTextColor(ui::Color::darkGrayColor());
}
