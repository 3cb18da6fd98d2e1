/*
 * Runs the preparation on one serial queue named by kQueueLabel. It parses the interface, then
 * loads each listed picture so the shared image cache holds it, then hands `ready` to the main
 * queue.
 */
#include "measure/result/ResultScreenPreparation.h"

#include <string>
#include <vector>

#include "measure/result/ReadingLevel.h"
#include "measure/result/ReadingMarks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/interface/InterfaceLoader.h"

namespace {

constexpr char kQueueLabel[] = "result-screen-preparation";

std::vector<std::string> resultScreenPictures() {
  std::vector<std::string> names = {"分享.png",        "backcomm.png",    "voiceimage.png", "voiceimage1.png",
                                    "voiceimage2.png", "voiceimage3.png", "心.png",         "delete.png",
                                    "doctor-card.png", "up@2x.png",       "down@2x.png"};
  // Level pictures come from the level table, and markPicture adds both states of each of the five
  // buttons, ten names in all.
  for (std::int64_t level = 1; level <= 6; ++level) names.push_back(shownReadingLevel(level).picture);
  for (MarkButton button :
       {MarkButton::Good, MarkButton::SoSo, MarkButton::Bad, MarkButton::Yes, MarkButton::No})
    for (bool selected : {false, true}) names.push_back(markPicture(button, selected));
  return names;
}

}  // namespace

void prepareResultScreen(const std::string& interfaceName, std::function<void()> ready) {
  platform::SerialQueue::named(kQueueLabel).async([interfaceName, ready = std::move(ready)]() mutable {
    ui::InterfaceLoader::prepare(interfaceName);
    for (const std::string& name : resultScreenPictures()) ui::Image::named(name);
    // `ready` is queued only after every picture has been loaded on the background queue.
    platform::dispatchMain(std::move(ready));
  });
}
